#pragma once
// AnimCallbacks: lets the events of an object's animation clips switch another object on or
// off or destroy it ("DisableObject", "EnableObject", "DestroyObject").

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class AnimCallbacks : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> referenceObject;  ///< the object the events act on

  void DisableObject();
  void EnableObject();
  void DestroyObject();

  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::SceneObject* Target(const char* operation);
  bool reportedMissing_ = false;
};

}  // namespace game
