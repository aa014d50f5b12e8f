#pragma once
// MeshLibrary: meshes by name. The primitive names ("Box", "Plane", "Cylinder", "Cone",
// "Sphere", "Capsule") are built in; any other name is a composite model read from
// <folder>/<name>.json under the assets folder. Meshes are built once and shared. A missing or
// broken model logs one line and is replaced by a box, so the game goes on.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/mesh.h"

namespace engine {

class MeshLibrary {
 public:
  /// Models are read from `folder` (relative to the assets folder unless absolute).
  explicit MeshLibrary(std::filesystem::path folder = "models");

  /// The library scenes and renderers use.
  static MeshLibrary& Shared();

  /// The mesh of that name; never null (the fallback box when the name cannot be built).
  std::shared_ptr<const Mesh> Get(std::string_view name);
  /// True when the name is built in, was added, or its model file builds.
  bool Has(std::string_view name);
  /// Makes a mesh built in code available under `name` (replacing one of that name).
  void Add(std::string name, std::shared_ptr<const Mesh> mesh);
  /// The name under which `mesh` can be found again: its own name when free or already its
  /// own, else its name with "#<id>" appended. Adds it under that name.
  std::string Adopt(const std::shared_ptr<const Mesh>& mesh);
  /// The box every failed name falls back to.
  std::shared_ptr<const Mesh> fallback();

 private:
  std::shared_ptr<const Mesh> Build(const std::string& name, bool& ok);

  std::filesystem::path folder_;
  std::unordered_map<std::string, std::shared_ptr<const Mesh>> meshes_;
  std::unordered_map<std::string, bool> failed_;
  std::shared_ptr<const Mesh> fallback_;
};

}  // namespace engine
