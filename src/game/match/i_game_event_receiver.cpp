/*
 * Drops a receiver from the event bus as its base part is destroyed.
 */
#include "game/match/i_game_event_receiver.h"

#include "game/match/event_manager.h"

namespace game {

IGameEventReceiver::~IGameEventReceiver() {
  EventManager::Forget(*this);
}

}  // namespace game
