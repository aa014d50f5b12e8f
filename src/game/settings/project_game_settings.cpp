/*
 * Builds the settings tree from the built-in values, a JSON document or a file. FromFile reads and
 * parses the text, then hands it to FromJson, which lays it over a fresh default tree through
 * ServerObject::ReadFrom. Each path returns a new tree that the caller owns, so a failed load
 * still yields usable settings.
 */
#include "game/settings/project_game_settings.h"

#include <fstream>
#include <sstream>

#include "engine/assets/asset_paths.h"
#include "engine/core/log.h"

namespace game {

std::unique_ptr<ProjectGameSettings> ProjectGameSettings::Defaults() {
  return std::make_unique<ProjectGameSettings>();
}

std::unique_ptr<ProjectGameSettings> ProjectGameSettings::FromJson(const nlohmann::json& document) {
  auto settings = Defaults();
  settings->ReadFrom(document);
  return settings;
}

std::unique_ptr<ProjectGameSettings> ProjectGameSettings::FromFile(const std::filesystem::path& path) {
  const std::filesystem::path full = path.is_absolute() ? path : engine::AssetRoot() / path;
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    engine::log::Warn("Settings document {} cannot be read; using the built-in defaults",
                      engine::DisplayPath(full));
    return Defaults();
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, a syntax error gives a discarded value instead of a throw, so it must be
  // tested before use.
  const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    engine::log::Warn("Settings document {} is not valid JSON; using the built-in defaults",
                      engine::DisplayPath(full));
    return Defaults();
  }
  // Valid JSON whose root is not an object, such as [1], gets this far; ReadFrom logs it and
  // leaves the defaults.
  return FromJson(document);
}

void ProjectGameSettings::AddMappings() {
  // The publisher's own document keys (ads, analytics sampling, cross-promotion) would come
  // first; the game reads none of them, so it registers none.
  AddMapping("upgradeSettings", upgradeSettings, false);
  AddMapping("gameplaySettings", gameplaySettings, false);
}

}  // namespace game
