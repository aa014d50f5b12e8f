/*
 * Both buttons leave the round's board for the main menu; the second first asks for a rewarded
 * video and doubles the score only when it finishes.
 */
#include "engine/ui/text.h"
#include "game/players/player.h"
#include "game/services/ventry.h"
#include "game/ui/ui_end_leaderboard.h"
#include "game/ui/ui_manager.h"

namespace game {

void UIManager::OnClickCollect() {
  Ventry::Ads::ShowInterstitialAd("collect", nullptr);
  ShowMainMenu(true);
  if (UIEndLeaderboard::instance) UIEndLeaderboard::instance->PlayCollectAnimation();
}

void UIManager::OnClickCollectx2() {
  engine::Ref<UIManager> self(this);
  Ventry::Ads::ShowRewardAd("collect", [self](VideoResult result) {
    Player* player = Player::instance;
    if (result == VideoResult::Finished && player) player->score(player->score() * 2.0);
    // The score is doubled above this check, so the reward counts even when the UI controller has
    // gone before the video answers.
    if (!self) return;
    self->ShowMainMenu(true);
    if (UIEndLeaderboard* board = UIEndLeaderboard::instance) {
      // Read after the doubling: a score of 150 shows as 300 once the video has finished, and
      // stays 150 otherwise.
      if (board->idleMoney) board->idleMoney->text = UIEndLeaderboard::IdleMoneyText(player ? player->score() : 0.0);
      board->PlayCollectAnimation();
    }
  });
}

}  // namespace game
