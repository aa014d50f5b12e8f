/*
 * Holds a mesh name and resolves it to a shared mesh when first asked. The name is what the scene
 * stores; the pointer is a cache that is renewed when the name differs from the one it was
 * resolved for.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh_library.h"

namespace engine {

void MeshRenderer::Reflect(FieldVisitor& v) {
  v.Field("mesh", meshName_);
  v.Field("material", material_);
}

void MeshRenderer::OnEnable() {
  EnabledSet<MeshRenderer>::Of().Add(this, slot_);
}
void MeshRenderer::OnDisable() {
  EnabledSet<MeshRenderer>::Of().Remove(slot_);
}
MeshRenderer::~MeshRenderer() {
  EnabledSet<MeshRenderer>::Of().Remove(slot_);
}

const std::shared_ptr<const Mesh>& MeshRenderer::mesh() const {
  if (!mesh_ || resolvedName_ != meshName_) {
    mesh_ = MeshLibrary::Shared().Get(meshName_);
    resolvedName_ = meshName_;
  }
  return mesh_;
}

void MeshRenderer::SetMesh(std::string name) {
  // The old pointer stays until the next mesh() call sees the changed name.
  meshName_ = std::move(name);
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  if (!mesh) return;
  meshName_ = MeshLibrary::Shared().Adopt(mesh);
  // Marks the name as resolved, so mesh() returns this pointer without a library lookup.
  resolvedName_ = meshName_;
  mesh_ = std::move(mesh);
}

}  // namespace engine
