/*
 * Shows the end of a round and hands its score on to be paid. Show fills the idle panel, decides
 * whether the ranking is worth showing, then opens the reward dialog directly or after the
 * silhouette screen. When that dialog pays a round out, it calls PlayCollectAnimation here. The
 * score is not stored: it is read from the player each time.
 */
#include "game/ui/ui_end_leaderboard.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/economy/currency.h"
#include "game/match/game_manager.h"
#include "game/players/player.h"
#include "game/ui/ui_collect_money.h"
#include "game/ui/ui_silhouette.h"

namespace game {

void UIEndLeaderboard::Reflect(engine::FieldVisitor& v) {
  v.Field("menuIdle", menuIdle);
  v.Field("idleMoney", idleMoney);
  v.Field("rankingPanel", rankingPanel);
  v.Field("rankingText", rankingText);
  v.Action("Hide", [this] { Hide(); });
  v.Action("PlayCollectAnimation", [this] { PlayCollectAnimation(); });
}

void UIEndLeaderboard::Hide() {
  if (menuIdle) menuIdle->SetActive(false);
  if (rankingPanel) rankingPanel->SetActive(false);
}

// Keeps the order Ranking gives and numbers it straight through, so two players level on 300 still
// get places 1 and 2. Without a manager the text is empty.
std::string UIEndLeaderboard::RankingLines() {
  std::string lines;
  if (!GameManager::instance) return lines;
  int place = 0;
  for (const engine::Ref<BasePlayer>& player : GameManager::instance->Ranking()) {
    if (!lines.empty()) lines += '\n';
    lines += std::to_string(++place) + ". " + player->playerName() + "   " +
             Currency::FormatWhole(player->score());
  }
  return lines;
}

// The fraction is cut off before formatting, so 1234.9 is shown as 1234, just as the reward dialog
// does with its own count.
std::string UIEndLeaderboard::IdleMoneyText(double score) {
  return Currency::Format(std::floor(score), 1, true);
}

void UIEndLeaderboard::PlayCollectAnimation() {
  if (!menuIdle) return;
  if (auto* animator = menuIdle->GetComponent<engine::Animator>()) animator->Play("Collect");
}

void UIEndLeaderboard::Awake() {
  instance = this;
}

void UIEndLeaderboard::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UIEndLeaderboard::Show() {
  engine::log::Info("SHOW END LEADERBOARD");
  const double score = Player::instance ? Player::instance->score() : 0.0;
  if (idleMoney) idleMoney->text = IdleMoneyText(score);
  if (menuIdle) {
    // Activated before "Show" is played, since an inactive panel cannot animate.
    menuIdle->SetActive(true);
    if (auto* animator = menuIdle->GetComponent<engine::Animator>()) animator->Play("Show");
  }
  // Only where rivals play the round does the ranking say something about the player.
  const GameMap* map = GameManager::instance ? GameManager::instance->activeMap() : nullptr;
  const bool ranked = map && map->keepRivalsActive;
  if (ranked && rankingText) rankingText->text = RankingLines();
  // Also set when false, which takes away a ranking left over from an earlier round.
  if (rankingPanel) rankingPanel->SetActive(ranked);
  // With silhouette unlocks on, their progress screen goes first and opens the reward dialog
  // when it closes, with the score as it is then; without that screen a round is paid at once.
  const auto payOut = [] {
    if (UICollectMoney::instance)
      UICollectMoney::instance->Show(Player::instance ? Player::instance->score() : 0.0, "game_over", nullptr);
  };
  if (GameManager::orvaneSettings().gameplaySettings.useSilhouetteUnlocks && UISilhouette::instance) {
    // The function captures nothing and looks its objects up when it runs, so the silhouette
    // screen can keep it after this call has returned.
    UISilhouette::instance->Show(payOut);
  } else {
    payOut();
  }
}

}  // namespace game
