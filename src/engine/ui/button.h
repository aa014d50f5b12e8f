#pragma once
// Button: a control that runs its click list when clicked (pressed and released on it):
// first the scene-wired actions of onClick, then the listeners code added, in order.

#include <functional>

#include "engine/core/actions.h"
#include "engine/ui/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  ActionList onClick;  ///< scene-wired operations run on each click

  void Reflect(FieldVisitor& v) override;

  /// Adds a code listener to the click; returns its id for RemoveListener.
  int AddListener(std::function<void()> listener) { return listeners_.Add(std::move(listener)); }
  /// Removes a code listener; false when the id is unknown.
  bool RemoveListener(int id) { return listeners_.Remove(id); }
  /// Removes every code listener (the scene's actions stay).
  void RemoveAllListeners() { listeners_.Clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }  ///< code listeners now

  /// A click: runs the actions and listeners when the button is interactable; false otherwise.
  bool Press();
  void OnPointerClick(const PointerEvent& event) override;

 private:
  ListenerList<> listeners_;
};

}  // namespace engine
