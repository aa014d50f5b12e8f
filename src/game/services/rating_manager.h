#pragma once
// RatingManager: asks the services layer for the store-rating prompt on the second won round
// of an app run, at most once per installation ("shownRatingRequest").

#include "engine/core/component.h"
#include "game/match/i_game_event_receiver.h"

namespace game {

class RatingManager final : public engine::Behaviour, public IGameEventReceiver {
 public:
  static constexpr const char* kShownKey = "shownRatingRequest";

  int loops = 0;  ///< won rounds counted since this component was created (not stored)

  /// Asks for the prompt and remembers that it was asked for, shown or not.
  void ShowRatingRequest();

  void Awake() override;
  void OnDestroy() override;

  void OnLevelBegin() override {}
  void OnLevelProgress() override {}
  void OnLevelComplete() override;
  void OnLevelFail() override {}
};

}  // namespace game
