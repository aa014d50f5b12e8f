#pragma once
// Helpers shared by the fuzz targets: a silent log, a scratch folder of the process for the
// readers that take files, and the split of one input into the several files of a case.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

/// A property every input must keep; a broken one is a finding, named on stderr.
#define FUZZ_REQUIRE(condition)                                                               \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (false)

namespace fuzz {

/// Silences the console log once per process (unless VACUVIA_FUZZ_LOG=1); readers still format
/// every line they write.
void QuietLog();

/// An empty folder of this process, made on first use and removed at exit.
const std::filesystem::path& ScratchDir();
/// Removes everything inside the scratch folder, so that no case sees the files of the last.
void ClearScratch();
/// Writes `bytes` to `file`, making its folder.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

/// The input as text.
std::string_view AsText(const std::uint8_t* data, std::size_t size);
/// The input cut at each NUL byte: files of a case are joined by NUL, which no JSON text holds.
std::vector<std::string_view> SplitAtNul(std::string_view input);
/// The JSON document of `text`, or nothing when it is not JSON (the readers' own parse).
std::optional<nlohmann::json> ParseJson(std::string_view text);

}  // namespace fuzz
