/*
 * Turns a camera's transform and lens fields into matrices, and maps points between world,
 * viewport and screen. Projection goes through viewProjectionMatrix, while the way back skips
 * matrix inversion and builds a direction from the field of view and aspect. Both directions
 * measure depth along the forward axis, so a projected point's z can be fed straight back in.
 * Enabled cameras register in a process-wide set, from which AllCameras and main pick those of one
 * world.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"

namespace engine {
void Camera::Reflect(FieldVisitor& v) {
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("backgroundColor", backgroundColor);
  v.Field("clearFlags", clearFlags);
  v.Field("depth", depth);
  v.Field("cullingMask", cullingMask);
  v.Field("imageEffects", imageEffects);
}

void Camera::OnEnable() {
  // A fresh number is taken on each enable, so a camera switched off and on again draws after
  // others of equal depth.
  order_ = NextEnableOrder();
  EnabledSet<Camera>::Of().Add(this, slot_);
}
void Camera::OnDisable() {
  EnabledSet<Camera>::Of().Remove(slot_);
}
Camera::~Camera() {
  // Keeps the set from holding a dangling pointer if the camera is still registered; after
  // OnDisable the slot is empty and this does nothing.
  EnabledSet<Camera>::Of().Remove(slot_);
}

std::vector<Camera*> Camera::AllCameras(const World& world) {
  std::vector<Camera*> cameras;
  for (Camera* camera : EnabledSet<Camera>::Of().items()) {
    if (&camera->world() == &world) cameras.push_back(camera);
  }
  // The order number settles equal depths, which makes the result independent of the set's order,
  // since removals shuffle it.
  std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->order_ < b->order_;
  });
  return cameras;
}

Camera* Camera::main(const World& world) {
  // The list is already in drawing order, so the first match has the lowest depth. Each call
  // collects and sorts the cameras anew, so keep the result when it is needed repeatedly.
  for (Camera* camera : AllCameras(world)) {
    if (camera->sceneObject().CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

int Camera::pixelWidth() const {
  return targetTexture ? targetTexture->width() : Screen::width();
}
int Camera::pixelHeight() const {
  return targetTexture ? targetTexture->height() : Screen::height();
}
glm::vec2 Camera::pixelSize() const {
  return {static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
}
float Camera::aspect() const {
  return pixelSize().x / pixelSize().y;
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  const glm::vec3 eye = t.position();
  const glm::vec3 r = t.right();
  const glm::vec3 u = t.up();
  const glm::vec3 f = t.forward();
  // Rows right, up and -forward: view space looks down -Z as GL projections expect. The world's
  // axes (+Z forward, +X right) make this a mirror, which is why the renderer's front faces wind
  // clockwise on screen.
  glm::mat4 view(1.0f);
  // glm indexes column first, so view[i][0] walks along the top row.
  for (int i = 0; i < 3; ++i) {
    view[i][0] = r[i];
    view[i][1] = u[i];
    view[i][2] = -f[i];
  }
  // Moves the eye to the origin. With unrotated axes and the eye at (0, 0, -10), the world origin
  // gets view z = -10, that is 10 units ahead.
  view[3][0] = -glm::dot(r, eye);
  view[3][1] = -glm::dot(u, eye);
  view[3][2] = glm::dot(f, eye);
  return view;
}

glm::mat4 Camera::projectionMatrix() const {
  // The limits keep the projection finite for odd field values: a near plane of 0 becomes 0.0001,
  // and near 1 with far 0.5 gives far 1.001.
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
  return glm::perspective(glm::radians(fov), aspect(), nearPlane, farPlane);
}

glm::mat4 Camera::viewProjectionMatrix() const {
  return projectionMatrix() * viewMatrix();
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1.0f);
  // A point in the camera's own plane has w = 0, and the tiny substitute avoids dividing by it.
  // Behind the camera w is negative, which mirrors x and y, so callers should check that the
  // returned z is positive before using them.
  const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  const float distance = glm::dot(world - transform().position(), transform().forward());
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, distance};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  return {viewport.x * pixelSize().x, viewport.y * pixelSize().y, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  return {screen.x / pixelSize().x, screen.y / pixelSize().y, screen.z};
}

glm::vec3 Camera::DirectionThrough(const glm::vec2& viewport) const {
  // Uses the same clamp as projectionMatrix, so that unprojecting agrees with projecting. At 90
  // degrees and aspect 2, viewport (1, 0.5) gives right * 2 + forward.
  const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
  const float x = (viewport.x * 2.0f - 1.0f) * tanHalf * aspect();
  const float y = (viewport.y * 2.0f - 1.0f) * tanHalf;
  const Transform& t = transform();
  return t.right() * x + t.up() * y + t.forward();
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const glm::vec3 viewport = ScreenToViewportPoint(screen);
  // The direction advances exactly 1 along forward, so scaling by z lands at that depth rather
  // than at that distance along the ray. Normalising it first would pull points near the screen
  // edges too close.
  return transform().position() + DirectionThrough({viewport.x, viewport.y}) * screen.z;
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  const glm::vec3 through = DirectionThrough(viewport);
  // The unnormalised vector places the origin on the near plane, and only the ray's direction is
  // made unit length.
  return Ray{transform().position() + through * nearClipPlane, glm::normalize(through)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  return ViewportPointToRay(screen / pixelSize());
}

}  // namespace engine
