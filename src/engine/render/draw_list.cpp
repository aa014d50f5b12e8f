/*
 * Turns mesh renderers into instanced batches for one camera. Build filters by world, layer, mesh
 * and shader, culls by bounding sphere, then sends each survivor to the overlay, blended or opaque
 * path. All three queues share one instance array, and each batch names a contiguous range of it,
 * so a batch's instances must be appended together. Opaque items are therefore gathered per group
 * first and copied out afterwards, while blended and overlay items go through AddBlended in their
 * final order.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/enabled_set.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

// The six planes of the view volume (Gribb and Hartmann), normalised, pointing inwards.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  // glm stores columns, so each row is collected across the four of them.
  const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
  const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
  const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
  const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
  // A visible point satisfies -w <= x <= w, and likewise for y and z; each plane is one of those
  // inequalities, such as w + x >= 0.
  std::array<glm::vec4, 6> planes{row3 + row0, row3 - row0, row3 + row1,
                                  row3 - row1, row3 + row2, row3 - row2};
  // Dividing by the normal's length makes the plane equation yield world-space distances, which
  // can then be compared with a radius.
  for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  return planes;
}

bool OutsideFrustum(const std::array<glm::vec4, 6>& planes, const glm::vec3& center, float radius) {
  for (const glm::vec4& p : planes) {
    // A sphere is rejected only when wholly behind one plane: with radius 2, a signed distance of
    // -3 is out and -1 stays. Near the volume's corners a sphere outside may still be kept, which
    // costs a draw but loses nothing visible.
    if (glm::dot(glm::vec3(p), center) + p.w < -radius) return true;
  }
  return false;
}

void WarnImageEffectOnMesh(const MeshRenderer& renderer) {
  // One warning for the whole process, since the same renderer would otherwise log every frame.
  static bool warned = false;
  if (warned) return;
  warned = true;
  log::Warn("MeshRenderer on '{}': an image-effect shader cannot draw a mesh; it is skipped",
            renderer.name());
}

}  // namespace

void DrawList::Build(const Camera& camera, bool batching) {
  Build(EnabledSet<MeshRenderer>::Of().items(), camera, batching);
}

void DrawList::Build(const std::vector<MeshRenderer*>& renderers, const Camera& camera, bool batching) {
  // Only the item lists are emptied. The groups stay in place, because groupIndex_ refers to them
  // by position.
  for (Group& g : groups_) g.items.clear();
  blended_.clear();
  overlayItems_.clear();
  opaque_.clear();
  transparent_.clear();
  overlay_.clear();
  instances_.clear();
  culled_ = 0;

  const World& world = camera.world();
  const auto planes = FrustumPlanes(camera.viewProjectionMatrix());
  const glm::vec3 eye = camera.transform().position();
  const glm::vec3 forward = camera.transform().forward();

  for (MeshRenderer* renderer : renderers) {
    if (&renderer->world() != &world || !camera.DrawsLayer(renderer->sceneObject().layer())) continue;
    const Mesh* mesh = renderer->mesh().get();
    if (mesh->indices().empty()) continue;
    const Material& material = renderer->material();
    const ShaderKind shader = material.shader();
    if (IsImageEffect(shader)) {
      WarnImageEffectOnMesh(*renderer);
      continue;
    }
    const glm::mat4& model = renderer->transform().localToWorldMatrix();
    const glm::vec3 center = glm::vec3(model * glm::vec4(mesh->bounds().center(), 1.0f));
    // The longest axis bounds the sphere under uneven scaling: scale (1, 3, 2) with radius 0.5
    // tests against 1.5.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    if (OutsideFrustum(planes, center, mesh->boundingRadius() * scale)) {
      ++culled_;
      continue;
    }
    const InstanceData data{model, material.color()};
    if (shader == ShaderKind::UI) {
      overlayItems_.push_back({mesh, shader, data, 0.0f});
    } else if (IsBlended(shader)) {
      // Depth is measured along the view axis from the bounds' centre, so a large surface sorts as
      // a single point.
      blended_.push_back({mesh, shader, data, glm::dot(center - eye, forward)});
    } else if (batching) {
      const Key key{mesh->id(), shader};
      // The size is the position a new group is about to take. For a known key try_emplace leaves
      // the stored position alone and returns it.
      auto [it, added] = groupIndex_.try_emplace(key, groups_.size());
      if (added) groups_.push_back(Group{mesh, shader, {}});
      groups_[it->second].items.push_back(data);
    } else {
      opaque_.push_back(DrawBatch{mesh, shader, static_cast<std::uint32_t>(instances_.size()), 1});
      instances_.push_back(data);
    }
  }

  for (const Group& g : groups_) {
    // Groups left over from earlier frames may have no items now and would yield batches of zero
    // instances.
    if (g.items.empty()) continue;
    // `first` is read before the items are appended. Groups of 3 and 2 items, starting from an
    // empty array, become ranges 0..2 and 3..4.
    opaque_.push_back(DrawBatch{g.mesh, g.shader, static_cast<std::uint32_t>(instances_.size()),
                                static_cast<std::uint32_t>(g.items.size())});
    instances_.insert(instances_.end(), g.items.begin(), g.items.end());
  }
  // Far ones first, so nearer see-through surfaces blend over them.
  std::stable_sort(blended_.begin(), blended_.end(),
                   [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
  AddBlended(blended_, transparent_, batching);
  AddBlended(overlayItems_, overlay_, batching);

  // A mesh seen once and then never again would keep its group forever; start afresh now and then.
  if (groups_.size() > 4096) {
    // Both containers must be cleared together, or the index would point at groups that are gone.
    // This frame's batches are already copied into opaque_.
    groups_.clear();
    groupIndex_.clear();
  }
}

void DrawList::AddBlended(std::vector<Blended>& items, std::vector<DrawBatch>& out, bool batching) {
  for (const Blended& item : items) {
    // Only the latest batch can grow, which preserves drawing order and keeps its instances
    // contiguous. The mesh sequence A, A, B, A with one shader gives batches of 2, 1 and 1.
    const bool merge =
        batching && !out.empty() && out.back().mesh == item.mesh && out.back().shader == item.shader;
    if (merge) {
      ++out.back().count;
    } else {
      out.push_back(DrawBatch{item.mesh, item.shader, static_cast<std::uint32_t>(instances_.size()), 1});
    }
    instances_.push_back(item.data);
  }
}

}  // namespace engine
