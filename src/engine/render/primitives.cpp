#include "engine/render/primitives.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, PrimitiveShape>, 6> kNames{{
    {"Box", PrimitiveShape::Box},
    {"Plane", PrimitiveShape::Plane},
    {"Cylinder", PrimitiveShape::Cylinder},
    {"Cone", PrimitiveShape::Cone},
    {"Sphere", PrimitiveShape::Sphere},
    {"Capsule", PrimitiveShape::Capsule},
}};

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// One point of a profile turned around the Y axis: its distance from the axis, its height and
// its normal in the (radial, up) plane.
struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal;
};

// A surface of revolution from a bottom-to-top profile. Consecutive points at the same place
// make a hard edge (a cap meeting a side); a point on the axis closes the surface there.
MeshData Lathe(const std::vector<ProfilePoint>& profile, const glm::vec4& color, int segments) {
  segments = std::max(segments, 3);
  MeshData data;
  const auto ring = static_cast<std::uint32_t>(segments + 1);  // the seam vertex repeats
  for (const ProfilePoint& p : profile) {
    const glm::vec2 n = glm::normalize(p.normal);
    for (int j = 0; j <= segments; ++j) {
      const float angle =
          glm::two_pi<float>() * static_cast<float>(j % segments) / static_cast<float>(segments);
      const float c = std::cos(angle);
      const float s = std::sin(angle);
      data.vertices.push_back(Vertex{{p.radius * c, p.y, p.radius * s}, {n.x * c, n.y, n.x * s}, color});
    }
  }
  constexpr float kTiny = 1e-6f;
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    const ProfilePoint& lower = profile[k];
    const ProfilePoint& upper = profile[k + 1];
    if (std::abs(lower.radius - upper.radius) < kTiny && std::abs(lower.y - upper.y) < kTiny) continue;
    const auto base = static_cast<std::uint32_t>(k) * ring;
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      const std::uint32_t a = base + j;
      const std::uint32_t b = base + j + 1;
      const std::uint32_t c = base + ring + j + 1;
      const std::uint32_t d = base + ring + j;
      if (upper.radius > kTiny) data.indices.insert(data.indices.end(), {a, d, c});
      if (lower.radius > kTiny) data.indices.insert(data.indices.end(), {a, c, b});
    }
  }
  return data;
}

void AddQuad(MeshData& data, const glm::vec3& normal, const std::array<glm::vec3, 4>& corners,
             const glm::vec4& color) {
  const auto base = static_cast<std::uint32_t>(data.vertices.size());
  for (const glm::vec3& corner : corners) data.vertices.push_back(Vertex{corner, normal, color});
  data.indices.insert(data.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Rings of a sphere of radius 0.5 from the south pole up; `split` moves the southern half down
// and the northern half up by that much (a capsule), repeating the equator for the straight part.
std::vector<ProfilePoint> SphereProfile(int stacks, float split) {
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= stacks; ++i) {
    const float phi = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(stacks);
    const float radius = 0.5f * std::sin(phi);
    const float y = -0.5f * std::cos(phi);
    const glm::vec2 normal{std::sin(phi), -std::cos(phi)};
    if (split > 0.0f && i == stacks / 2) {
      profile.push_back({radius, y - split, normal});
      profile.push_back({radius, y + split, normal});
    } else {
      profile.push_back({radius, y + (i < stacks / 2 ? -split : split), normal});
    }
  }
  return profile;
}

}  // namespace

std::optional<PrimitiveShape> ParsePrimitiveShape(std::string_view name) {
  for (const auto& [shapeName, shape] : kNames) {
    if (SameLetters(shapeName, name)) return shape;
  }
  return std::nullopt;
}

std::string_view PrimitiveName(PrimitiveShape shape) {
  for (const auto& [shapeName, kind] : kNames) {
    if (kind == shape) return shapeName;
  }
  return "Box";
}

MeshData MakeBox(const glm::vec4& color) {
  MeshData data;
  // Each face: its normal and two axes spanning it with normal = u x v, so the corners
  // -u-v, +u-v, +u+v, -u+v wind counter-clockwise around the normal.
  struct Face {
    glm::vec3 n, u, v;
  };
  constexpr std::array<Face, 6> faces{{
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  }};
  for (const Face& f : faces) {
    const glm::vec3 c = f.n * 0.5f;
    const glm::vec3 u = f.u * 0.5f;
    const glm::vec3 v = f.v * 0.5f;
    AddQuad(data, f.n, {c - u - v, c + u - v, c + u + v, c - u + v}, color);
  }
  return data;
}

MeshData MakePlane(const glm::vec4& color) {
  MeshData data;
  AddQuad(data, {0, 1, 0}, {glm::vec3{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}},
          color);
  return data;
}

MeshData MakeCylinder(const glm::vec4& color, int segments) {
  return Lathe({{0.0f, -0.5f, {0, -1}},
                {0.5f, -0.5f, {0, -1}},
                {0.5f, -0.5f, {1, 0}},
                {0.5f, 0.5f, {1, 0}},
                {0.5f, 0.5f, {0, 1}},
                {0.0f, 0.5f, {0, 1}}},
               color, segments);
}

MeshData MakeCone(const glm::vec4& color, int segments) {
  // The side leans in by radius 0.5 over height 1: its normal is (1, 0.5) in (radial, up).
  return Lathe(
      {{0.0f, -0.5f, {0, -1}}, {0.5f, -0.5f, {0, -1}}, {0.5f, -0.5f, {1, 0.5f}}, {0.0f, 0.5f, {1, 0.5f}}},
      color, segments);
}

MeshData MakeSphere(const glm::vec4& color, int segments) {
  segments = std::max(segments, 3);
  return Lathe(SphereProfile(std::max(2, segments / 2), 0.0f), color, segments);
}

MeshData MakeCapsule(const glm::vec4& color, int segments) {
  segments = std::max(segments, 3);
  const int stacks = std::max(2, segments / 2 / 2 * 2);  // even, so the equator is a ring
  return Lathe(SphereProfile(stacks, 0.5f), color, segments);
}

MeshData MakePrimitive(PrimitiveShape shape, const glm::vec4& color, int segments) {
  switch (shape) {
    case PrimitiveShape::Box:
      return MakeBox(color);
    case PrimitiveShape::Plane:
      return MakePlane(color);
    case PrimitiveShape::Cylinder:
      return MakeCylinder(color, segments);
    case PrimitiveShape::Cone:
      return MakeCone(color, segments);
    case PrimitiveShape::Sphere:
      return MakeSphere(color, segments);
    case PrimitiveShape::Capsule:
      return MakeCapsule(color, segments);
  }
  return MakeBox(color);
}

}  // namespace engine
