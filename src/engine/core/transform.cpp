/*
 * Stores a local position, rotation and scale and works out the world matrix and rotation only
 * when they are read. Local setters end in MarkDirty, which flags the whole subtree; the next
 * world read passes through Refresh, which brings the parents up to date first. World-space
 * setters convert their value into the parent's space and then use the local setters. A change
 * list gathers the watched transforms that were marked since it was last cleared.
 */
#include "engine/core/transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/scene_object.h"

namespace engine {
namespace {
// One counter serves all transforms, so a later change has a larger stamp whichever transform it
// hit. The first stamp is 1.
std::uint64_t NextStamp() {
  static std::uint64_t counter = 0;
  return ++counter;
}
}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // Z first, then X, then Y: q = qY * qX * qZ.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Extracts in the same Y, X, Z order that QuatFromEuler composes, and shifts negative angles up a
// turn: -90 becomes 270. X is extracted within -90..90 before that shift, so a pitch set to 100
// comes back as a different triple for the same rotation.
glm::vec3 EulerFromQuat(const glm::quat& rotation) {
  const glm::mat4 m = glm::mat4_cast(glm::normalize(rotation));
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(m, y, x, z);
  glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    if (degrees[i] < 0.0f) degrees[i] += 360.0f;
  }
  return degrees;
}

Transform::~Transform() {
  if (changeList_) changeList_->Drop(*this);
}

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  localRotation_ = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  localScale_ = scale;
  MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const {
  return EulerFromQuat(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(QuatFromEuler(degrees));
}

// Does not stop at a transform that is already dirty: it still needs a new stamp, and it may have
// to be listed again after a Clear.
void Transform::MarkDirty() {
  dirty_ = true;
  stamp_ = NextStamp();
  if (changeList_ && !listed_) {
    listed_ = true;
    // The slot lets Drop find the entry without a search; listed_ keeps a transform from being
    // entered twice.
    listSlot_ = static_cast<std::uint32_t>(changeList_->changed_.size());
    changeList_->changed_.push_back(this);
  }
  for (SceneObject* child : owner_.children()) child->transform().MarkDirty();
}

void Transform::Refresh() const {
  // A clean flag is trusted without looking at the ancestors, which holds because MarkDirty
  // reaches every descendant.
  if (!dirty_) return;
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  if (const Transform* p = parent()) {
    world_ = p->localToWorldMatrix() * local;
    // Rotation is combined from quaternions, not taken from the matrix, where scale is mixed in.
    // Normalizing keeps rounding errors from building up along the chain.
    worldRotation_ = glm::normalize(p->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
  Refresh();
  return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
  return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
  Refresh();
  return worldRotation_;
}

// Multiplies scales axis by axis and ignores the rotations between levels. Under a parent scaled
// (2, 1, 1), a child turned 90 degrees about Z still reports 2 on x, though its x axis lies along
// the parent's y.
glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& position) {
  if (const Transform* p = parent()) {
    SetLocalPosition(glm::vec3(p->worldToLocalMatrix() * glm::vec4(position, 1.0f)));
  } else {
    SetLocalPosition(position);
  }
}

void Transform::SetRotation(const glm::quat& rotation) {
  if (const Transform* p = parent()) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(glm::inverse(p->rotation()) * rotation);
  } else {
    SetLocalRotation(rotation);
  }
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::eulerAngles() const {
  return EulerFromQuat(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Uses the rotation alone, so the length is kept; TransformPoint also applies scale and position.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
  return rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
  const glm::quat turn = QuatFromEuler(eulerDegrees);
  // A turn multiplied on the left acts about the world axes, one on the right about the object's
  // own.
  if (worldSpace) {
    SetRotation(turn * rotation());
  } else {
    SetLocalRotation(localRotation_ * turn);
  }
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 direction = target - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays.
  if (glm::dot(direction, direction) < 1e-12f) return;
  // quatLookAtLH looks down +Z, the forward of our transforms.
  glm::vec3 up = worldUp;
  // Looking straight up with a world up of (0, 1, 0) makes the cross product vanish; Z then stands
  // in as the up vector.
  if (glm::length(glm::cross(glm::normalize(direction), up)) < 1e-6f) up = glm::vec3(0, 0, 1);
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), up));
}

void TransformChangeList::Watch(Transform& transform) {
  // Watches are counted, so each needs its own Unwatch before the transform leaves the list.
  if (transform.changeList_ == this) {
    ++transform.watchers_;
    return;
  }
  if (transform.changeList_) return;  // already another system's
  transform.changeList_ = this;
  transform.watchers_ = 1;
}

void TransformChangeList::Unwatch(Transform& transform) {
  if (transform.changeList_ != this || transform.watchers_ == 0) return;
  if (--transform.watchers_ == 0) Drop(transform);
}

void TransformChangeList::Clear() {
  for (Transform* t : changed_) {
    if (t) t->listed_ = false;
  }
  changed_.clear();
}

void TransformChangeList::Drop(Transform& transform) {
  // The slot is emptied, not erased, so the slots stored in other transforms stay right. Readers
  // of the list must skip null entries.
  if (transform.listed_) changed_[transform.listSlot_] = nullptr;
  transform.changeList_ = nullptr;
  transform.listed_ = false;
  transform.watchers_ = 0;
}

}  // namespace engine
