/*
 * Ties one upgrade track to one menu button and carries a purchase through to analytics. Start
 * finds the track by id and hands it to Init, which wires the click, draws the button and
 * subscribes to wallet changes; from then on each change runs Refresh, which picks a colouring.
 * OnClick pays with a video while the badge is up, otherwise with money, and both routes end in
 * CompletePurchase. The badge's active flag is the shared state that steers colouring and clicks.
 */
#include "game/ui/ui_upgrade.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/currency.h"
#include "game/economy/money.h"
#include "game/economy/upgrade.h"
#include "game/economy/upgrade_manager.h"
#include "game/match/game_manager.h"
#include "game/services/ventry.h"
#include "game/ui/screen_shots.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

constexpr std::string_view kRewardLocation = "reward_upgrade";
constexpr int kUpgradeBurstParticles = 60;

}  // namespace

void UIUpgrade::Reflect(engine::FieldVisitor& v) {
  v.Field("upgradeId", upgradeId);
  v.Field("uiUpgradeButton", uiUpgradeButton);
  v.Field("uiLevel", uiLevel);
  v.Field("uiPrice", uiPrice);
  v.Field("videoIcon", videoIcon);
  v.Field("unavailableColor", unavailableColor);
  // Init binds the button's click by this action name, so the two strings must stay equal.
  v.Action("OnClick", [this] { OnClick(); });
}

void UIUpgrade::Awake() {
  anim_ = sceneObject().GetComponent<engine::Animator>();
  // Keeps the authored tint before SetTint can overwrite it; without an image the default white
  // stays.
  if (auto* image = sceneObject().GetComponent<engine::Image>()) availableColor_ = image->color;
}

// Leaves a button alone that already has a track, for instance from an earlier Init call.
void UIUpgrade::Start() {
  // The button joins its track itself, so the economy's data needs no link to the menu's.
  if (upgrade || upgradeId.empty() || !UpgradeManager::instance) return;
  Upgrade* track = UpgradeManager::instance->GetUpgrade(upgradeId);
  if (!track) {
    // With no track set, Refresh, ColorAvailable and OnClick all return early, so a wrong id
    // leaves an inert button.
    engine::log::Warn("The upgrade button '{}' names no upgrade track '{}'; it stays empty", name(),
                      upgradeId);
    return;
  }
  track->uiElement = this;
  Init(*track);
}

void UIUpgrade::OnDestroy() {
  // The wallet outlives the menu's buttons.
  if (moneyListener_) Money::onMoneyChanged.Remove(moneyListener_);
}

void UIUpgrade::Init(Upgrade& track) {
  upgrade = &track;
  // Must come before Refresh: IsRVOffered reads this flag, and a badge left active in the scene
  // would count as a standing offer.
  if (videoIcon) videoIcon->sceneObject().SetActive(false);
  if (uiUpgradeButton) {
    // Emptied first so that a second Init does not leave two handlers and buy twice per click.
    uiUpgradeButton->onClick.clear();
    uiUpgradeButton->onClick.push_back({engine::Ref<engine::Component>(this), "OnClick"});
  }
  Refresh();
  // A nonzero id means an earlier Init already subscribed; one listener is enough because it reads
  // the current track.
  if (!moneyListener_) {
    engine::Ref<UIUpgrade> self(this);
    moneyListener_ = Money::onMoneyChanged.Add([self] {
      if (self) self->Refresh();
    });
  }
}

bool UIUpgrade::Affordable() const {
  return upgrade && Money::CanAfford(upgrade->GetUpgradeCost());
}

bool UIUpgrade::IsRVOffered() const {
  return videoIcon && videoIcon->sceneObject().activeSelf();
}

void UIUpgrade::Refresh() {
  if (!upgrade) return;
  // The stored level counts from 0 and the label from 1, so level 0 reads as 1. The pattern is
  // known only at run time, hence fmt::runtime; a translation with a malformed placeholder makes
  // fmt throw.
  if (uiLevel)
    uiLevel->text = fmt::format(fmt::runtime(Ventry::Localisation::GetLocalisedString("Generic.Level")),
                                upgrade->level + 1);
  if (uiPrice) {
    uiPrice->text = upgrade->atMaxLevel() ? "MAX" : Currency::Format(upgrade->GetUpgradeCost(), 1, true);
  }
  // A standing video offer makes the button available even when the wallet is short.
  if (IsRVOffered() || Affordable()) {
    ColorAvailable();
  } else {
    ColorUnavailable();
  }
}

void UIUpgrade::OfferRV() {
  if (!Ventry::Ads::CanShowRewardAd(kRewardLocation)) return;
  if (videoIcon) videoIcon->sceneObject().SetActive(true);
  if (uiPrice) uiPrice->sceneObject().SetActive(false);
  ColorAvailable();
}

