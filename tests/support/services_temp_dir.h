#pragma once
// ServicesTempDir: a fresh folder under the system's temp folder for one test, removed with it.

#include <filesystem>
#include <string>

namespace testing_support {

class ServicesTempDir {
 public:
  ServicesTempDir();
  ~ServicesTempDir();
  ServicesTempDir(const ServicesTempDir&) = delete;
  ServicesTempDir& operator=(const ServicesTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// The whole text of a file in the folder ("" when it is missing).
  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
