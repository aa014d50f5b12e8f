/*
 * Locates, reads and names data files relative to one process-wide root folder. ReadJsonAsset
 * resolves a path against that root and turns read and parse failures into a log line plus an
 * empty result, so callers need no exception handling for them.
 */
#include "engine/assets/asset_paths.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {
// Set up on first use, so the environment is read once; a later SetAssetRoot overwrites the stored
// path.
std::filesystem::path& Root() {
  static std::filesystem::path root = [] {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("VACUVIA_ASSETS"); env && *env) return std::filesystem::path(env);
    return std::filesystem::path(VACUVIA_SOURCE_ASSETS);
  }();
  return root;
}
}  // namespace

const std::filesystem::path& AssetRoot() {
  return Root();
}
void SetAssetRoot(std::filesystem::path root) {
  Root() = std::move(root);
}

std::string DisplayPath(const std::filesystem::path& path) {
  std::error_code error;
  const auto relative = std::filesystem::relative(path, AssetRoot(), error);
  // A relative path that begins with ".." leaves the root, so the path is shown as given.
  if (!error && !relative.empty() && relative.native().rfind("..", 0) != 0) return relative.generic_string();
  return path.generic_string();
}

std::optional<nlohmann::json> ReadJsonAsset(const std::filesystem::path& path) {
  const std::filesystem::path full = path.is_absolute() ? path : AssetRoot() / path;
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    log::Error("{}: cannot be read; it is skipped", DisplayPath(full));
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& error) {
    log::Error("{}: not valid JSON at byte {}; the file is skipped", DisplayPath(full), error.byte);
    return std::nullopt;
  } catch (const nlohmann::json::out_of_range&) {
    // The parser throws this, not a parse error, for a number beyond a double (1e400).
    log::Error("{}: holds a number out of range; the file is skipped", DisplayPath(full));
    return std::nullopt;
  }
}

}  // namespace engine
