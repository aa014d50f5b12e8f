#pragma once
// ProjectGameSettings: the root of the remotely tunable settings document (server object type
// "game"). The publisher services layer hands the current one to the game through
// Ventry::GameSettings::GetGameSettings(); game code reads it through GameManager::orvaneSettings().

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "game/settings/gameplay_settings_group.h"
#include "game/settings/upgrade_settings_group.h"

namespace game {

class ProjectGameSettings : public ServerObject {
 public:
  /// The shipped document, relative to the assets folder.
  static constexpr const char* kShippedDocument = "settings/game_settings.json";

  UpgradeSettingsGroup upgradeSettings;    ///< "upgradeSettings": the upgrade tracks
  GameplaySettingsGroup gameplaySettings;  ///< "gameplaySettings": round, sizes and pickup values

  /// A tree holding every initial value.
  static std::unique_ptr<ProjectGameSettings> Defaults();
  /// A tree built from a received document over the initial values (ServerObject::ReadFrom).
  /// Never fails: bad parts are logged and keep their initial values.
  static std::unique_ptr<ProjectGameSettings> FromJson(const nlohmann::json& document);
  /// The document at `path` (under the assets folder unless absolute); the initial values, with
  /// one log line, when the file is missing or not JSON.
  static std::unique_ptr<ProjectGameSettings> FromFile(const std::filesystem::path& path = kShippedDocument);

  void AddMappings() override;
};

}  // namespace game
