#pragma once
// PreserveAnimatorOnDisable: carries an animation controller's parameter values across a
// deactivation, which would otherwise reset them. An animation event or a scene action calls
// OnAnimDisable just before the object is switched off; the values come back when it is
// enabled again.

#include <string>
#include <variant>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"

namespace game {

class PreserveAnimatorOnDisable : public engine::Behaviour {
 public:
  /// One saved parameter.
  struct AnimParam {
    engine::AnimatorParameterType type = engine::AnimatorParameterType::Float;  ///< its kind
    std::string paramName;                                                      ///< its name
    std::variant<std::monostate, float, int, bool> data;  ///< its value; none for a trigger

    /// The saved value, as the kind stores it.
    const std::variant<std::monostate, float, int, bool>& getData() const { return data; }
  };

  engine::Ref<engine::Animator> anim;  ///< the controller on the same object, fetched at creation
  std::vector<AnimParam> parms;        ///< saved parameters, in the controller's order

  /// Saves every parameter (appending: a second save before a restore stores them twice).
  void OnAnimDisable();

  void Awake() override;
  void OnEnable() override;  ///< restores what was saved, then forgets it
  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
