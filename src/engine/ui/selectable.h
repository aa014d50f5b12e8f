#pragma once
// Selectable: the common part of the controls (Button, Toggle, Slider): whether it takes input
// and the tint it gives its target graphic in each state (normal, highlighted when the held
// pointer is over it, pressed, disabled). A control under a CanvasGroup that is not
// interactable behaves as not interactable.

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Graphic;

/// The tints of a control's states.
struct ColorBlock {
  glm::vec4 normalColor{1.0f};                            ///< idle
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};  ///< the held pointer is over it
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};      ///< pressed, the pointer on it
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};     ///< not interactable

  void Reflect(FieldVisitor& v);  ///< the four colours as scene fields
};

/// How a control shows its state.
enum class SelectionTransition {
  None = 0,       ///< it does not
  ColorTint = 1,  ///< tints the target graphic with the state's colour
};

class Selectable : public Behaviour, public PointerHandler {
 public:
  /// A control's state, as its tint shows it.
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;  ///< false: ignores the pointer, shows disabled
  SelectionTransition transition = SelectionTransition::ColorTint;  ///< how the state shows
  Ref<Graphic> targetGraphic;  ///< tinted (Button, Toggle default: the graphic on this object)
  ColorBlock colors;           ///< the state tints

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

  /// Interactable, enabled and not held back by a canvas group.
  bool IsInteractable() const;
  State state() const;  ///< the state its tint shows now
  /// Sets the target's tint for the current state now.
  void ApplyTint();

  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  /// False for controls whose own graphic is not the part to tint (a slider's track).
  bool defaultsToOwnGraphic_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
