#pragma once
// VentryEvent: a list of parameterless listeners, the services layer's notifications
// (Ventry::GameSettings::onGameSettingsUpdated).

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace game {

class VentryEvent {
 public:
  using Listener = std::function<void()>;
  using Id = std::uint64_t;

  /// Adds a listener; the returned id removes it again.
  Id Add(Listener listener);
  /// Removes the listener with this id; an unknown id is no error.
  void Remove(Id id);
  void Clear();
  std::size_t size() const { return listeners_.size(); }
  /// Calls every listener in the order they were added. A listener may remove itself or others
  /// while it runs (a removed one is not called) or add another (it runs from the next time on).
  void Invoke() const;

 private:
  std::vector<std::pair<Id, Listener>> listeners_;
  Id nextId_ = 1;
};

}  // namespace game