void UIUpgrade::CancelOfferRV() {
  if (videoIcon) videoIcon->sceneObject().SetActive(false);
  if (uiPrice) uiPrice->sceneObject().SetActive(true);
  if (Affordable()) {
    ColorAvailable();
  } else {
    ColorUnavailable();
  }
}

void UIUpgrade::ColorAvailable() {
  if (!upgrade) return;
  const bool affordable = Affordable();
  engine::Preferences& prefs = engine::PlayerPrefs(world());
  const std::string bubble = "bubble." + upgrade->id;
  const int counter = prefs.GetInt(bubble + ".affordable", 0);
  const int frequency = GameManager::orvaneSettings().upgradeSettings.bubbleFrequency;
  if (upgrade->level == 0 && affordable) {
    engine::log::Info("{} is affordable, lv0", upgrade->displayName);
  } else {
    engine::log::Info("{} => {} > {}", upgrade->displayName, counter, frequency);
  }
  // Level 0 pulses as soon as it is affordable. Later levels wait for the stored counter: with a
  // frequency of 5, a counter of 4 stays still and 5 pulses. A video offer suppresses the pulse
  // but keeps the available tint set below.
  const bool pulse =
      !IsRVOffered() && affordable && (upgrade->level == 0 || (upgrade->level > 0 && counter >= frequency));
  if (anim_) anim_->SetBool("Available", pulse);
  prefs.SetInt(bubble + ".viewed", 1);
  SetTint(true);
}

void UIUpgrade::ColorUnavailable() {
  engine::log::Info("upgrade unavailable");
  if (anim_) anim_->SetBool("Available", false);
  SetTint(false);
}

void UIUpgrade::SetTint(bool available) {
  if (auto* image = sceneObject().GetComponent<engine::Image>())
    image->color = available ? availableColor_ : unavailableColor;
}

void UIUpgrade::OnClick() {
  if (!upgrade) return;
  if (IsRVOffered()) {
    // Without a connection the offer is withdrawn and its heat reset; nothing is bought, and the
    // next click goes the money way.
    if (!Ventry::Core::IsInternetReachable()) {
      Ventry::Core::ShowPopUpInfo();
      CancelOfferRV();
      upgrade->rewardedVideoHeat = 0;
      return;
    }
    engine::Ref<UIUpgrade> self(this);
    Ventry::Ads::ShowRewardAd(kRewardLocation, [self](VideoResult result) {
      // The result arrives through a callback, so the button and its track are checked again; any
      // result but Finished grants nothing.
      if (!self || !self->upgrade || result != VideoResult::Finished) return;
      if (!self->upgrade->AddProgress(1)) return;
      // Analytics reports this field as the cost, so a level won by video is logged at 0.
      self->lastUpgradePrice = 0.0;
      self->CompletePurchase();
    });
    return;
  }
  // Read once before AddProgress, since the track may quote another cost afterwards; the check,
  // the charge and the analytics then share one figure.
  const double price = upgrade->GetUpgradeCost();
  // Progress is tried only when the money suffices, and money is taken only when the progress was
  // accepted.
  if (!Money::CanAfford(price) || !upgrade->AddProgress(1)) return;
  lastUpgradePrice = price;
  Money::Add(-price);
  CompletePurchase();
}

// Callers must have a track, have advanced it and have set lastUpgradePrice, because the event
// below reports the resulting level and that price.
void UIUpgrade::CompletePurchase() {
  ScreenShots::Opened("upgrades", 0.4);
  if (UIManager::instance) UIManager::instance->FinishUpgradeTutorial();
  CancelOfferRV();
  upgrade->rewardedVideoHeat = 0;
  if (Affordable()) {
    ColorAvailable();
  } else {
    ColorUnavailable();
  }
  if (anim_) anim_->Play("Buy");
  if (auto* particles = sceneObject().GetComponentInChildren<engine::ParticleSystem>(true))
    particles->Emit(kUpgradeBurstParticles);
  if (GameManager::instance) GameManager::instance->PlaySound(GameManager::instance->sndCash);
  // The colouring above may have switched the pulse on from the old counter, so it is switched off
  // again here.
  if (anim_) anim_->SetBool("Available", false);
  // Reset before the closing Refresh, which evaluates the pulse anew: at a level above 0 and a
  // frequency of 5, the test 0 >= 5 fails and the button stays still.
  engine::PlayerPrefs(world()).SetInt("bubble." + upgrade->id + ".affordable", 0);
  const GameManager* manager = GameManager::instance;
  const GameMap* map = manager ? manager->activeMap() : nullptr;
  Ventry::Analytics::SendEvent("upgrade_purchased",
                               AnalyticsParams{{"upgrade_id", upgrade->id},
                                               {"upgrade_cost", lastUpgradePrice},
                                               {"upgrade_level", upgrade->level},
                                               {"world_id", map ? map->id : std::string()}});
  Refresh();
}

}  // namespace game
