/*
 * Writes generated files below a folder and reads a file back, both byte for byte.
 */
#include "modelkit/output.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

namespace modelkit {

bool WriteFiles(const std::filesystem::path& folder, const std::vector<GeneratedFile>& files) {
  for (const GeneratedFile& file : files) {
    const std::filesystem::path target = folder / file.path;
    std::error_code error;
    // This overload reports through the error code instead of throwing; a folder that could not be
    // made shows up as a failed stream below.
    std::filesystem::create_directories(target.parent_path(), error);
    // Binary, so the bytes are the same on every platform (no newline translation).
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(file.text.data(), static_cast<std::streamsize>(file.text.size()));
    // Closing flushes the buffer, so a write error may surface only here and the check must come
    // after it.
    out.close();
    if (!out) {
      std::cerr << "cannot write " << target.string() << "\n";
      // Files written before the failing one stay on disk.
      return false;
    }
  }
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Only a failed open gives nothing; an empty file gives an empty string.
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace modelkit
