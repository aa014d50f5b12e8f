/*
 * Runs the settings panel: opens and closes it, fits its card to the window and turns switch flips
 * into stored preferences. Start sets each toggle from its stored value and attaches a handler
 * that calls the matching OnClickToggle method. Sound and haptics then pass through the static
 * SetSound and SetHaptics, so a caller outside the panel gets the same result, while the comfort
 * switches go straight to ComfortSettings::Store. The state lives in the preferences, not in
 * fields here.
 */
#include "game/ui/ui_settings.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/url_opener.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/match/game_manager.h"
#include "game/services/haptics.h"
#include "game/services/ventry.h"
#include "game/ui/comfort_settings.h"
#include "game/ui/screen_shots.h"
#include "game/ui/support_links.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

constexpr float kFitMargin = 0.94f;  // the share of the window a fitted card may fill

// Stores an on/off preference as 1 or 0 and tells analytics the stored state when asked.
void StoreSwitch(engine::World& world, const char* key, bool on, const char* event) {
  engine::Preferences& prefs = engine::PlayerPrefs(world);
  prefs.SetInt(key, on ? 1 : 0);
  if (event) Ventry::Analytics::SendEvent(event, "status", prefs.GetInt(key, 1) == 1 ? "on" : "off");
}

// Sets the state silently and before adding the listener, so showing a stored value at start
// neither stores it again nor sends an event. A toggle the scene leaves out is skipped.
void Bind(engine::Ref<engine::Toggle>& toggle, bool on, std::function<void(bool)> handler) {
  if (!toggle) return;
  toggle->SetIsOnWithoutNotify(on);
  toggle->AddListener(std::move(handler));
}

}  // namespace

void UISettings::Reflect(engine::FieldVisitor& v) {
  v.Field("panelAnimator", panelAnimator);
  v.Field("panel", panel);
  v.Field("card", card);
  v.Field("toggleSound", toggleSound);
  v.Field("toggleHaptics", toggleHaptics);
  v.Field("toggleBatterySaver", toggleBatterySaver);
  v.Field("toggleReducedMotion", toggleReducedMotion);
  v.Field("toggleSizeClass", toggleSizeClass);
  v.Action("Show", [this] { Open(); });
  v.Action("Close", [this] { Close(); });
  v.Action("OnClickMail", [this] { OnClickMail(); });
  v.Action("OnClickPrivacyPolicy", [this] { OnClickPrivacyPolicy(); });
  v.Action("OnClickOrvaneBanner", [this] { OnClickOrvaneBanner(); });
}

void UISettings::Awake() {
  instance = this;
  if (panel) panel->SetActive(false);
  // Done at creation, so the frame rate does not wait for the player to open the panel.
  ComfortSettings::ApplyFrameRate(world());
}

void UISettings::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UISettings::Start() {
  const engine::Preferences& prefs = engine::PlayerPrefs(world());
  // The handlers hold a Ref and test it on each call, rather than a raw `this`, in case a toggle
  // outlives the component.
  engine::Ref<UISettings> self(this);
  auto handler = [self](void (UISettings::*operation)(bool)) {
    return [self, operation](bool on) {
      if (self) (self.Get()->*operation)(on);
    };
  };
  Bind(toggleSound, prefs.GetInt("sound", 1) == 1, handler(&UISettings::OnClickToggleSound));
  Bind(toggleHaptics, prefs.GetInt(Haptics::kPreferenceKey, 1) == 1, handler(&UISettings::OnClickToggleHaptics));
  Bind(toggleBatterySaver, ComfortSettings::batterySaver(prefs), handler(&UISettings::OnClickToggleBatterySaver));
  Bind(toggleReducedMotion, ComfortSettings::reducedMotion(prefs),
       handler(&UISettings::OnClickToggleReducedMotion));
  Bind(toggleSizeClass, ComfortSettings::showSizeClass(prefs), handler(&UISettings::OnClickToggleSizeClass));
}

void UISettings::LateUpdate() {
  // Repeated each frame while open, because the window may be resized under the panel.
  if (isOpen()) FitCard();
}

