/*
 * Turns one fuzz input into what a reader under test takes: text, several parts, files on disk or
 * a JSON document. ScratchDir makes the folder on its first call and keeps its path in gScratch;
 * ClearScratch empties that folder between cases but leaves it standing. The views from AsText and
 * SplitAtNul point into the caller's bytes, so those bytes must outlive them.
 */
#include "fuzz_input.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace fuzz {
namespace {

// On the heap and not deleted, so the path is still valid when RemoveScratch runs at exit,
// whatever the order in which statics are destroyed.
std::filesystem::path* gScratch = nullptr;

void RemoveScratch() {
  std::error_code ignored;
  if (gScratch) std::filesystem::remove_all(*gScratch, ignored);
}

}  // namespace

void QuietLog() {
  static const bool done = [] {
    // VACUVIA_FUZZ_LOG=1 shows the readers' lines, to see what an input that fails did.
    const char* show = std::getenv("VACUVIA_FUZZ_LOG");
    engine::log::SetConsoleEnabled(show && std::string_view(show) == "1");
    return true;
  }();
  (void)done;
}

const std::filesystem::path& ScratchDir() {
  if (!gScratch) {
    // Shared memory when there is some: the readers that take files write one per case.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    gScratch = new std::filesystem::path(base / ("vacuvia-fuzz-" + std::to_string(getpid())));
    // Process ids are reused, so a folder of this name may remain from an earlier run that ended
    // without its exit handler.
    std::filesystem::remove_all(*gScratch, ec);
    std::filesystem::create_directories(*gScratch);
    std::atexit(RemoveScratch);
  }
  return *gScratch;
}

void ClearScratch() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchDir(), ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Gives at least one part, even for empty input, so callers may read parts[0] unchecked. A
// trailing NUL adds an empty part: "a", NUL, "b", NUL gives "a", "b" and "".
std::vector<std::string_view> SplitAtNul(std::string_view input) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = input.find('\0', start);
    parts.push_back(
        input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<nlohmann::json> ParseJson(std::string_view text) {
  auto document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return std::nullopt;
  return document;
}

}  // namespace fuzz
