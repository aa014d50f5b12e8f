#pragma once
// EventManager: the game event bus. A process-wide ordered list of receivers, and a broadcast
// that delivers one of the four round events, named by its string, to each in registration order.
//
// A broadcast started inside a handler runs to its end before the outer one goes on, so
// receivers registered after the sender of a nested event hear it before the outer one.

#include <string_view>
#include <vector>

#include "game/match/i_game_event_receiver.h"

namespace game {

class EventManager {
 public:
  /// Appends the receiver; a receiver registered twice hears every event twice.
  static void ReceiveEvents(IGameEventReceiver& receiver);
  /// Removes the first registration of the receiver; nothing when it has none.
  static void StopReceiveEvents(IGameEventReceiver& receiver);
  /// Broadcasts "OnLevelBegin", "OnLevelProgress", "OnLevelComplete" or "OnLevelFail" (exact
  /// case) to every receiver of the live list. Any other name is a programming error: one log
  /// line, no receiver hears it, and false goes back to the sender.
  static bool Event(std::string_view eventName);

  /// The registered receivers in order.
  static const std::vector<IGameEventReceiver*>& receivers();

 private:
  friend class IGameEventReceiver;
  /// Removes every registration of a receiver that is being destroyed.
  static void Forget(IGameEventReceiver& receiver);
  static void RemoveAt(std::size_t index);
};

}  // namespace game
