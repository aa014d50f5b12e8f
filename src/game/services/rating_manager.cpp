/*
 * Counts won rounds through the event manager and asks for the rating prompt on the second one,
 * unless the stored flag is already 1.
 */
#include "game/services/rating_manager.h"

#include "engine/storage/player_prefs.h"
#include "game/match/event_manager.h"
#include "game/services/ventry.h"

namespace game {

void RatingManager::Awake() {
  EventManager::ReceiveEvents(*this);
}

void RatingManager::OnDestroy() {
  EventManager::StopReceiveEvents(*this);
}

void RatingManager::OnLevelComplete() {
  if (engine::PlayerPrefs(world()).GetInt(kShownKey, 0) == 1) return;
  // Tested for equality, so a third win asks nothing.
  if (++loops == 2) ShowRatingRequest();
}

void RatingManager::ShowRatingRequest() {
  Ventry::Rating::TryShowRatingPopUp();
  engine::PlayerPrefs(world()).SetInt(kShownKey, 1);
}

}  // namespace game
