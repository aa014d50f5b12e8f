#pragma once
// Transform: an object's placement. Local values are the truth; world values are derived
// through the parent chain and cached until something above or here changes.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class SceneObject;
class TransformChangeList;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return owner_; }  ///< the object this transform places
  Transform* parent() const;                           ///< the parent's transform, or nullptr at a root

  // Local placement, relative to the parent.
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& position);
  void SetLocalRotation(const glm::quat& rotation);
  void SetLocalScale(const glm::vec3& scale);
  glm::vec3 localEulerAngles() const;                  ///< degrees
  void SetLocalEulerAngles(const glm::vec3& degrees);  ///< degrees, applied Z then X then Y

  // World placement.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;  ///< world scale, ignoring skew
  void SetPosition(const glm::vec3& position);
  void SetRotation(const glm::quat& rotation);
  glm::vec3 eulerAngles() const;  ///< world rotation in degrees
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  // Directions of the world rotation: forward is +Z, right is +X, up is +Y.
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;  ///< rotation only
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  void Translate(const glm::vec3& delta, bool worldSpace = false);
  void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  /// Grows each time this transform's world placement changes (itself or an ancestor); systems
  /// that mirror placements (physics, rendering) compare it with the value they last saw.
  std::uint64_t changeStamp() const { return stamp_; }

 private:
  friend class SceneObject;
  friend class World;
  friend class TransformChangeList;
  void MarkDirty();  // this and every descendant
  void Refresh() const;

  SceneObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool dirty_ = true;
  bool listed_ = false;         // in changeList_ since its last Clear
  std::uint32_t listSlot_ = 0;  // its index there while listed
  std::uint32_t watchers_ = 0;
  TransformChangeList* changeList_ = nullptr;
  std::uint64_t stamp_ = 0;
};

/// The watched transforms whose world placement changed (themselves or an ancestor) since the
/// last Clear, each once: a system that mirrors placements walks this instead of every transform.
/// A transform belongs to at most one list; its owner unwatches every transform before the list goes.
class TransformChangeList {
 public:
  TransformChangeList() = default;
  TransformChangeList(const TransformChangeList&) = delete;
  TransformChangeList& operator=(const TransformChangeList&) = delete;

  /// Starts listing `transform` (counted: every Watch needs its Unwatch).
  void Watch(Transform& transform);
  /// Ends one Watch; the last one takes the transform off the list.
  void Unwatch(Transform& transform);
  /// The changed transforms in the order they changed; may grow while walked. An entry is null
  /// when its transform was unwatched or freed after it changed.
  const std::vector<Transform*>& changed() const { return changed_; }
  /// Empties the list; the next change lists a transform again.
  void Clear();

 private:
  friend class Transform;
  void Drop(Transform& transform);

  std::vector<Transform*> changed_;
};

/// Euler angles in degrees (applied Z, then X, then Y) to a rotation, and back.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);

}  // namespace engine
