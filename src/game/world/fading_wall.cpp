/*
 * Tests on a timer whether the wall hides the player and eases the opacity of its renderers toward
 * `minAlpha` or back to 1 on each update. Start gathers the renderers that the shader and alpha
 * setters write to, so a fade before it changes no material. `fading` picks the direction and
 * `alpha` holds the progress: fading out restarts from 1, while fading in continues from the
 * current value.
 */
#include "game/world/fading_wall.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/game_setup.h"
#include "game/players/player.h"
#include "game/world/breakable_pickup.h"

namespace game {

void FadingWall::Reflect(engine::FieldVisitor& v) {
  v.Field("fadeSpeed", fadeSpeed);
  v.Field("normalShader", normalShader);
  v.Field("fadeShader", fadeShader);
  v.Field("fullWall", fullWall);
  v.Field("minAlpha", minAlpha);
  v.Field("alpha", alpha);
  v.Field("fading", fading);
  v.Action("AutoFillHouse", [this] { AutoFillHouse(); });
}

void FadingWall::AutoFillHouse() {
  if (auto* breakable = sceneObject().GetComponent<BreakablePickup>()) fullWall = breakable->fullWall;
}

void FadingWall::Start() {
  fullMats.clear();
  if (!fullWall) return;
  std::vector<engine::MeshRenderer*> renderers;
  fullWall->GetComponentsInChildren(renderers);
  for (engine::MeshRenderer* renderer : renderers) {
    // Renderers disabled at this moment are left out for good; enabling one later does not make it
    // fade.
    if (renderer->enabled()) fullMats.emplace_back(renderer);
  }
}

void FadingWall::Fade() {
  fading = true;
  alpha = 1.0f;
  SetShaderOfAll(fadeShader);
  SetAlphaOfAll(1.0f);
}

void FadingWall::UnFade(bool instant) {
  // While `alpha` is below 1, clearing the flag is enough: Update raises it again and restores the
  // normal shader at the end.
  fading = false;
  if (instant) SetShaderOfAll(normalShader);
}

bool FadingWall::HidesPlayer() const {
  const Player* player = Player::instance;
  const engine::Camera* camera = engine::Camera::main(world());
  auto* physics = world().GetSystem<engine::PhysicsWorld>();
  if (!player || !camera || !physics || !fullWall) return false;
  const glm::vec3 from = player->transform().position();
  const glm::vec3 back = -camera->transform().forward();
  const engine::LayerMask walls = engine::Layers::Bit(layers::kWall);
  engine::RaycastHit hit;
  // The hit must be the `fullWall` object itself; a hit on one of its children or on another wall
  // does not count.
  if (physics->Raycast(from, back, hit, kRayLength, walls) && hit.sceneObject == fullWall.Get()) return true;
  glm::vec3 toCamera = camera->transform().position() - from;
  toCamera.y = 0.0f;
  // A camera straight above the player leaves no horizontal direction to normalise.
  if (glm::length(toCamera) < 1e-6f) return false;
  const glm::vec3 start = from + glm::normalize(toCamera) * kSecondRayOffset;
  return physics->Raycast(start, back, hit, kRayLength, walls) && hit.sceneObject == fullWall.Get();
}

void FadingWall::Update() {
  const double now = world().time().time();
  if (now - lastRayCast > kViewTestSeconds) {
    lastRayCast = now;
    const bool inTheWay = HidesPlayer();
    if (inTheWay && !fading) {
      Fade();
    } else if (!inTheWay && fading) {
      fading = false;
    }
  }
  // At speed 10 a 0.016 s frame gives 0.16, taking alpha from 1 to 0.92 when `minAlpha` is 0.5. A
  // 0.2 s frame would give 2; the clamp makes it land on the target instead of overshooting.
  const float factor = std::clamp(static_cast<float>(world().time().deltaTime()) * fadeSpeed, 0.0f, 1.0f);
  if (fading) {
    if (alpha > minAlpha) {
      alpha = std::max(minAlpha, alpha + (minAlpha - alpha) * factor);
      SetAlphaOfAll(alpha);
    }
    return;
  }
  if (alpha < 1.0f) {
    alpha += (1.0f - alpha) * factor;
    if (1.0f - alpha < 1e-3f) alpha = 1.0f;  // a blend only nears 1; close enough is opaque
    SetAlphaOfAll(alpha);
    if (alpha >= 1.0f) SetShaderOfAll(normalShader);
  }
}

void FadingWall::SetAlphaOfAll(float a) {
  for (const engine::Ref<engine::MeshRenderer>& renderer : fullMats) {
    if (renderer) renderer->material().SetAlpha(a);
  }
}

void FadingWall::SetShaderOfAll(const std::string& shader) {
  for (const engine::Ref<engine::MeshRenderer>& renderer : fullMats) {
    if (renderer) renderer->material().SetShader(shader);
  }
}

}  // namespace game
