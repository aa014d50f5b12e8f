#pragma once
// Toggle: an on/off switch. A click flips it; every change of value runs onValueChanged: the
// scene-wired operations by name, then the code listeners with the new value. Its "on" graphic
// shows while on, its "off" graphic while off.

#include <functional>

#include "engine/core/actions.h"
#include "engine/ui/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable {
 public:
  bool isOn = true;           ///< the value (set it through SetIsOn to notify)
  Ref<Graphic> graphic;       ///< shown while on (the check mark)
  Ref<Graphic> offGraphic;    ///< shown while off (optional)
  ActionList onValueChanged;  ///< scene-wired operations run on each change

  void Reflect(FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

  /// Sets the value; a change shows the graphics and notifies.
  void SetIsOn(bool value);
  /// Sets the value and shows it, without notifying (loading saved settings).
  void SetIsOnWithoutNotify(bool value);
  /// Adds a code listener that gets each new value; returns its id.
  int AddListener(std::function<void(bool)> listener) { return listeners_.Add(std::move(listener)); }
  bool RemoveListener(int id) { return listeners_.Remove(id); }  ///< false when the id is unknown
  void RemoveAllListeners() { listeners_.Clear(); }              ///< the scene's actions stay

  void OnPointerClick(const PointerEvent& event) override;

 private:
  void ShowGraphics();
  ListenerList<bool> listeners_;
};

}  // namespace engine
