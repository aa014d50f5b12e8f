#pragma once
// Slider: a value between minValue and maxValue (whole numbers when asked), shown by a fill rect
// that grows along the slider and an optional handle. Interactable sliders follow the held
// pointer; a slider that is not interactable only shows its value (the HUD's battery gauge).
// Each change of value runs onValueChanged: the scene-wired operations, then the listeners.

#include <functional>

#include "engine/core/actions.h"
#include "engine/ui/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

/// Which way the value grows.
enum class SliderDirection {
  LeftToRight = 0,  ///< grows to the right
  RightToLeft = 1,  ///< grows to the left
  BottomToTop = 2,  ///< grows upwards
  TopToBottom = 3,  ///< grows downwards
};

class Slider : public Selectable {
 public:
  float minValue = 0.0f;                                     ///< the value at the start of the slider
  float maxValue = 1.0f;                                     ///< the value at its end
  bool wholeNumbers = false;                                 ///< values snap to whole numbers
  SliderDirection direction = SliderDirection::LeftToRight;  ///< which way the value grows
  Ref<RectTransform>
      fillRect;  ///< anchored from the start to the value (a filled Image gets its fillAmount instead)
  Ref<RectTransform> handleRect;  ///< anchored at the value (optional)
  ActionList onValueChanged;      ///< scene-wired operations run on each change

  /// A slider tints only the graphic it is given (usually its handle), never its track.
  Slider() { defaultsToOwnGraphic_ = false; }
  void Reflect(FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

  /// The value, kept in [minValue, maxValue] and whole when wholeNumbers is set.
  float value() const { return Constrain(value_); }
  /// Sets the value (constrained); a change updates the fill and notifies.
  void SetValue(float value);
  /// Sets the value and shows it, without notifying.
  void SetValueWithoutNotify(float value);
  /// The value as 0..1 along the slider.
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);  ///< SetValue with 0..1 along the slider
  /// Adds a code listener that gets each new value; returns its id.
  int AddListener(std::function<void(float)> listener) { return listeners_.Add(std::move(listener)); }
  bool RemoveListener(int id) { return listeners_.Remove(id); }  ///< false when the id is unknown
  void RemoveAllListeners() { listeners_.Clear(); }              ///< the scene's actions stay
  /// Moves the fill and handle rects to the current value.
  void UpdateVisuals();

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

 private:
  float Constrain(float v) const;
  void FollowPointer(glm::vec2 screenPoint);
  bool horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  }
  bool reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  }

  float value_ = 0.0f;
  ListenerList<float> listeners_;
};

}  // namespace engine