// Scales the card evenly until it takes up at most kFitMargin of its parent both ways, and never
// enlarges it. A 1000 by 1600 card in a 1200 by 1000 parent has the candidates 1, 1.128 and
// 0.5875; the smallest, 0.5875, wins.
void UISettings::FitCard() {
  if (!card) return;
  const engine::RectTransform* parent = card->sceneObject().parent()
                                            ? card->sceneObject().parent()->GetComponent<engine::RectTransform>()
                                            : nullptr;
  if (!parent) return;
  const engine::UIRect room = parent->rect();
  const engine::UIRect own = card->rect();
  // A card without a size would mean dividing by zero; it keeps the scale it has.
  if (own.width() <= 0.0f || own.height() <= 0.0f) return;
  const float fit = std::min({1.0f, kFitMargin * room.width() / own.width(), kFitMargin * room.height() / own.height()});
  card->transform().SetLocalScale(glm::vec3(fit, fit, 1.0f));
}

void UISettings::Show() {
  if (instance) instance->Open();
}

void UISettings::Open() {
  if (GameManager::instance) GameManager::instance->PlaySound(GameManager::instance->sndClick);
  if (panel) panel->SetActive(true);
  // Fitted here as well as in LateUpdate, so the card has its scale before "Show" starts.
  FitCard();
  if (panelAnimator) panelAnimator->Play("Show");
  Ventry::Analytics::SendEvent("settings_pressed");
  ScreenShots::Opened("settings");
}

void UISettings::Close() {
  if (panelAnimator && panelAnimator->sceneObject().activeInHierarchy()) {
    // The panel is still active after this call, so isOpen stays true and LateUpdate goes on
    // fitting the card until something deactivates the panel.
    panelAnimator->Play("Hide");
  } else if (panel) {
    panel->SetActive(false);  // nothing to animate: it goes at once
  }
}

void UISettings::OnClickToggleSound(bool on) {
  SetSound(world(), on);
}

void UISettings::OnClickToggleHaptics(bool on) {
  SetHaptics(world(), on);
}

void UISettings::SetSound(engine::World& world, bool on) {
  StoreSwitch(world, "sound", on, "sound_toggled");
  // Comes after the store, because it reads the preference back instead of taking `on`.
  FollowSoundSetting(world);
  // Silent, since a notifying change could run the toggle's handler, which leads back here and
  // would store and report a second time.
  if (instance && instance->toggleSound) instance->toggleSound->SetIsOnWithoutNotify(on);
}

void UISettings::SetHaptics(engine::World& world, bool on) {
  StoreSwitch(world, Haptics::kPreferenceKey, on, "haptic_toggled");
  if (instance && instance->toggleHaptics) instance->toggleHaptics->SetIsOnWithoutNotify(on);
}

void UISettings::FollowSoundSetting(engine::World& world) {
  GameManager* manager = GameManager::instance;
  if (!manager || !manager->menuMusic) return;
  // Without a UIManager no round counts as running, so the preference alone decides.
  const bool inRound = UIManager::instance && UIManager::instance->inRound();
  // An unset preference reads as 1, so the music plays for a player who has never touched the
  // switch.
  manager->menuMusic->SetActive(!inRound && engine::PlayerPrefs(world).GetInt("sound", 1) == 1);
}

void UISettings::OnClickToggleBatterySaver(bool on) {
  ComfortSettings::Store(world(), ComfortSettings::kBatterySaverKey, on);
}

void UISettings::OnClickToggleReducedMotion(bool on) {
  ComfortSettings::Store(world(), ComfortSettings::kReducedMotionKey, on);
}

void UISettings::OnClickToggleSizeClass(bool on) {
  ComfortSettings::Store(world(), ComfortSettings::kShowSizeClassKey, on);
}

void UISettings::OnClickMail() {
  engine::OpenUrl(SupportLinks::SupportMail(engine::PlayerPrefs(world()), Ventry::Server::GetPlayerID()));
}

void UISettings::OnClickPrivacyPolicy() {
  engine::OpenUrl(SupportLinks::PrivacyPage(engine::PlayerPrefs(world())));
}

void UISettings::OnClickOrvaneBanner() {
  // Sent first, as opening the page may take the player out of the game.
  Ventry::Analytics::SendEvent("publish_pressed");
  engine::OpenUrl(SupportLinks::HomePage(engine::PlayerPrefs(world())));
}

}  // namespace game
