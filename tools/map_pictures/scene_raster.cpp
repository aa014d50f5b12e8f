/*
 * Turns scene JSON into a flat list of world-space triangles and rasterises that list on the CPU.
 * AddScene first indexes the document by id, then walks it for meshes, and last expands House and
 * CarPath components, whose references need that index. All three routes end in AddMesh, which
 * appends to `triangles_`. Render reads the list without changing it: a depth pass from the sun, a
 * colour pass from the camera, a shadow test per sample, then averaging down to pixels. The index
 * holds raw pointers into the JSON, so the document must stay alive and unmoved while AddScene
 * works on it.
 */
#include "map_pictures/scene_raster.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/json_fields.h"
#include "engine/core/log.h"
#include "engine/render/mesh_library.h"

namespace map_pictures {
namespace {

// The sun: where the light comes from (towards it), and how much of it reaches a face.
const glm::vec3 kToSun = glm::normalize(glm::vec3(-0.45f, 1.0f, -0.3f));
// A face square to the sun gets 0.62 + 0.42 = 1.04, which Channel clamps. kShadowed is the share
// of direct light kept in shadow, so the same face shadowed gets 0.62 + 0.72 * 0.42 = 0.92.
constexpr float kAmbient = 0.62f, kDiffuse = 0.42f, kShadowed = 0.72f;
constexpr int kShadowMapSize = 2048;
constexpr float kShadowBias = 0.25f;  // world units towards the sun, against self-shadowing

// A camera as the raster needs it: world to clip space and back, and its depth range.
struct Camera {
  glm::mat4 viewProjection{1.0f};
  glm::mat4 inverse{1.0f};
  float depthRange = 1.0f;  // far minus near, world units
};

// The eye sits `distance` behind `centre` and the far plane at twice that, so the centre falls
// near the middle of the depth range and there is room on both sides of it.
Camera MakeCamera(glm::vec3 centre, glm::vec3 forward, float halfWidth, float halfHeight, float distance) {
  // lookAt needs an up vector that is not parallel to the view, or its cross product vanishes.
  // Past about 82 degrees of pitch +z takes over.
  const glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 view = glm::lookAt(centre - forward * distance, centre, up);
  const float nearPlane = 1.0f, farPlane = distance * 2.0f;
  Camera camera;
  camera.viewProjection = glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane) * view;
  camera.inverse = glm::inverse(camera.viewProjection);
  camera.depthRange = farPlane - nearPlane;
  return camera;
}

// Pixel x (left to right), y (top to bottom) and depth (0 near .. 1 far) of a world point.
glm::vec3 ToScreen(const Camera& camera, glm::vec3 p, int width, int height) {
  const glm::vec4 clip = camera.viewProjection * glm::vec4(p, 1.0f);  // orthographic: w stays 1
  // Clip y grows upwards and pixel rows downwards, hence the flip: clip y of 1 gives row 0, and -1
  // gives `height`.
  return {(clip.x * 0.5f + 0.5f) * static_cast<float>(width), (0.5f - clip.y * 0.5f) * static_cast<float>(height),
          clip.z * 0.5f + 0.5f};
}

// Undoes ToScreen step by step, so both must change together; the shadow test relies on the round
// trip.
glm::vec3 FromScreen(const Camera& camera, glm::vec3 s, int width, int height) {
  const glm::vec4 clip((s.x / static_cast<float>(width)) * 2.0f - 1.0f, 1.0f - (s.y / static_cast<float>(height)) * 2.0f,
                       s.z * 2.0f - 1.0f, 1.0f);
  return glm::vec3(camera.inverse * clip);
}

// Fills every pixel whose centre lies in the triangle and is nearer than what is there, calling
// `write(index)` for it.
template <typename Write>
void Fill(glm::vec3 a, glm::vec3 b, glm::vec3 c, int width, int height, std::vector<float>& depth, Write write) {
  // Twice the signed area. Its sign follows the winding and is carried into `inv`, so the weights
  // come out positive inside for either winding. Slivers leave here, before the division.
  const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (std::abs(area) < 1e-9f) return;
  // The bounding box is cut to the image, which keeps `index` inside the buffer for triangles that
  // reach past the edges.
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  const float inv = 1.0f / area;
  for (int y = y0; y <= y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = x0; x <= x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) * inv;
      const float wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) * inv;
      const float wc = 1.0f - wa - wb;
      if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
      // Depth is linear across the screen under an orthographic camera, so plain weights suffice;
      // a perspective one would need a divide by w.
      const float z = wa * a.z + wb * b.z + wc * c.z;
      const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      // On equal depth the earlier triangle stays, so the order of `triangles_` decides between
      // coplanar faces. The range test also clips at the near and far planes.
      if (z < 0.0f || z > 1.0f || z >= depth[index]) continue;
      depth[index] = z;
      write(index);
    }
  }
}

