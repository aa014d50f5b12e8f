/*
 * Finds the built program by trying fixed relative paths, so the working folder decides which one
 * runs, then starts it through a shell and collects its output.
 */
#include "support/program_run.h"

#include <cstdio>

namespace testing_support {

std::filesystem::path Program() {
  for (const char* candidate : {"./vacuvia", "../vacuvia", "build/vacuvia"}) {
    if (std::filesystem::exists(candidate)) return candidate;
  }
  return {};
}

std::string RunProgram(const std::string& arguments, const std::filesystem::path& dataDir) {
  // Sending the error stream into the pipe keeps both streams in the returned text.
  const std::string command = Program().string() + " " + arguments + " --data-dir '" + dataDir.string() + "' 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

}  // namespace testing_support
