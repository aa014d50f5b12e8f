#pragma once
// The files a generator makes, gathered in memory first and then written in one go, so a
// generator can be compared with committed files and writes nothing when it fails half way.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace modelkit {

/// One generated file: its path relative to the output folder and its whole text.
struct GeneratedFile {
  std::filesystem::path path;  ///< relative, with forward slashes
  std::string text;            ///< the exact bytes to write
};

/// Writes every file under `folder` (creating folders); false with a message on stderr
/// naming the first file that could not be written.
bool WriteFiles(const std::filesystem::path& folder, const std::vector<GeneratedFile>& files);

/// The whole file as bytes; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace modelkit