// Compares bounding boxes only: a triangle that passes may still cover no pixel, and Fill then
// writes nothing.
bool OnScreen(glm::vec3 a, glm::vec3 b, glm::vec3 c, int width, int height) {
  return std::max({a.x, b.x, c.x}) >= 0.0f && std::min({a.x, b.x, c.x}) <= static_cast<float>(width) &&
         std::max({a.y, b.y, c.y}) >= 0.0f && std::min({a.y, b.y, c.y}) <= static_cast<float>(height);
}

// Clamping comes before the conversion, so overbright values stop at 255 instead of wrapping
// round.
std::uint8_t Channel(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The object's own place in its parent; with `scaleOnly`, its scale alone (for a copy the
// round puts somewhere else, turned its own way).
glm::mat4 LocalMatrix(const nlohmann::json& object, bool scaleOnly = false) {
  glm::vec3 position(0.0f), scale(1.0f);
  // glm takes w first here, so this is the rotation that turns nothing. Fields absent from the
  // object keep these neutral defaults.
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  if (!scaleOnly && object.contains("position")) engine::ParseVec3(object["position"], position);
  if (!scaleOnly && object.contains("rotation")) engine::ParseRotation(object["rotation"], rotation);
  if (object.contains("scale")) engine::ParseVec3(object["scale"], scale, true);
  // Read from the right: a point is scaled, then turned, then moved.
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

// Returns the first match as a pointer into `object`, valid only as long as that JSON is.
const nlohmann::json* FindComponent(const nlohmann::json& object, std::string_view type) {
  if (!object.contains("components") || !object["components"].is_array()) return nullptr;
  for (const nlohmann::json& component : object["components"])
    if (component.value("type", "") == type) return &component;
  return nullptr;
}

glm::vec3 Position(const glm::mat4& world) { return glm::vec3(world[3]); }

}  // namespace

void SceneRaster::AddScene(const nlohmann::json& scene) {
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
    engine::log::Error("map_pictures: a scene without an objects array draws nothing");
    return;
  }
  // Lists parents before their children in document order. Walking this instead of the unordered
  // `byId_` keeps the triangle order fixed, and it also reaches objects without an id.
  std::vector<Placed> order;
  // The whole document is indexed before anything is expanded, since a reference may point to an
  // object further down.
  for (const nlohmann::json& object : scene["objects"]) Index(object, glm::mat4(1.0f), true, order);
  for (const nlohmann::json& object : scene["objects"]) AddObject(object, glm::mat4(1.0f));
  for (const Placed& placed : order) {
    if (!placed.active) continue;
    if (const nlohmann::json* house = FindComponent(*placed.object, "House")) AddRooms(*house);
    if (const nlohmann::json* path = FindComponent(*placed.object, "CarPath")) AddCars(*path);
  }
}

// Inactive objects are recorded as well, with `active` false for their whole subtree: room and car
// templates may be switched off in the scene and must still be found.
void SceneRaster::Index(const nlohmann::json& object, const glm::mat4& parent, bool parentActive,
                        std::vector<Placed>& order) {
  if (!object.is_object()) return;
  const bool active = parentActive && !(object.contains("active") && object["active"].is_boolean() &&
                                         !object["active"].get<bool>());
  const Placed placed{&object, parent * LocalMatrix(object), active};
  // If an id occurs twice, the later object replaces the earlier one.
  if (object.contains("id") && object["id"].is_number_integer()) byId_[object["id"].get<int>()] = placed;
  order.push_back(placed);
  if (object.contains("children") && object["children"].is_array())
    for (const nlohmann::json& child : object["children"]) Index(child, placed.world, active, order);
}

