/*
 * Gives a test its own scratch folder, with two random numbers in the name to keep test processes
 * running side by side apart.
 */
#include "support/services_temp_dir.h"

#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

ServicesTempDir::ServicesTempDir() {
  std::random_device device;
  path_ = std::filesystem::temp_directory_path() /
          ("vacuvia-services-" + std::to_string(device()) + "-" + std::to_string(device()));
  std::filesystem::create_directories(path_);
}

ServicesTempDir::~ServicesTempDir() {
  // With an error_code a failed removal is ignored; an exception leaving the destructor would end
  // the test program.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

std::string ServicesTempDir::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void ServicesTempDir::Write(const std::string& name, const std::string& text) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace testing_support
