/*
 * Copies the animator's parameters into a list of tagged values and writes them back on the next
 * enable. OnAnimDisable fills parms and OnEnable reads and empties it, so the save has to run
 * before the object is switched off. On restore the alternative held by the variant picks the
 * setter; the saved type is not consulted.
 */
#include "game/anim/preserve_animator_on_disable.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

using Kind = engine::AnimatorParameterType;

void PreserveAnimatorOnDisable::Awake() {
  anim = sceneObject().GetComponent<engine::Animator>();
}

void PreserveAnimatorOnDisable::OnAnimDisable() {
  engine::Animator* animator = anim.Get();
  const std::size_t count = animator ? animator->parameters().size() : 0;
  engine::log::Info("PreserveAnimatorOnDisable: saving {} parameters", count);
  if (!animator) return;
  for (const engine::AnimatorParameter& parameter : animator->parameters()) {
    // The value starts as monostate; a trigger leaves it so, and none of the setters in OnEnable
    // then matches.
    AnimParam saved{parameter.type, parameter.name, {}};
    switch (parameter.type) {
      case Kind::Float:
        saved.data = animator->GetFloat(parameter.name);
        break;
      case Kind::Int:
        saved.data = animator->GetInteger(parameter.name);
        break;
      case Kind::Bool:
        saved.data = animator->GetBool(parameter.name);
        break;
      case Kind::Trigger:
        break;  // a trigger has no value worth keeping
    }
    parms.push_back(std::move(saved));
  }
}

void PreserveAnimatorOnDisable::OnEnable() {
  engine::log::Info("PreserveAnimatorOnDisable: restoring the animator state");
  engine::Animator* animator = anim.Get();
  if (animator) {
    for (const AnimParam& saved : parms) {
      // A variant holds one alternative, so at most one of these three tests succeeds per entry.
      if (const auto* f = std::get_if<float>(&saved.data)) animator->SetFloat(saved.paramName, *f);
      if (const auto* i = std::get_if<int>(&saved.data)) animator->SetInteger(saved.paramName, *i);
      if (const auto* b = std::get_if<bool>(&saved.data)) animator->SetBool(saved.paramName, *b);
    }
  }
  // Emptied even when the animator is gone, so old values cannot leak into a later enable.
  parms.clear();
}

void PreserveAnimatorOnDisable::Reflect(engine::FieldVisitor& v) {
  v.Field("anim", anim);
  v.Action("OnAnimDisable", [this] { OnAnimDisable(); });
}

}  // namespace game
