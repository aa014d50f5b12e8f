/*
 * Turns an event name into a member-function pointer and calls it on the receivers in list order.
 * Each broadcast in progress publishes its index through WalkScope, and RemoveAt, which both
 * removal paths go through, corrects those indexes. Handlers may therefore register, unregister or
 * broadcast again in the middle of a walk. The lists are shared statics without a lock, so calls
 * must come from one thread.
 */
#include "game/match/event_manager.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/log.h"

namespace game {

namespace {

std::vector<IGameEventReceiver*>& Receivers() {
  static std::vector<IGameEventReceiver*> receivers;
  return receivers;
}

// The position of each broadcast in progress (innermost last). A receiver removed during a
// broadcast, for example a player destroyed by a handler, shifts these so that no receiver is
// skipped and none is called after it is gone.
std::vector<std::ptrdiff_t*>& Walks() {
  static std::vector<std::ptrdiff_t*> walks;
  return walks;
}

using Handler = void (IGameEventReceiver::*)();

Handler HandlerFor(std::string_view eventName) {
  if (eventName == kOnLevelBegin) return &IGameEventReceiver::OnLevelBegin;
  if (eventName == kOnLevelProgress) return &IGameEventReceiver::OnLevelProgress;
  if (eventName == kOnLevelComplete) return &IGameEventReceiver::OnLevelComplete;
  if (eventName == kOnLevelFail) return &IGameEventReceiver::OnLevelFail;
  return nullptr;
}

struct WalkScope {
  explicit WalkScope(std::ptrdiff_t& position) { Walks().push_back(&position); }
  ~WalkScope() { Walks().pop_back(); }
  WalkScope(const WalkScope&) = delete;
  WalkScope& operator=(const WalkScope&) = delete;
};

}  // namespace

void EventManager::ReceiveEvents(IGameEventReceiver& receiver) {
  Receivers().push_back(&receiver);
}

void EventManager::StopReceiveEvents(IGameEventReceiver& receiver) {
  auto& list = Receivers();
  const auto found = std::find(list.begin(), list.end(), &receiver);
  if (found != list.end()) RemoveAt(static_cast<std::size_t>(found - list.begin()));
}

void EventManager::Forget(IGameEventReceiver& receiver) {
  auto& list = Receivers();
  // Walks from the back, so an erase does not shift the entries still to be checked.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i] == &receiver) RemoveAt(i);
  }
}

void EventManager::RemoveAt(std::size_t index) {
  auto& list = Receivers();
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  for (std::ptrdiff_t* position : Walks()) {
    // With a walk at 2, removing index 0 or 2 moves it to 1, and the loop's increment then lands
    // on the old entry 3. Removing index 3 leaves it at 2. A receiver at 0 removing itself gives
    // -1, hence the signed type.
    if (static_cast<std::ptrdiff_t>(index) <= *position) --*position;
  }
}

bool EventManager::Event(std::string_view eventName) {
  const Handler handler = HandlerFor(eventName);
  if (!handler) {
    engine::log::Error(
        "Game event \"{}\" is unknown (receivers take OnLevelBegin, OnLevelProgress, "
        "OnLevelComplete, OnLevelFail); nobody receives it",
        eventName);
    return false;
  }
  engine::log::Info("Game event \"{}\"", eventName);
  std::ptrdiff_t position = 0;
  WalkScope scope(position);
  // The size is read again on each pass, so a receiver added by a handler still hears this event.
  for (; position < static_cast<std::ptrdiff_t>(Receivers().size()); ++position) {
    IGameEventReceiver* receiver = Receivers()[static_cast<std::size_t>(position)];
    (receiver->*handler)();
  }
  return true;
}

const std::vector<IGameEventReceiver*>& EventManager::receivers() {
  return Receivers();
}

}  // namespace game
