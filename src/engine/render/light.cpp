/*
 * Keeps enabled lights in a set shared by the whole process, so a world's light is found without
 * walking its objects. Enabling adds the light, and both disabling and destruction remove it
 * through the same slot.
 */
#include "engine/render/light.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {

void Light::Reflect(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("intensity", intensity);
  v.Field("ambientColor", ambientColor);
  v.Field("ambientIntensity", ambientIntensity);
}

void Light::OnEnable() {
  EnabledSet<Light>::Of().Add(this, slot_);
}
void Light::OnDisable() {
  EnabledSet<Light>::Of().Remove(slot_);
}
Light::~Light() {
  EnabledSet<Light>::Of().Remove(slot_);
}

glm::vec3 Light::direction() const {
  return transform().forward();
}

Light* Light::Find(const World& world) {
  for (Light* light : EnabledSet<Light>::Of().items()) {
    // The set mixes lights of all worlds, hence the comparison by address.
    if (&light->world() == &world) return light;
  }
  return nullptr;
}

}  // namespace engine