// Expects the form {"ref": 12}. Anything else, or an unknown id, gives null, which the callers
// skip or take as the end of the path.
const SceneRaster::Placed* SceneRaster::Find(const nlohmann::json& ref) const {
  if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_number_integer()) return nullptr;
  const auto found = byId_.find(ref["ref"].get<int>());
  return found == byId_.end() ? nullptr : &found->second;
}

void SceneRaster::AddRooms(const nlohmann::json& house) {
  std::vector<const Placed*> templates;
  if (house.contains("roomTemplates") && house["roomTemplates"].is_array())
    for (const nlohmann::json& ref : house["roomTemplates"])
      if (const Placed* t = Find(ref)) templates.push_back(t);
  if (templates.empty()) return;
  for (int quarter = 0; quarter < 4; ++quarter) {
    // With three templates the quarters take numbers 0, 1, 2 and 0 again. References that did not
    // resolve were dropped above and do not count.
    const nlohmann::json& room = *templates[static_cast<std::size_t>(quarter) % templates.size()]->object;
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f * static_cast<float>(quarter)), glm::vec3(0, 1, 0));
    // The turn is about the world's origin: quarter 1 carries a point at (1, 0, 1) to (1, 0, -1).
    // AddPlaced ignores the template's own active flag, which AddObject would obey.
    AddPlaced(room, turn * LocalMatrix(room, true));
  }
}

// Walks the path by the first link of each node and drops a car whenever `gap` units have passed
// since the last one. The walk ends at a missing link or on reaching a node already visited, so a
// closed loop has its last stretch covered too.
void SceneRaster::AddCars(const nlohmann::json& path) {
  std::vector<const Placed*> templates;
  if (path.contains("carTemplates") && path["carTemplates"].is_array())
    for (const nlohmann::json& ref : path["carTemplates"])
      if (const Placed* t = Find(ref)) templates.push_back(t);
  const float gap = path.value("spawnGap", 0.0f);
  const Placed* node = path.contains("injectionPoint") ? Find(path["injectionPoint"]) : nullptr;
  // A gap of zero or less would keep the inner loop from ever advancing.
  if (templates.empty() || gap <= 0.0f || !node) return;
  std::vector<const Placed*> visited;
  std::size_t cars = 0;
  float carried = 0.0f;
  // Find returns the address of the entry in `byId_`, so the same node always gives the same
  // pointer and comparing pointers is enough.
  while (node && std::find(visited.begin(), visited.end(), node) == visited.end()) {
    visited.push_back(node);
    const nlohmann::json* car = FindComponent(*node->object, "CarNode");
    const Placed* next = car && car->contains("links") && (*car)["links"].is_array() && !(*car)["links"].empty()
                             ? Find((*car)["links"][0])
                             : nullptr;
    if (!next) break;
    const glm::vec3 target = Position(next->world);
    glm::vec3 p = Position(node->world);
    // Two nodes at the same spot make this NaN, but it goes unused: `carried` is at most `gap`
    // here, so a stretch of no length places no car.
    const glm::vec3 heading = glm::normalize(target - p);
    // `carried` is the distance since the last car, kept across nodes. With a gap of 10 and
    // stretches of 25 and 8, cars stand at 10 and 20, 5 is carried over, and the next comes 5 into
    // the second stretch.
    while (carried + glm::distance(p, target) > gap) {
      p += glm::normalize(target - p) * (gap - carried);
      const nlohmann::json& chosen = *templates[cars++ % templates.size()]->object;
      // atan2(x, z) is the yaw that turns +z to the heading: (1, 0, 0) gives 90 degrees. Height
      // differences are left out, so cars stay level on slopes.
      const glm::mat4 place = glm::translate(glm::mat4(1.0f), p) *
                              glm::rotate(glm::mat4(1.0f), std::atan2(heading.x, heading.z), glm::vec3(0, 1, 0));
      AddPlaced(chosen, place * LocalMatrix(chosen, true));
      carried = 0.0f;
    }
    carried += glm::distance(p, target);
    node = next;
  }
}

// An inactive object returns before its children are looked at, so the whole subtree is left out.
void SceneRaster::AddObject(const nlohmann::json& object, const glm::mat4& parent) {
  if (!object.is_object()) return;
  if (object.contains("active") && object["active"].is_boolean() && !object["active"].get<bool>()) return;
  if (object.contains("prefab")) return;  // the vacuums come in at run time; pictures place their own
  AddPlaced(object, parent * LocalMatrix(object));
}

