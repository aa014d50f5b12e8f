/*
 * Pays an amount into the wallet through a dialog that counts it up first. Show opens a showing,
 * stores the amount and picks the x2 or x3 offer; Collect goes straight to Finish, while Collectx2
 * gets there from the ad's result, with the money multiplied if the video finished. Finish returns
 * to the menu, adds the money, runs the menu's count and closes the dialog. Three members keep the
 * payout single: collected stops further taps, shown_ stops a second Finish, and showing_ ties an
 * ad result to the showing that asked for it. RewardButton separately polls whether a video can be
 * shown.
 */
#include "game/ui/ui_collect_money.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/anim/base_animate.h"
#include "game/economy/currency.h"
#include "game/economy/money.h"
#include "game/economy/skin_manager.h"
#include "game/economy/upgrade_manager.h"
#include "game/match/game_manager.h"
#include "game/players/player.h"
#include "game/services/haptics.h"
#include "game/services/ventry.h"
#include "game/ui/localisation_keys.h"
#include "game/ui/screen_shots.h"
#include "game/ui/ui_end_leaderboard.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_text.h"

namespace game {

namespace {

constexpr int kMoneyBurstParticles = 60;

// A track without an upgrade counts as level 0, so the stats event has a number for it.
int LevelOf(const UpgradeShortcut& track) {
  const Upgrade* upgrade = track.get();
  return upgrade ? upgrade->level : 0;
}

}  // namespace

void UICollectMoney::Reflect(engine::FieldVisitor& v) {
  v.Field("panelAnimator", panelAnimator);
  v.Field("panel", panel);
  v.Field("titleText", titleText);
  v.Field("moneyText", moneyText);
  v.Field("doubleButtonText", doubleButtonText);
  v.Field("doubleButtonBannerText", doubleButtonBannerText);
  v.Field("ps", ps);
  v.Action("Collect", [this] { Collect(); });
  v.Action("Collectx2", [this] { Collectx2(); });
}

void UICollectMoney::Awake() {
  instance = this;
  if (panel) panel->SetActive(false);
}

void UICollectMoney::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UICollectMoney::Show(double amount, const std::string& context, Invokable onPaid) {
  // These three start a new showing: the buttons work again, Finish may pay once, and an ad result
  // still pending from an earlier showing no longer matches the number.
  collected = false;
  shown_ = true;
  ++showing_;
  if (panel) panel->SetActive(true);
  if (panelAnimator) panelAnimator->Play("Show");
  ScreenShots::Opened("reward", 1.8);  // once the amount has counted up
  adContext = context;
  callback = std::move(onPaid);
  money = amount;
  Haptics::Generate(HapticType::MediumImpact);
  if (titleText) titleText->text = Ventry::Localisation::GetLocalisedString(TitleKey(context));

  // With a frequency of 3, the first and second showings offer x2 and the third offers x3 and
  // restarts the count. A frequency of 1 or less makes every showing an x3 offer.
  ++tripleEarningCounter;
  if (tripleEarningCounter < GameManager::orvaneSettings().gameplaySettings.gameTripleEarningFrequency) {
    triple = false;
    if (doubleButtonText)
      doubleButtonText->text = UpperCase(Ventry::Localisation::GetLocalisedString("COLLECT_DIALOG_DOUBLE"));
    if (doubleButtonBannerText) doubleButtonBannerText->text = "x2";
  } else {
    tripleEarningCounter = 0;
    triple = true;
    if (doubleButtonText)
      doubleButtonText->text = UpperCase(Ventry::Localisation::GetLocalisedString("COLLECT_DIALOG_TRIPLE"));
    if (doubleButtonBannerText) doubleButtonBannerText->text = "x3";
  }
  // Without the amount text there is nothing to count up, but the money is already stored, so both
  // buttons still pay.
  if (!moneyText) return;
  moneyText->text = "$0";

  // The floor keeps a zero or negative setting from dividing by zero: the length below is 2 /
  // speed, so 2 gives 1 and 0 gives 2000.
  const float speed = std::max(GameManager::orvaneSettings().gameplaySettings.gameEndAnimationSpeed, 1e-3f);
  auto& tween = moneyText->sceneObject().AddComponent<BaseAnimate>();
  // The tween's callbacks hold this reference and test it, since the dialog may be gone before the
  // count ends.
  engine::Ref<UICollectMoney> self(this);
  // The step lambda is not mutable, so its tally of ticks sits behind a pointer that it can write
  // through, shared by any copies of the lambda.
  auto hapticsGiven = std::make_shared<int>(0);
  tween.Animate(
      2.0f / speed, 0.0f,
      [self, hapticsGiven](float p) {
        if (!self || !self->moneyText) return;
        self->moneyText->text = Currency::Format(std::floor(self->money * p), 1, true);
        // Three light ticks at a quarter, half and three quarters, each once.
        if (*hapticsGiven < 3 && p > 0.25f * static_cast<float>(*hapticsGiven + 1)) {
          // One tick at most per step: if p jumps from 0.2 to 0.8, this step gives the first tick
          // and later steps give the others.
          ++*hapticsGiven;
          Haptics::Generate(HapticType::LightImpact);
        }
      },
      [self] {
        if (!self) return;
        if (self->ps) self->ps->Emit(kMoneyBurstParticles);
        Haptics::Generate(HapticType::HeavyImpact);
      });
}

const char* UICollectMoney::TitleKey(std::string_view context) {
  // Time away is welcomed back; a round another vacuum won is consoled; the rest is praised.
  if (context == "double_while_away") return LocalisationKeys::COLLECT_DIALOG_AWAY;
  const GameManager* manager = GameManager::instance;
  if (manager && Player::instance) {
    // The first entry is taken as the winner, so the player is consoled whenever someone else
    // stands there. An empty ranking, or no manager or player, falls through to the praise.
    const std::vector<engine::Ref<BasePlayer>> ranking = manager->Ranking();
    if (!ranking.empty() && ranking.front() != Player::instance) return LocalisationKeys::COLLECT_DIALOG_LOST;
  }
  return LocalisationKeys::COLLECT_DIALOG_TITLE;
}

void UICollectMoney::Collect() {
  // shown_ rejects taps before the first Show and after the payout; collected rejects them while a
  // video is playing.
  if (collected || !shown_) return;
  collected = true;
  lastCollectedBonusType = "default";
  Finish();
}

void UICollectMoney::Collectx2() {
  if (collected || !shown_) return;
  // Checked before collected is set, so after the notice the player can still use either button.
  if (!Ventry::Core::IsInternetReachable()) {
    Ventry::Core::ShowPopUpInfo();
    return;
  }
  // Set before the ad is requested, so the plain button cannot pay the same showing while the
  // video runs.
  collected = true;
  lastCollectedBonusType = triple ? "triple" : "double";
  // The away context is left unchanged because Finish compares against it to tell time away from a
  // round.
  if (adContext != "double_while_away") adContext = triple ? "triple_game_over" : "double_game_over";
  engine::Ref<UICollectMoney> self(this);
  // Copied by value for the comparison in the result: if the ad was asked for in showing 4 and
  // showing 5 has opened since, the result is dropped.
  const int showing = showing_;
  Ventry::Ads::ShowRewardAd(adContext, [self, showing](VideoResult result) {
    // A result for a showing that has already been replaced pays nothing more.
    if (!self || self->showing_ != showing || !self->shown_) return;
    // An amount of 120 becomes 240, or 360 on a triple offer; any other result pays the 120. The
    // flag is cleared only after this has read it.
    if (result == VideoResult::Finished) self->money *= self->triple ? 3.0 : 2.0;
    self->triple = false;
    self->Finish();
  });
}

void UICollectMoney::Finish() {
  if (!shown_) return;
  // Cleared before anything else happens, so a call back into Finish from the work below returns
  // at once.
  shown_ = false;
  UIManager* ui = UIManager::instance;
  if (ui) ui->ShowMainMenu(true);
  // A round's payout runs the end board's score down into the wallet as the menu counts up.
  if (adContext != "double_while_away" && UIEndLeaderboard::instance) UIEndLeaderboard::instance->PlayCollectAnimation();
  // Read before the payout is added, as the menu's count starts from the old balance.
  const double startMoney = Money::amount();
  Money::Add(money, true);
  if (UpgradeManager::instance) UpgradeManager::instance->Refresh();
  // The menu's hints look at the wallet with this payout in it, not the one before.
  if (ui) ui->ShowMenuHints(true);
  if (GameManager::instance) GameManager::instance->PlaySound(GameManager::instance->sndCash);

  if (ui && ui->mainMenuMoney) {
    const float speed = std::max(GameManager::orvaneSettings().gameplaySettings.gameEndAnimationSpeed, 1e-3f);
    auto& tween = ui->mainMenuMoney->sceneObject().AddComponent<BaseAnimate>();
    // A copy, since money belongs to the dialog and the next Show overwrites it while this count
    // may still be running.
    const double paid = money;
    engine::Ref<UIManager> menu(ui);
    // With 500 in the wallet and 120 paid, the text runs from 500 to 620. The last write takes the
    // wallet's real amount, so a change made during the count shows in the end.
    tween.Animate(
        1.0f / speed, 0.0f,
        [menu, startMoney, paid](float p) {
          if (menu && menu->mainMenuMoney)
            menu->mainMenuMoney->text = Currency::Format(std::floor(startMoney + paid * p), 1, true);
        },
        [menu] {
          if (menu && menu->mainMenuMoney)
            menu->mainMenuMoney->text = Currency::Format(Money::amount(), 1, true);
          if (menu && menu->mainMenuMoneyParticles) menu->mainMenuMoneyParticles->Emit(kMoneyBurstParticles);
          // Announced when the count has landed; UIManager's listener writes the full balance into
          // the same text, which would spoil the count if it came earlier.
          Money::onMoneyChanged.Invoke();
        });
  } else {
    Money::onMoneyChanged.Invoke();
  }

  // Only rounds are reported. The amount sent already includes the multiplier, and a missing map
  // or skin is sent as an empty string.
  if (adContext != "double_while_away") {
    const GameManager* manager = GameManager::instance;
    const GameMap* map = manager ? manager->activeMap() : nullptr;
    const HooverCharacter* skin = SkinManager::instance ? SkinManager::instance->activeSkin() : nullptr;
    Ventry::Analytics::SendEvent(
        "cleanup_game_over_stats",
        AnalyticsParams{{"world_id", map ? map->id : std::string()},
                        {"time_level", LevelOf(UpgradeManager::battery)},
                        {"speed_level", LevelOf(UpgradeManager::upgradeSpeed)},
                        {"offline_level", LevelOf(UpgradeManager::upgradeOfflineEarning)},
                        {"currency_earned", money},
                        {"reward_multiplier", lastCollectedBonusType},
                        {"game_number", engine::PlayerPrefs(world()).GetInt("games_played", 0)},
                        {"cosmetic_id", skin ? skin->name : std::string()}});
  }
  if (panelAnimator) {
    panelAnimator->Play("Hide");
  } else if (panel) {
    panel->SetActive(false);
  }
  // A copy runs, because the callback may open the dialog again and Show then replaces the stored
  // one.
  if (Invokable run = callback) run();
}

void RewardButton::Reflect(engine::FieldVisitor& v) {
  v.Field("rewardID", rewardID);
}

void RewardButton::OnEnable() {
  if (checking) return;
  checking = true;
  StartCoroutine(Check());
}

// Sets the button first and waits afterwards, so it is right from the first pass and then follows
// a change in availability within about a second.
engine::Routine RewardButton::Check() {
  while (sceneObject().activeInHierarchy()) {
    if (auto* button = sceneObject().GetComponent<engine::Button>())
      button->interactable = Ventry::Ads::CanShowRewardAd(rewardID);
    co_await engine::WaitRealSeconds{1.0};
  }
}

}  // namespace game
