/*
 * Runs one showing of the silhouette screen from the saved progress to the closing callback. The
 * per-round Show adds a step to the stored percentage and hands over to InternalShow, which resets
 * the widgets and starts a tween that counts the text and the fill up together. When the tween
 * ends it reveals the buttons, and whichever is pressed goes through Finish, which hides the panel
 * and reports whether the skin was taken. Two pieces of state guard this: `collected` lets a
 * showing close once, and `showing_` numbers the showings so that late tween or video callbacks
 * from an earlier one are ignored.
 */
#include "game/ui/ui_silhouette.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_pictures.h"
#include "game/anim/base_animate.h"
#include "game/economy/skin_manager.h"
#include "game/match/game_manager.h"
#include "game/services/haptics.h"
#include "game/services/ventry.h"
#include "game/ui/screen_shots.h"
#include "game/ui/skin_portraits.h"

namespace game {

namespace {

constexpr int kBurstParticles = 60;

// An unset reference is skipped, so a layout may leave out any of the objects switched through
// here.
void SilhouetteShow(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void UISilhouette::Reflect(engine::FieldVisitor& v) {
  v.Field("panelAnimator", panelAnimator);
  v.Field("panel", panel);
  v.Field("percentText", percentText);
  v.Field("silhouette", silhouette);
  v.Field("silhouetteBack", silhouetteBack);
  v.Field("silhouetteOutline", silhouetteOutline);
  v.Field("silhouetteArea", silhouetteArea);
  v.Field("final", final);
  v.Field("ps", ps);
  v.Field("buttonCollectReward", buttonCollectReward);
  v.Field("buttonNoCollectReward", buttonNoCollectReward);
  v.Field("buttonContinue", buttonContinue);
  v.Field("skinNameText", skinNameText);
  v.Action("Collect", [this] { Collect(); });
  v.Action("Collectx2", [this] { Collectx2(); });
  v.Action("Continue", [this] { Continue(); });
  v.Action("Test", [this] { Test(); });
  v.Action("Test100", [this] { Test100(); });
}

// The panel is hidden here, so the object holding this component has to stay active itself for
// Update to watch the panel.
void UISilhouette::Awake() {
  instance = this;
  SilhouetteShow(panel, false);
}

void UISilhouette::OnDestroy() {
  // Another screen may have taken the slot since, and its registration must survive this one's
  // end.
  if (instance == this) instance = nullptr;
}

float UISilhouette::unlockProgress(const engine::Preferences& prefs) {
  return prefs.GetFloat(kProgressKey, 0.0f);
}

void UISilhouette::unlockProgress(engine::Preferences& prefs, float value) {
  prefs.SetFloat(kProgressKey, value);
}

// The first match in catalogue order wins, so that order decides which skin is won next. The
// pointer leads into the manager's own list; copy what has to outlive a change to it.
const HooverCharacter* UISilhouette::NextSkin() const {
  SkinManager* skins = SkinManager::instance;
  if (!skins) return nullptr;
  for (const HooverCharacter& entry : skins->skins) {
    if (entry.silhouetteUnlock && !skins->HasSkin(entry.name)) return &entry;
  }
  return nullptr;
}

void UISilhouette::Start() {
  // The outline of the skin in progress is drawn well before the round ends.
  if (const HooverCharacter* next = NextSkin()) SkinPortraits::Request(world(), next->name, true);
}

void UISilhouette::Update() {
  if (!panel || !panel->activeSelf()) return;
  // The outline shows once its pictures are drawn; their stand-in sprites would flash first.
  for (engine::Image* image : {silhouette.Get(), silhouetteBack.Get(), silhouetteOutline.Get()}) {
    if (image) image->SetEnabled(engine::UIPictures::Default().Find(image->picture) != nullptr);
  }
}

// With 80 stored and a step of 25 the screen counts to 105 and the skin can be taken; the next
// round finds 105, restarts from 0 and shows 25. The new value is stored before the animation
// starts, so the step counts even if the screen is never closed.
void UISilhouette::Show(Invokable done) {
  const HooverCharacter* next = NextSkin();
  if (!next) {
    if (done) done();
    return;
  }
  // Kept as a copy, because ShowSkinPictures and later showings read it without going back to the
  // catalogue.
  skin = *next;
  engine::Preferences& prefs = engine::PlayerPrefs(world());
  float progress = unlockProgress(prefs);
  if (progress >= 100.0f) progress = 0.0f;  // after a full outline, taken or not, counting starts over
  progress += GameManager::orvaneSettings().gameplaySettings.silhouetteProgress;
  unlockProgress(prefs, progress);
  const std::string name = next->name;
  InternalShow(progress, [name, done = std::move(done)](bool taken) {
    // Won here, the skin is not presented again by the unlock screen.
    if (taken && SkinManager::instance) SkinManager::instance->UnlockSkin(name, false);
    if (done) done();
  });
}

// With no screen in the scene the callback still runs, with false, so a caller waiting for the
// close can go on. The skin shown is the one the last per-round Show stored.
void UISilhouette::Show(float shownPercent, std::function<void(bool)> onClosed) {
  if (!instance) {
    engine::log::Warn("No silhouette screen in the scene; nothing is shown");
    if (onClosed) onClosed(false);
    return;
  }
  instance->InternalShow(shownPercent, std::move(onClosed));
}

void UISilhouette::ShowSkinPictures() {
  const std::string name = skin ? skin->name : std::string();
  if (!name.empty()) SkinPortraits::Request(world(), name, true);
  for (engine::Image* image : {silhouette.Get(), silhouetteBack.Get()}) {
    if (image) image->picture = SkinPortraits::SilhouetteName(name);
  }
  if (silhouetteOutline) silhouetteOutline->picture = SkinPortraits::OutlineName(name);
  if (final) {
    final->picture = SkinPortraits::PictureName(name);
    // A catalogue icon, where the skin has one, is set as the sprite beside the generated
    // picture's name.
    if (skin && !skin->silhouetteIcon.empty()) final->sprite = skin->silhouetteIcon;
  }
  if (skinNameText) skinNameText->text = skin ? skin->displayName : std::string();
}

void UISilhouette::InternalShow(float shownPercent, std::function<void(bool)> onClosed) {
  collected = false;
  // From here on, callbacks holding the previous number do nothing.
  ++showing_;
  SilhouetteShow(panel, true);
  if (panelAnimator) panelAnimator->Play("Show");
  callback = std::move(onClosed);
  percent = shownPercent;
  Haptics::Generate(HapticType::MediumImpact);

  ShowSkinPictures();
  SilhouetteShow(buttonCollectReward, false);
  SilhouetteShow(buttonNoCollectReward, false);
  SilhouetteShow(buttonContinue, false);
  SilhouetteShow(silhouetteArea, true);
  if (final) final->SetEnabled(false);
  if (skinNameText) skinNameText->SetEnabled(false);
  if (percentText) {
    percentText->text = "0%";
    // A full showing switches the percentage off in favour of the name, so it has to be switched
    // on again.
    percentText->SetEnabled(true);
  }
  if (silhouette) silhouette->fillAmount = 0.0f;

  // The lower bound keeps the divisions below finite when the setting is zero or negative. A speed
  // of 2 fills the outline in 1.5 seconds.
  const float speed = std::max(GameManager::orvaneSettings().gameplaySettings.gameEndAnimationSpeed, 1e-3f);
  ScreenShots::Opened("silhouette", 3.0 / speed + 0.3);  // once the outline has filled
  engine::SceneObject& holder = percentText ? percentText->sceneObject() : sceneObject();
  auto& tween = holder.AddComponent<BaseAnimate>();
  engine::Ref<UISilhouette> self(this);
  const int showing = showing_;
  // Shared, so the count carries on from one tween step to the next even if the callback is
  // copied.
  auto ticks = std::make_shared<int>(0);
  tween.Animate(
      3.0f / speed, 0.0f,
      [self, showing, ticks](float t) {
        if (!self || self->showing_ != showing) return;
        // Text and fill both use the whole percent, so they move in step: with 50 percent at t =
        // 0.5 the text reads 25% and the fill is 0.25.
        const int whole = static_cast<int>(std::floor(self->percent * t));
        if (self->percentText) self->percentText->text = std::to_string(whole) + "%";
        if (self->silhouette) self->silhouette->fillAmount = std::clamp(static_cast<float>(whole) / 100.0f, 0.0f, 1.0f);
        // Three light ticks at a quarter, half and three quarters, each once.
        if (*ticks < 3 && t > 0.25f * static_cast<float>(*ticks + 1)) {
          ++*ticks;
          Haptics::Generate(HapticType::LightImpact);
        }
      },
      [self, showing] {
        if (!self || self->showing_ != showing) return;
        if (self->ps) self->ps->Emit(kBurstParticles);
        Haptics::Generate(HapticType::HeavyImpact);
        // This compares the exact value, not the rounded text: 99.5 reads 99% and still gets the
        // continue button.
        if (self->percent >= 100.0f) {
          SilhouetteShow(self->buttonCollectReward, true);
          SilhouetteShow(self->buttonNoCollectReward, true);
          if (self->final) self->final->SetEnabled(true);
          // The name takes the percentage's place once the outline is full.
          if (self->skinNameText) self->skinNameText->SetEnabled(true);
          if (self->skinNameText && self->percentText) self->percentText->SetEnabled(false);
          SilhouetteShow(self->silhouetteArea, false);
        } else {
          SilhouetteShow(self->buttonContinue, true);
        }
      });
}

// Without a connection nothing is marked, so the player can still choose. Otherwise the choice is
// marked before the video starts, which blocks the other buttons while it plays.
void UISilhouette::Collectx2() {
  if (collected) return;
  if (!Ventry::Core::IsInternetReachable()) {
    Ventry::Core::ShowPopUpInfo();
    return;
  }
  collected = true;
  engine::Ref<UISilhouette> self(this);
  const int showing = showing_;
  Ventry::Ads::ShowRewardAd("reward_silhouette", [self, showing](VideoResult result) {
    if (!self || self->showing_ != showing) return;
    const bool finished = result == VideoResult::Finished;
    if (finished) {
      engine::log::Info("Silhouette rv ad success");
    } else {
      engine::log::Info("Silhouette rv ad fail");
    }
    // A video that fails or is broken off also closes the screen, without the skin.
    self->Finish(finished);
  });
}

// Declines: the skin is reported as taken only after a finished video.
void UISilhouette::Collect() {
  if (collected) return;
  collected = true;
  Finish(false);
}

void UISilhouette::Continue() {
  if (collected) return;  // one showing closes once
  collected = true;
  Finish(false);
}

// With a visible panel and an animator, hiding is left to the "Hide" state; otherwise the panel is
// switched off directly.
void UISilhouette::Finish(bool taken) {
  if (panelAnimator && panel && panel->activeInHierarchy()) {
    panelAnimator->Play("Hide");
  } else {
    SilhouetteShow(panel, false);
  }
  // The stored callback goes before it runs: what it opens may show this screen again.
  std::function<void(bool)> done = std::move(callback);
  // A moved-from function has no guaranteed state, so it is emptied explicitly.
  callback = nullptr;
  if (done) done(taken);
}

// InternalShow hides these buttons and the tween's end shows one of them, so a visible one means
// the count is over. The video button appears together with the decline button and needs no check
// of its own.
bool UISilhouette::awaitingChoice() const {
  const auto shown = [](const engine::Ref<engine::SceneObject>& button) { return button && button->activeSelf(); };
  return panel && panel->activeSelf() && !collected && (shown(buttonContinue) || shown(buttonNoCollectReward));
}

// Leaves the stored progress alone and ends on the continue button.
void UISilhouette::Test() {
  InternalShow(50.0f, nullptr);
}

// Ends on the take and decline buttons; with no callback, even a finished video unlocks nothing.
void UISilhouette::Test100() {
  InternalShow(100.0f, nullptr);
}

}  // namespace game
