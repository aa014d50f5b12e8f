#pragma once
// Where the game's data files (scenes, prefabs, tables, the settings document) are read from.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// The assets folder: set by SetAssetRoot, else $VACUVIA_ASSETS, else the source tree's assets.
const std::filesystem::path& AssetRoot();
void SetAssetRoot(std::filesystem::path root);

/// Reads and parses a JSON file under the assets folder (or an absolute path). On failure logs
/// one line naming the file and the reason, and returns nothing.
std::optional<nlohmann::json> ReadJsonAsset(const std::filesystem::path& path);

/// The path as it should appear in log lines: relative to the assets folder when inside it.
std::string DisplayPath(const std::filesystem::path& path);

}  // namespace engine
