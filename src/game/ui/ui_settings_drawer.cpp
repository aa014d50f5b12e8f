#include "game/ui/ui_settings_drawer.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_rect.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/services/haptics.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_settings.h"

namespace game {

namespace {

constexpr float kTapReady = 0.95f;  // the share of the way out from which the buttons take taps

bool Stored(engine::World& world, const char* key) {
  return engine::PlayerPrefs(world).GetInt(key, 1) == 1;
}

}  // namespace

void UISettingsDrawer::Reflect(engine::FieldVisitor& v) {
  v.Field("openness", openness);
  v.Field("spacing", spacing);
  v.Field("gear", gear);
  v.Field("gearIcon", gearIcon);
  v.Field("items", items);
  v.Field("soundIcon", soundIcon);
  v.Field("hapticsIcon", hapticsIcon);
  v.Field("soundOnSprite", soundOnSprite);
  v.Field("soundOffSprite", soundOffSprite);
  v.Field("hapticsOnSprite", hapticsOnSprite);
  v.Field("hapticsOffSprite", hapticsOffSprite);
  v.Field("keepClear", keepClear);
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

void UISettingsDrawer::OnDisable() {
  if (gearIcon) gearIcon->transform().SetLocalEulerAngles(glm::vec3(0.0f));
}

void UISettingsDrawer::LateUpdate() {
  if (covered() && UIManager::instance) UIManager::instance->CloseIdleModeSettings();
  Refresh();  // the panel may have changed a setting since
  // On the way in or out the buttons pass over the gear: taps there belong to the gear.
  if (auto* group = sceneObject().GetComponent<engine::CanvasGroup>())
    group->blocksRaycasts = openness >= kTapReady && UIManager::instance && UIManager::instance->idleModeSettingsOpen;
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
  const engine::RectTransform* anchor = gear.Get();
  if (!anchor) return false;
  const engine::UIRect at = anchor->screenRect();
  const glm::vec2 screen(engine::Screen::size());
  const auto* own = sceneObject().GetComponent<engine::RectTransform>();
  const engine::Canvas* mine = own ? own->canvas() : nullptr;
  const float gap = spacing * (mine ? mine->currentScaleFactor() : 1.0f);
  // The column fully out: each button one gear height and a gap above the one before.
  for (std::size_t i = 1; i <= items.size(); ++i) {
    engine::UIRect slot = at;
    slot.min.y += static_cast<float>(i) * (at.height() + gap);
    if (slot.max().y > screen.y) return true;
    for (const engine::Ref<engine::RectTransform>& other : keepClear) {
      if (other && other->sceneObject().activeInHierarchy() && slot.Overlaps(other->screenRect())) return true;
    }
  }
  return false;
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
  // Eight teeth: an eighth of a turn ends where it began, so the gear never rests askew.
  if (gearIcon) gearIcon->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -45.0f * openness));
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
