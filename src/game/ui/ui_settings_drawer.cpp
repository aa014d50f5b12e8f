#include "game/ui/ui_settings_drawer.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas.h"
#include "game/services/haptics.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_settings.h"

namespace game {

namespace {

bool Stored(engine::World& world, const char* key) {
  return engine::PlayerPrefs(world).GetInt(key, 1) == 1;
}

}  // namespace

void UISettingsDrawer::Reflect(engine::FieldVisitor& v) {
  v.Field("openness", openness);
  v.Field("spacing", spacing);
  v.Field("gear", gear);
  v.Field("items", items);
  v.Field("soundIcon", soundIcon);
  v.Field("hapticsIcon", hapticsIcon);
  v.Field("soundOnSprite", soundOnSprite);
  v.Field("soundOffSprite", soundOffSprite);
  v.Field("hapticsOnSprite", hapticsOnSprite);
  v.Field("hapticsOffSprite", hapticsOffSprite);
  v.Field("menu", menu);
  v.Field("screens", screens);
  v.Action("OnClickSound", [this] { OnClickSound(); });
  v.Action("OnClickHaptics", [this] { OnClickHaptics(); });
  v.Action("OnClickMore", [this] { OnClickMore(); });
}

void UISettingsDrawer::OnEnable() {
  Refresh();
  Place();
}

void UISettingsDrawer::LateUpdate() {
  if (covered() && UIManager::instance) UIManager::instance->CloseIdleModeSettings();
  Place();
}

void UISettingsDrawer::OnClickSound() {
  UISettings::SetSound(world(), !Stored(world(), "sound"));
  Refresh();
}

void UISettingsDrawer::OnClickHaptics() {
  UISettings::SetHaptics(world(), !Stored(world(), Haptics::kPreferenceKey));
  Refresh();
}

void UISettingsDrawer::OnClickMore() {
  UISettings::Show();
  if (UIManager::instance) UIManager::instance->CloseIdleModeSettings();
}

void UISettingsDrawer::Refresh() {
  if (soundIcon) soundIcon->sprite = Stored(world(), "sound") ? soundOnSprite : soundOffSprite;
  if (hapticsIcon) hapticsIcon->sprite = Stored(world(), Haptics::kPreferenceKey) ? hapticsOnSprite : hapticsOffSprite;
}

bool UISettingsDrawer::runsSideways() const {
  const glm::ivec2 screen = engine::Screen::size();
  return screen.x > screen.y;
}

bool UISettingsDrawer::covered() const {
  if (menu && !menu->activeInHierarchy()) return true;
  return std::any_of(screens.begin(), screens.end(),
                     [](const engine::Ref<engine::SceneObject>& screen) { return screen && screen->activeInHierarchy(); });
}

void UISettingsDrawer::Place() {
  auto* own = sceneObject().GetComponent<engine::RectTransform>();
  const engine::RectTransform* anchor = gear.Get();
  if (!own || !anchor) return;
  engine::Canvas* mine = own->canvas();
  const engine::Canvas* theirs = anchor->canvas();
  if (!mine) return;
  // One canvas unit on the drawer is one on the gear's canvas, whatever scaling the menu's
  // layout gives it, so the buttons keep the gear's size.
  if (theirs && theirs != mine) {
    mine->scaleMode = theirs->scaleMode;
    mine->referenceResolution = theirs->referenceResolution;
    mine->matchWidthOrHeight = theirs->matchWidthOrHeight;
    mine->scaleFactor = theirs->scaleFactor;
  }
  const float scale = mine->currentScaleFactor();
  if (scale <= 0.0f) return;
  const engine::UIRect at = anchor->screenRect();
  own->anchorMin = own->anchorMax = glm::vec2(0.0f);
  own->pivot = glm::vec2(0.5f);
  own->anchoredPosition = at.center() / scale;
  own->sizeDelta = at.size / scale;
  const bool sideways = runsSideways();
  const glm::vec2 direction = sideways ? glm::vec2(-1.0f, 0.0f) : glm::vec2(0.0f, 1.0f);
  const float step = (sideways ? own->sizeDelta.x : own->sizeDelta.y) + spacing;
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::RectTransform* item = items[i].Get();
    if (!item) continue;
    item->anchorMin = item->anchorMax = item->pivot = glm::vec2(0.5f);
    item->anchoredPosition = direction * (step * static_cast<float>(i + 1) * openness);
  }
}

}  // namespace game
