#pragma once
// MeshRenderer: draws a shared mesh at its object's placement with its own material instance.
// The mesh is named in the scene ("Box", or a model name of the MeshLibrary) and built on first
// use; no GPU work happens here, so scenes load and copy headless.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/enabled_set.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer final : public Behaviour {
 public:
  void Reflect(FieldVisitor& v) override;  ///< "mesh" (a MeshLibrary name), "material"
  void OnEnable() override;
  void OnDisable() override;
  ~MeshRenderer() override;

  /// The mesh drawn, resolved by name through MeshLibrary::Shared() (a box when it fails).
  const std::shared_ptr<const Mesh>& mesh() const;
  const std::string& meshName() const { return meshName_; }
  /// Draws a library mesh by name.
  void SetMesh(std::string name);
  /// Draws a mesh built in code; it is added to the shared library so copies find it.
  void SetMesh(std::shared_ptr<const Mesh> mesh);

  /// This renderer's own material: changes reach this renderer only.
  Material& material() { return material_; }
  const Material& material() const { return material_; }
  void SetMaterial(const Material& material) { material_ = material; }

 private:
  std::string meshName_ = "Box";
  Material material_;
  mutable std::string resolvedName_;
  mutable std::shared_ptr<const Mesh> mesh_;
  EnabledSlot slot_;
};

}  // namespace engine
