/*
 * Sets the world height first, then centres the shadow on its parent in local x and z.
 */
#include "game/players/shadow.h"

#include "engine/core/scene_object.h"

namespace game {

void Shadow::LateUpdate() {
  engine::Transform& t = transform();
  const glm::vec3 p = t.position();
  t.SetPosition(glm::vec3(p.x, height, p.z));
  t.SetLocalPosition(glm::vec3(0.0f, t.localPosition().y, 0.0f));
}

}  // namespace game
