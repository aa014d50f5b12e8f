#pragma once
// DrawList: what one camera draws this frame, sorted into queues and grouped into instanced
// batches. Pure CPU work: the renderer uploads `instances()` once and issues one instanced
// draw per batch. Opaque renderers group by mesh and shader whatever their colour (the colour
// travels per instance); blended ones are ordered back to front and only neighbours merge.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <unordered_map>
#include <vector>

#include "engine/render/shader_kind.h"

namespace engine {

class Camera;
class Mesh;
class MeshRenderer;
class World;

/// Per-instance data as the GPU reads it.
struct InstanceData {
  glm::mat4 model{1.0f};  ///< the renderer's local-to-world matrix
  glm::vec4 color{1.0f};  ///< its material colour
};

/// One instanced draw: `count` instances from `first` in the instance array.
struct DrawBatch {
  const Mesh* mesh = nullptr;           ///< alive for the frame (its renderers hold it)
  ShaderKind shader = ShaderKind::Lit;  ///< the program it draws with
  std::uint32_t first = 0;              ///< first instance
  std::uint32_t count = 0;              ///< instances
};

class DrawList {
 public:
  /// Collects the enabled mesh renderers of the camera's world that the camera sees (layer
  /// mask and view frustum). With `batching` off every renderer is a batch of its own.
  void Build(const Camera& camera, bool batching);
  /// The same over a given set of renderers (those of other worlds are skipped).
  void Build(const std::vector<MeshRenderer*>& renderers, const Camera& camera, bool batching);

  const std::vector<DrawBatch>& opaque() const { return opaque_; }            ///< lit and unlit
  const std::vector<DrawBatch>& transparent() const { return transparent_; }  ///< back to front
  const std::vector<DrawBatch>& overlay() const { return overlay_; }          ///< "UI" meshes, no depth test
  const std::vector<InstanceData>& instances() const { return instances_; }
  std::size_t culledCount() const { return culled_; }  ///< renderers outside the frustum

 private:
  struct Key {
    std::uint64_t mesh;
    ShaderKind shader;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::uint64_t>()(k.mesh * 8 + static_cast<std::uint64_t>(k.shader));
    }
  };
  struct Group {
    const Mesh* mesh = nullptr;
    ShaderKind shader = ShaderKind::Lit;
    std::vector<InstanceData> items;
  };
  struct Blended {
    const Mesh* mesh;
    ShaderKind shader;
    InstanceData data;
    float depth;
  };
  void AddBlended(std::vector<Blended>& items, std::vector<DrawBatch>& out, bool batching);

  std::unordered_map<Key, std::size_t, KeyHash> groupIndex_;
  std::vector<Group> groups_;  // kept between frames so their storage is reused
  std::vector<Blended> blended_, overlayItems_;
  std::vector<DrawBatch> opaque_, transparent_, overlay_;
  std::vector<InstanceData> instances_;
  std::size_t culled_ = 0;
};

}  // namespace engine
