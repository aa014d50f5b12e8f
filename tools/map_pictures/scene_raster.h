#pragma once
// SceneRaster: a small software renderer for the map pictures. It gathers the triangles of a
// scene file (every active object's MeshRenderer, its mesh from the mesh library, the mesh's
// vertex colours times the material colour, placed by the composed transforms) and draws them
// with an orthographic camera into a depth buffer, lit by one sun with a shadow map. Plain
// float arithmetic in a fixed order, so the same input gives the same pixels on every run.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/bitmap.h"

namespace engine {
class MeshLibrary;
}

namespace map_pictures {

/// One coloured triangle in world space.
struct Triangle {
  glm::vec3 a{0.0f}, b{0.0f}, c{0.0f};
  glm::vec4 color{1.0f};
};

/// How the picture looks at the map: an orthographic camera turned `yaw` degrees about the
/// vertical (0 looks along +z), `pitch` degrees down, framing `width` world units across around
/// `centre` on the ground.
struct View {
  glm::vec3 centre{0.0f};
  float yaw = 0.0f;
  float pitch = 50.0f;
  float width = 100.0f;
};

class SceneRaster {
 public:
  explicit SceneRaster(engine::MeshLibrary& meshes) : meshes_(meshes) {}

  /// Adds every active object of a scene document (its "objects" array) with its children,
  /// and what the round makes of the scene as it starts: each House's four rooms (template
  /// q of its list, wrapping, turned q * 90 degrees, as the house lays them out) and the cars
  /// of each CarPath, one every spawn gap from its injection point round the loop (templates
  /// taken in turn).
  void AddScene(const nlohmann::json& scene);
  /// Adds one mesh by library name, placed by `world`, tinted by `color`.
  void AddMesh(const std::string& mesh, const glm::mat4& world, const glm::vec4& color);
  std::size_t triangleCount() const { return triangles_.size(); }

  /// Draws the triangles `width` x `height` pixels over `background`, each pixel the mean of
  /// `supersample` x `supersample` samples.
  engine::Bitmap Render(const View& view, int width, int height, int supersample, glm::vec4 background) const;

 private:
  struct Placed {
    const nlohmann::json* object = nullptr;
    glm::mat4 world{1.0f};
    bool active = true;  // it and every parent active
  };
  // Every object by id with its world transform, active or not (templates are found by id).
  void Index(const nlohmann::json& object, const glm::mat4& parent, bool parentActive, std::vector<Placed>& order);
  void AddObject(const nlohmann::json& object, const glm::mat4& parent);
  // The object at `world` (active or not) with its active children.
  void AddPlaced(const nlohmann::json& object, const glm::mat4& world);
  void AddRooms(const nlohmann::json& house);
  void AddCars(const nlohmann::json& path);
  const Placed* Find(const nlohmann::json& ref) const;

  engine::MeshLibrary& meshes_;
  std::vector<Triangle> triangles_;
  std::unordered_map<int, Placed> byId_;
};

/// Clears the corners of `image` outside a rounded rectangle of `radius` pixels (edges blended).
void RoundCorners(engine::Bitmap& image, int radius);

}  // namespace map_pictures
