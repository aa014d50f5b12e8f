#include "game/services/ventry_event.h"

#include <algorithm>

namespace game {

VentryEvent::Id VentryEvent::Add(Listener listener) {
  const Id id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void VentryEvent::Remove(Id id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void VentryEvent::Clear() {
  listeners_.clear();
}

void VentryEvent::Invoke() const {
  const auto snapshot = listeners_;
  for (const auto& [id, listener] : snapshot) {
    // One listener may remove a later one; that one must not hear this notification.
    const bool stillListening = std::any_of(listeners_.begin(), listeners_.end(),
                                            [id = id](const auto& entry) { return entry.first == id; });
    if (stillListening && listener) listener();
  }
}

}  // namespace game
