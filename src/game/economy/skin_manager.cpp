/*
 * Prepares the skin catalogue at creation, then answers lookups on it and hands out skins to
 * rivals. Ownership and the active choice live only in the preference store and are read again at
 * each query, while the lists of new skins and the rivals' pool live in memory. Purchases pass
 * their checks first, then pay, then join the common unlock path. The pool is a separate copy of
 * both skin lists, so drawing from it leaves the catalogue whole.
 */
#include "game/economy/skin_manager.h"

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "game/economy/currency.h"
#include "game/economy/money.h"
#include "game/services/ventry.h"

namespace game {

namespace {

constexpr const char* kSkinKey = "skin";
constexpr const char* kDefaultSkin = "Default";

std::string OwnershipKey(std::string_view name) {
  return "buy.skin." + std::string(name);
}

HooverCharacter RivalSkin(std::string name, glm::vec4 color) {
  HooverCharacter skin;
  skin.name = std::move(name);
  skin.color = color;
  return skin;
}

// The text with its one "{0}" replaced; a text without a placeholder stays as it is.
std::string FillPlaceholder(std::string text, const std::string& value) {
  // With the value "500", "Collect {0} coins" becomes "Collect 500 coins"; the 3 is the length of
  // the placeholder.
  if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

void SkinManager::Reflect(engine::FieldVisitor& v) {
  v.Field("skins", skins);
  v.Field("ai_skins", ai_skins);
}

void SkinManager::Awake() {
  instance = this;
  // The order matters: the pool filled last copies both lists, so the plain skins must be in place
  // and the texts localised before it, or the copies would lack them.
  AddRivalSkins();
  LocaliseCatalogue();
  ResetUniqueSkins();
}

void SkinManager::OnEnable() {
  if (activated_) return;
  activated_ = true;
  // An empty choice means no skin was ever stored. UnlockSkin treats the default skin as nothing
  // new, so this call only records ownership, without marker or analytics event.
  if (engine::PlayerPrefs(world()).GetString(kSkinKey).empty()) {
    UnlockSkin(kDefaultSkin, true);
    UseSkin(kDefaultSkin);
  }
}

void SkinManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SkinManager::AddRivalSkins() {
  const HooverCharacter plain[] = {
      RivalSkin("Default-Green", {0.0f, 1.0f, 0.0f, 1.0f}),
      RivalSkin("Default-Blue", {0.0f, 0.0f, 1.0f, 1.0f}),
      RivalSkin("Default-Yellow", {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}),
      RivalSkin("Default-Pink", {1.0f, 0.0f, 1.0f, 1.0f}),
      RivalSkin("Default-Orange", {1.0f, 0.5f, 0.0f, 1.0f}),
  };
  for (const HooverCharacter& skin : plain) ai_skins.push_back(skin);
}

void SkinManager::LocaliseCatalogue() {
  for (HooverCharacter& skin : skins) {
    if (!skin.displayName.empty())
      skin.displayName = Ventry::Localisation::GetLocalisedString(skin.displayName);
    // The idle-mode variant has to replace the message before the lookup below, because
    // unlockMessage holds a localisation key up to that point and finished text afterwards. A
    // second run over the same skins would look up text that is already translated.
    if (!skin.idleModeUnlockMessage.empty()) {
      skin.unlockMessage = skin.idleModeUnlockMessage;
      skin.unlockCode = skin.idleModeUnlockCode;
      skin.showUnlockProgress = skin.idleModeShowUnlockProgress;
    }
    if (skin.unlockMessage.empty()) continue;
    const std::string text = Ventry::Localisation::GetLocalisedString(skin.unlockMessage);
    skin.unlockMessage =
        skin.useUnlockNumber ? FillPlaceholder(text, Currency::FormatWhole(skin.unlockNumber)) : text;
  }
}

const HooverCharacter* SkinManager::activeSkin() {
  engine::Preferences& prefs = engine::PlayerPrefs(world());
  // A stored name that matches no skin is overwritten with the default, so the next call finds a
  // valid choice straight away.
  if (const HooverCharacter* skin = GetSkin(prefs.GetString(kSkinKey, kDefaultSkin))) return skin;
  prefs.SetString(kSkinKey, kDefaultSkin);
  return GetSkin(kDefaultSkin);
}

const HooverCharacter* SkinManager::GetSkin(std::string_view name) const {
  for (const HooverCharacter& skin : skins) {
    // The result points into the vector itself, so it must not be kept across a change to the
    // list, which may move the elements.
    if (skin.name == name) return &skin;
  }
  for (const HooverCharacter& skin : ai_skins) {
    if (skin.name == name) return &skin;
  }
  return nullptr;
}

const HooverCharacter* SkinManager::GetSkinFromUnlockCode(std::string_view id) const {
  for (const HooverCharacter& skin : skins) {
    // The codes compared here are those left by LocaliseCatalogue, so an idle-mode code counts
    // wherever an idle-mode message replaced the normal one.
    if (skin.unlockCode == id) return &skin;
  }
  return nullptr;
}

bool SkinManager::HasSkin(std::string_view name) const {
  // Only the value 1 counts as owned; a missing key reads as 0.
  return engine::PlayerPrefs(world()).GetInt(OwnershipKey(name), 0) == 1;
}

void SkinManager::UseSkin(std::string_view name) {
  engine::PlayerPrefs(world()).SetString(kSkinKey, name);
}

bool SkinManager::UsingSkin(std::string_view name) const {
  return engine::PlayerPrefs(world()).GetString(kSkinKey) == name;
}

void SkinManager::UnlockSkin(const std::string& name, bool addToUnlockList) {
  // Must be tested before the ownership key is written below, otherwise each unlock would look
  // like a repeat. Unlocking an owned skin just writes the 1 again and announces nothing.
  if (!HasSkin(name) && name != kDefaultSkin) {
    if (addToUnlockList) unlockedSkins.push_back(name);
    unlockedSkinsShopMarkers.push_back(name);
    // The count covers unlockedSkins alone, so a purchase, which passes false for addToUnlockList,
    // calls the marker without raising the number.
    if (onShowNewSkinsMarker) onShowNewSkinsMarker(unlockedSkins.size());
    const HooverCharacter* skin = GetSkin(name);
    Ventry::Analytics::SendEvent(
        "mission_unlocked",
        AnalyticsParams{{"cosmetic_id", name}, {"mission_id", skin ? skin->unlockMessage : std::string()}});
  }
  engine::PlayerPrefs(world()).SetInt(OwnershipKey(name), 1);
}

bool SkinManager::BuySkin(const std::string& name) {
  const HooverCharacter* skin = nullptr;
  // Searches the player's catalogue only, so a skin found just in ai_skins is reported as not for
  // sale.
  for (const HooverCharacter& entry : skins) {
    if (entry.name == name) skin = &entry;
  }
  if (!skin || skin->price <= 0.0) {
    engine::log::Info("The skin '{}' is not for sale", name);
    return false;
  }
  if (HasSkin(name)) {
    engine::log::Info("The skin '{}' is owned already", name);
    return false;
  }
  if (!Money::CanAfford(skin->price)) {
    engine::log::Info("Can't afford {}", name);
    return false;
  }
  // Every reason to refuse has been checked by now, so money is taken only when the unlock
  // follows. Unlocking first would leave the ownership check above useless for a repeated call.
  Money::Add(-skin->price);
  UnlockSkin(name, false);
  return true;
}

std::optional<HooverCharacter> SkinManager::uniqueRandomSkin() {
  const HooverCharacter* active = activeSkin();
  const std::string activeName = active ? active->name : std::string(kDefaultSkin);
  // Drawing among the skins that qualify is the same as redrawing until one does, but it ends.
  std::vector<std::size_t> candidates;
  // Collects positions in the pool rather than skins, so the drawn entry can be erased by index.
  // It runs again after a refill because the old positions no longer apply.
  const auto gather = [&] {
    candidates.clear();
    for (std::size_t i = 0; i < _skins.size(); ++i) {
      if (_skins[i].name != activeName) candidates.push_back(i);
    }
  };
  gather();
  // The pool may still hold the player's active skin here. A pool of just "Default" with "Default"
  // active yields no candidate and triggers the refill.
  if (candidates.empty()) {
    engine::log::Info("The rivals' skins ran out; the pool starts again");
    ResetUniqueSkins();
    gather();
    if (candidates.empty()) return std::nullopt;
  }
  const int pick = world().random().Range(0, static_cast<int>(candidates.size()));
  const std::size_t index = candidates[static_cast<std::size_t>(pick)];
  // The skin is moved out before its slot is erased, which is what keeps two rivals from drawing
  // the same entry until the pool is refilled.
  HooverCharacter skin = std::move(_skins[index]);
  _skins.erase(_skins.begin() + static_cast<std::ptrdiff_t>(index));
  return skin;
}

void SkinManager::ResetUniqueSkins() {
  _skins = skins;
  _skins.insert(_skins.end(), ai_skins.begin(), ai_skins.end());
}

void SkinManager::UnlockAllSkins() {
  engine::Preferences& prefs = engine::PlayerPrefs(world());
  // Writes the keys directly instead of calling UnlockSkin, so no skin is marked as new and no
  // event is sent.
  for (const HooverCharacter& skin : skins) prefs.SetInt(OwnershipKey(skin.name), 1);
}

void SkinManager::ResetAllUnlocks() {
  engine::Preferences& prefs = engine::PlayerPrefs(world());
  // The stored active skin is left alone, so the player may go on wearing a skin that is no longer
  // owned.
  for (const HooverCharacter& skin : skins) prefs.SetInt(OwnershipKey(skin.name), 0);
}

}  // namespace game
