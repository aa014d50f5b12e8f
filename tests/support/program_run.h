#pragma once
// Runs the real program beside the test programs, as a player's machine would, and hands back
// everything it logged.

#include <filesystem>
#include <string>

namespace testing_support {

/// The built program (beside the test programs' working folder under CTest), or an empty path.
std::filesystem::path Program();

/// Everything the program prints when run with `arguments` on the data folder `dataDir`.
std::string RunProgram(const std::string& arguments, const std::filesystem::path& dataDir);

}  // namespace testing_support