// Takes `world` as final and does not read the object's own position or active flag; the children
// go through AddObject, where theirs count.
void SceneRaster::AddPlaced(const nlohmann::json& object, const glm::mat4& world) {
  if (object.contains("components") && object["components"].is_array()) {
    for (const nlohmann::json& component : object["components"]) {
      if (component.value("type", "") != "MeshRenderer" || !component.value("enabled", true)) continue;
      // White leaves the mesh's vertex colours as they are when the material names no colour.
      glm::vec4 color(1.0f);
      if (component.contains("material") && component["material"].contains("color"))
        engine::ParseColor(component["material"]["color"], color);
      AddMesh(component.value("mesh", "Box"), world, color);
    }
  }
  if (object.contains("children") && object["children"].is_array())
    for (const nlohmann::json& child : object["children"]) AddObject(child, world);
}

void SceneRaster::AddMesh(const std::string& mesh, const glm::mat4& world, const glm::vec4& color) {
  const auto data = meshes_.Get(mesh);
  const auto& vertices = data->vertices();
  const auto& indices = data->indices();
  // Three indices make a triangle; an incomplete group at the end is ignored.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const auto& va = vertices[indices[i]];
    Triangle t;
    t.a = glm::vec3(world * glm::vec4(va.position, 1.0f));
    t.b = glm::vec3(world * glm::vec4(vertices[indices[i + 1]].position, 1.0f));
    t.c = glm::vec3(world * glm::vec4(vertices[indices[i + 2]].position, 1.0f));
    // The first corner's colour stands for the whole triangle, so nothing is blended across a
    // face.
    t.color = va.color * color;
    triangles_.push_back(t);
  }
}

