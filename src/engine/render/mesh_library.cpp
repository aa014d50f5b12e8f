/*
 * Resolves names to shared meshes and remembers the outcome. Get answers from the cache or calls
 * Build, which tries a primitive first and a model file second, and falls back to the box on
 * failure. Successes and failures are both cached, so a file that appears or changes later is not
 * picked up under a name already asked for. Add and Adopt place meshes built in code in the same
 * cache.
 */
#include "engine/render/mesh_library.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_paths.h"
#include "engine/core/log.h"
#include "engine/render/model.h"
#include "engine/render/primitives.h"

namespace engine {

MeshLibrary::MeshLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

MeshLibrary& MeshLibrary::Shared() {
  static MeshLibrary library;
  return library;
}

std::shared_ptr<const Mesh> MeshLibrary::fallback() {
  if (!fallback_) fallback_ = Mesh::Create("Box", MakeBox());
  return fallback_;
}

std::shared_ptr<const Mesh> MeshLibrary::Build(const std::string& name, bool& ok) {
  ok = true;
  // The name must match the primitive's own spelling exactly; another spelling that the parser
  // accepts is still tried as a model file.
  if (const auto shape = ParsePrimitiveShape(name); shape && PrimitiveName(*shape) == name) {
    // "Box" and failed names share one mesh object, so the pointer alone can't tell them apart;
    // `ok` does.
    if (*shape == PrimitiveShape::Box) return fallback();
    return Mesh::Create(name, MakePrimitive(*shape));
  }
  ok = false;
  // An empty name has no file, and ".." could lead out of the models folder.
  if (name.empty() || name.find("..") != std::string::npos) {
    log::Error("MeshLibrary: '{}' is not a mesh name; a box is drawn instead", name);
    return fallback();
  }
  const std::filesystem::path file = folder_ / (name + ".json");
  const auto document = ReadJsonAsset(file);  // logs its own line when unreadable
  if (!document) return fallback();
  const auto parts = ParseModel(*document, DisplayPath(folder_.is_absolute() ? file : AssetRoot() / file));
  if (!parts) return fallback();
  ok = true;
  return Mesh::Create(name, BuildModel(*parts));
}

std::shared_ptr<const Mesh> MeshLibrary::Get(std::string_view name) {
  const std::string key(name);
  if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
  bool ok = false;
  std::shared_ptr<const Mesh> mesh = Build(key, ok);
  meshes_[key] = mesh;  // a failed name keeps its fallback, so it is reported only once
  failed_[key] = !ok;
  return mesh;
}

bool MeshLibrary::Has(std::string_view name) {
  // Get fills the `failed_` entry read below. A first query may therefore load a file and log its
  // error.
  Get(name);
  return !failed_[std::string(name)];
}

void MeshLibrary::Add(std::string name, std::shared_ptr<const Mesh> mesh) {
  if (!mesh) return;
  // Clears an earlier failure, and must come before `name` is moved from.
  failed_[name] = false;
  meshes_[std::move(name)] = std::move(mesh);
}

std::string MeshLibrary::Adopt(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh) return "";
  auto it = meshes_.find(mesh->name());
  if (it != meshes_.end() && it->second == mesh) return mesh->name();
  // Primitive names count as taken even before they are first built, so a custom mesh can't shadow
  // them. A mesh "Hose" with id 12 whose name is taken becomes "Hose#12".
  const bool free = !mesh->name().empty() && it == meshes_.end() && !ParsePrimitiveShape(mesh->name());
  std::string name = free ? mesh->name() : mesh->name() + "#" + std::to_string(mesh->id());
  Add(name, mesh);
  return name;
}

}  // namespace engine
