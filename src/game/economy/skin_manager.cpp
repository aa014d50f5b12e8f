#include "game/economy/skin_manager.h"

#include "engine/storage/player_prefs.h"

namespace game {

namespace {
constexpr const char* kSkinKey = "skin";
constexpr const char* kDefaultSkin = "Default";
}  // namespace

void SkinManager::Reflect(engine::FieldVisitor& v) {
  v.Field("skins", skins);
  v.Field("ai_skins", ai_skins);
}

void SkinManager::Awake() {
  instance = this;
  ResetUniqueSkins();
}

void SkinManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

const HooverCharacter* SkinManager::activeSkin() {
  engine::Preferences& prefs = engine::PlayerPrefs(world());
  if (const HooverCharacter* skin = GetSkin(prefs.GetString(kSkinKey, kDefaultSkin))) return skin;
  prefs.SetString(kSkinKey, kDefaultSkin);
  return GetSkin(kDefaultSkin);
}

const HooverCharacter* SkinManager::GetSkin(std::string_view name) const {
  for (const HooverCharacter& skin : skins) {
    if (skin.name == name) return &skin;
  }
  for (const HooverCharacter& skin : ai_skins) {
    if (skin.name == name) return &skin;
  }
  return nullptr;
}

void SkinManager::ResetUniqueSkins() {
  _skins = skins;
  _skins.insert(_skins.end(), ai_skins.begin(), ai_skins.end());
}

}  // namespace game