// `width`, `height` and `supersample` must be at least 1, and the pitch above 0 degrees, because
// the extent of the visible ground is divided by its sine.
engine::Bitmap SceneRaster::Render(const View& view, int width, int height, int supersample,
                                   glm::vec4 background) const {
  const int w = width * supersample, h = height * supersample;
  const float yaw = glm::radians(view.yaw), pitch = glm::radians(view.pitch);
  // At yaw 0 and pitch 50 this is about (0, -0.77, 0.64): along +z and downwards.
  const glm::vec3 forward(std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch));
  const float halfWidth = view.width * 0.5f;
  // Keeps a world unit equally long both ways: a view 100 wide at 800 x 600 pixels has half sizes
  // 50 and 37.5.
  const float halfHeight = halfWidth * static_cast<float>(height) / static_cast<float>(width);
  const float reach = view.width * 2.0f + 200.0f;
  const Camera camera = MakeCamera(view.centre, forward, halfWidth, halfHeight, reach);

  // The shadow map covers the ground the camera sees, with room for what stands beside it.
  const float ground = std::max(view.width, 2.0f * halfHeight / std::sin(pitch)) * 0.75f + 20.0f;
  // Looks along the sunlight. For that same view at pitch 50, `ground` is 100 * 0.75 + 20 = 95, so
  // 2048 texels span 190 units, about 0.09 each.
  const Camera sun = MakeCamera(view.centre, -kToSun, ground, ground, reach);
  std::vector<float> sunDepth(static_cast<std::size_t>(kShadowMapSize) * kShadowMapSize, 1.0f);
  // Triangles are not tested against the camera's view here, since one outside the picture can
  // still cast a shadow into it.
  for (const Triangle& t : triangles_) {
    const glm::vec3 a = ToScreen(sun, t.a, kShadowMapSize, kShadowMapSize);
    const glm::vec3 b = ToScreen(sun, t.b, kShadowMapSize, kShadowMapSize);
    const glm::vec3 c = ToScreen(sun, t.c, kShadowMapSize, kShadowMapSize);
    if (OnScreen(a, b, c, kShadowMapSize, kShadowMapSize))
      Fill(a, b, c, kShadowMapSize, kShadowMapSize, sunDepth, [](std::size_t) {});
  }

  const std::size_t samples = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  std::vector<float> depth(samples, 1.0f);
  // Both shades are stored because shadow is decided later, once per sample, when the nearest
  // surface is settled.
  std::vector<glm::vec3> lit(samples, glm::vec3(background));
  std::vector<glm::vec3> unlit(samples, glm::vec3(background));
  for (const Triangle& t : triangles_) {
    const glm::vec3 a = ToScreen(camera, t.a, w, h), b = ToScreen(camera, t.b, w, h), c = ToScreen(camera, t.c, w, h);
    if (!OnScreen(a, b, c, w, h)) continue;
    const glm::vec3 cross = glm::cross(t.b - t.a, t.c - t.a);
    const float length = glm::length(cross);
    // A triangle without area has no normal, and dividing by its length would spread NaN.
    if (length < 1e-12f) continue;
    glm::vec3 normal = cross / length;
    if (glm::dot(normal, forward) > 0.0f) normal = -normal;  // the face the camera sees
    // Faces turned from the sun get no direct light. Level ground gets 0.42 * 0.88 = 0.37, so 0.99
    // with the ambient part.
    const float direct = kDiffuse * std::max(0.0f, glm::dot(normal, kToSun));
    const glm::vec3 base(t.color);
    const glm::vec3 full = base * (kAmbient + direct), shade = base * kAmbient;
    // Both buffers are written together with the depth, so the three always describe the same
    // triangle.
    Fill(a, b, c, w, h, depth, [&](std::size_t index) {
      lit[index] = full;
      unlit[index] = shade;
    });
  }

  // Each sample seen from the sun: farther than the sun's nearest surface there is in shadow.
  std::vector<glm::vec3> color(samples);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
      color[index] = lit[index];
      // Depth still at 1 means background, which takes no shadow.
      if (depth[index] >= 1.0f) continue;
      const glm::vec3 world =
          FromScreen(camera, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, depth[index]}, w, h);
      // The point is moved towards the sun before the lookup; otherwise rounding and texel size
      // would let a surface shadow itself in speckles.
      const glm::vec3 s = ToScreen(sun, world + kToSun * kShadowBias, kShadowMapSize, kShadowMapSize);
      const int sx = static_cast<int>(s.x), sy = static_cast<int>(s.y);
      // Samples beyond the shadow map's edge stay lit.
      if (sx < 0 || sy < 0 || sx >= kShadowMapSize || sy >= kShadowMapSize) continue;
      if (s.z > sunDepth[static_cast<std::size_t>(sy) * kShadowMapSize + static_cast<std::size_t>(sx)])
        color[index] = glm::mix(unlit[index], lit[index], kShadowed);
    }
  }

  engine::Bitmap image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  const float share = 1.0f / static_cast<float>(supersample * supersample);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      glm::vec3 sum(0.0f);
      for (int j = 0; j < supersample; ++j)
        for (int i = 0; i < supersample; ++i)
          sum += color[static_cast<std::size_t>(y * supersample + j) * static_cast<std::size_t>(w) +
                       static_cast<std::size_t>(x * supersample + i)];
      // Averaging precedes the clamp in Channel, so samples brighter than 1 count in full.
      const glm::vec3 mean = sum * share;
      std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
      p[0] = Channel(mean.r);
      p[1] = Channel(mean.g);
      p[2] = Channel(mean.b);
      // The picture is opaque whatever the background's alpha; RoundCorners can lower it
      // afterwards.
      p[3] = 255;
    }
  }
  return image;
}

// `radius` must lie between 1 and half the shorter side, since std::clamp needs its lower bound
// not above the upper.
void RoundCorners(engine::Bitmap& image, int radius) {
  const float r = static_cast<float>(radius);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Distance from the pixel centre to the nearest corner circle's centre, inside the corner squares.
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // Away from the corners the clamp returns the pixel itself on at least one axis, so the
      // distance there stays within the radius and the pixel is kept.
      const float cx = std::clamp(px, r, static_cast<float>(image.width) - r);
      const float cy = std::clamp(py, r, static_cast<float>(image.height) - r);
      // The half pixel centres the blend on the edge: a pixel centre exactly on the circle gives
      // 0.5 and keeps half its alpha.
      const float outside = std::hypot(px - cx, py - cy) - r + 0.5f;  // > 0: past the edge
      if (outside <= 0.0f) continue;
      std::uint8_t& alpha = image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4 + 3];
      // Scales the alpha already there and leaves the colour bytes alone.
      alpha = Channel((1.0f - std::min(outside, 1.0f)) * (static_cast<float>(alpha) / 255.0f));
    }
  }
}

}  // namespace map_pictures
