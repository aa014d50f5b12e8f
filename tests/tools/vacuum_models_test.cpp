// The committed vacuum models: every skin's head and body load through the engine, keep the
// conventions the vacuum prefab is built on, and differ in shape from skin to skin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/render/model.h"
#include "modelkit/palette.h"
#include "vacuum_models/looks.h"
#include "vacuum_models/themes.h"

namespace {

// The path must not end in a slash, because the two `parent_path` steps below climb from the
// folder's own name and a trailing slash would use up one of them.
const std::filesystem::path kModels = VACUVIA_VACUUM_MODELS;
// Built from `kModels`, so it has to stay below it: globals in one file are initialised in order
// of definition.
const std::filesystem::path kLooks = kModels.parent_path().parent_path() / "skins" / "looks.json";

// A model file as the engine loads it.
struct Loaded {
  std::vector<engine::ModelPart> parts;
  engine::MeshData mesh;
  // The bounds start inside out so that the first vertex sets both; a mesh without vertices keeps
  // them that way and fails the size checks.
  glm::vec3 min{1e9f}, max{-1e9f};
};

// Parsing with exceptions off turns a missing or broken file into a discarded value instead of a
// throw, so callers have to check the result before reading fields from it.
nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

std::optional<Loaded> Load(const std::string& name) {
  const auto parts = engine::ParseModel(ReadJson(kModels / (name + ".json")), name);
  if (!parts) return std::nullopt;
  Loaded loaded{*parts, engine::BuildModel(*parts)};
  // The bounds come from the built vertices, with each part's placement already applied, and not
  // from the part list.
  for (const engine::Vertex& v : loaded.mesh.vertices) {
    loaded.min = glm::min(loaded.min, v.position);
    loaded.max = glm::max(loaded.max, v.position);
  }
  return loaded;
}

// `at` throws when the value has fewer than three entries, which fails the running test instead of
// yielding a made-up point.
glm::vec3 Point(const nlohmann::json& value) {
  return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>()};
}

// Where the line through `origin` along `axis` (0 x, 1 y, 2 z) crosses the mesh's triangles,
// as coordinates on that axis.
std::vector<float> Crossings(const engine::MeshData& mesh, glm::vec3 origin, int axis) {
  // The other two axes in cyclic order: for axis 1 (y) they are z and x, for axis 2 (z) they are x
  // and y. The origin's coordinate on `axis` itself is never read.
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  std::vector<float> hits;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
    const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
    const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
    // Barycentric coordinates of the line's foot in the plane of the other two axes.
    const float area = (b[u] - a[u]) * (c[v] - a[v]) - (c[u] - a[u]) * (b[v] - a[v]);
    // A triangle edge-on to the line has no area in this plane and would divide by nearly zero. It
    // is skipped, so a wall parallel to the line gives no crossing.
    if (std::abs(area) < 1e-9f) continue;
    // `wb` and `wc` are the weights of b and c, and a has the rest. Dividing by the signed area
    // makes the winding irrelevant. With a (0,0), b (1,0), c (0,1) and the line at (0.25, 0.25),
    // both weights are 0.25; heights of 0, 4 and 8 then give a crossing at 3.
    const float wb = ((origin[u] - a[u]) * (c[v] - a[v]) - (c[u] - a[u]) * (origin[v] - a[v])) / area;
    const float wc = ((b[u] - a[u]) * (origin[v] - a[v]) - (origin[u] - a[u]) * (b[v] - a[v])) / area;
    // Points on an edge count as inside, so a line through an edge shared by two triangles can be
    // listed twice. That does not matter to callers that take the largest or the nearest crossing.
    if (wb < 0.0f || wc < 0.0f || wb + wc > 1.0f) continue;
    hits.push_back(a[axis] + wb * (b[axis] - a[axis]) + wc * (c[axis] - a[axis]));
  }
  return hits;
}

// The height of the model's top above (x, z); -1 where the model is not.
float TopAt(const engine::MeshData& mesh, float x, float z) {
  const std::vector<float> hits = Crossings(mesh, {x, 0.0f, z}, 1);
  // The crossings come in triangle order, not by height, hence the search for the largest.
  return hits.empty() ? -1.0f : *std::max_element(hits.begin(), hits.end());
}

// How far the point is from the model's surface along the z axis (a hose end on a socket).
float GapAlongZ(const engine::MeshData& mesh, glm::vec3 point) {
  // Stays huge when the line misses the mesh, so a point beside the model fails the gap limits
  // instead of passing.
  float gap = 1e9f;
  for (const float z : Crossings(mesh, point, 2)) gap = std::min(gap, std::abs(z - point.z));
  return gap;
}

// The parts without their colours: two skins with equal signatures have the same shape.
std::string ShapeSignature(const std::vector<engine::ModelPart>& parts) {
  std::vector<std::string> lines;
  for (const engine::ModelPart& p : parts) {
    char line[256];
    // Three decimals hide rounding noise: 0.1231 and 0.1234 both print as 0.123.
    std::snprintf(line, sizeof(line), "%d %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f",
                  static_cast<int>(p.shape), p.position.x, p.position.y, p.position.z, p.rotation.x,
                  p.rotation.y, p.rotation.z, p.rotation.w, p.scale.x, p.scale.y, p.scale.z);
    lines.emplace_back(line);
  }
  // Sorted so that listing the same parts in another order gives the same signature.
  std::sort(lines.begin(), lines.end());
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  return joined;
}

// Reads the looks table once for the whole suite and shares it between the tests, which only read
// it. Models are loaded afresh by each test.
class VacuumModels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A table that can't be read becomes an empty list, so `looks()` remains usable and the count
    // of 22 in the first test reports the failure.
    looks_ = new std::vector<vacuum_models::Look>(
        vacuum_models::ReadLooks(kLooks).value_or(std::vector<vacuum_models::Look>{}));
  }
  static void TearDownTestSuite() {
    delete looks_;
    looks_ = nullptr;
  }
  static const std::vector<vacuum_models::Look>& looks() { return *looks_; }

  static void ExpectSaneParts(const std::string& name, const Loaded& model) {
    EXPECT_GE(model.parts.size(), 3u) << name;
    EXPECT_LE(model.parts.size(), 25u) << name;
    for (const engine::ModelPart& part : model.parts) {
      // Model colours are fractions, while the palette check works on bytes. Rounding matters: a
      // byte divided by 255 and multiplied back may land just under its whole number, and
      // truncating would give the shade below.
      const modelkit::Rgb color{static_cast<std::uint8_t>(std::lround(part.color.r * 255.0f)),
                                static_cast<std::uint8_t>(std::lround(part.color.g * 255.0f)),
                                static_cast<std::uint8_t>(std::lround(part.color.b * 255.0f))};
      EXPECT_TRUE(modelkit::IsPaletteColor(color)) << name << " uses " << modelkit::ToHex(color);
    }
    EXPECT_GE(model.min.y, -0.005f) << name << " reaches under the floor";
  }

 private:
  static inline std::vector<vacuum_models::Look>* looks_ = nullptr;
};

TEST_F(VacuumModels, EveryLookHasAKnownThemeAndItsHeadFitsTheNozzleConventions) {
  ASSERT_EQ(looks().size(), 22u);
  for (const vacuum_models::Look& look : looks()) {
    SCOPED_TRACE(look.name);
    EXPECT_TRUE(vacuum_models::IsKnownTheme(look.theme)) << look.theme;
    const auto head = Load(look.name + ".head");
    ASSERT_TRUE(head.has_value());
    ExpectSaneParts(look.name + ".head", *head);
    // The head fits a unit square centred on the origin, with 0.005 of slack on each side.
    EXPECT_GE(head->min.x, -0.505f);
    EXPECT_LE(head->max.x, 0.505f);
    EXPECT_GE(head->min.z, -0.505f);
    EXPECT_LE(head->max.z, 0.505f);
    EXPECT_LE(head->max.y, 0.95f);
    EXPECT_GE(head->max.y, 0.5f);
    // The mouth: low at the front, about 0.7 wide.
    float left = 1.0f, right = -1.0f;
    for (const engine::Vertex& v : head->mesh.vertices) {
      // Only low vertices near the front edge count as the mouth, and its width is the spread of
      // their x. If none qualifies, the starting values give -1 - 1 = -2, which fails the lower
      // limit.
      if (v.position.z > 0.42f && v.position.y < 0.2f) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
      }
    }
    EXPECT_GE(right - left, 0.65f);
    EXPECT_LE(right - left, 0.95f);
  }
}

TEST_F(VacuumModels, BodiesCrownAndPlugFitTheirFootprints) {
  for (const vacuum_models::Look& look : looks()) {
    SCOPED_TRACE(look.name);
    const auto body = Load(look.name + ".body");
    ASSERT_TRUE(body.has_value());
    ExpectSaneParts(look.name + ".body", *body);
    // Only x and z, the footprint. The body has no slack beyond the unit square and must fill at
    // least 0.6 of it each way.
    for (int axis : {0, 2}) {
      EXPECT_GE(body->min[axis], -0.5f);
      EXPECT_LE(body->max[axis], 0.5f);
      EXPECT_GE(body->max[axis] - body->min[axis], 0.6f) << "axis " << axis;
    }
    EXPECT_LE(body->max.y, 0.95f);
    EXPECT_GE(body->max.y, 0.5f);
  }
  const auto crown = Load("crown");
  ASSERT_TRUE(crown.has_value());
  ExpectSaneParts("crown", *crown);
  EXPECT_NEAR(crown->min.y, 0.0f, 0.005f) << "the crown's origin is the middle of its base";
  const auto plug = Load("plug");
  ASSERT_TRUE(plug.has_value());
  ExpectSaneParts("plug", *plug);
  EXPECT_NEAR(plug->max.z - plug->min.z, 0.25f, 0.03f);
}

TEST_F(VacuumModels, RigPointsSitOnTheirModelsOnTheRightSides) {
  const nlohmann::json rig = ReadJson(kModels / "rig.json");
  // Stops here if the file is missing or broken, before `at` is called on something that is not an
  // object.
  ASSERT_TRUE(rig.is_object());
  // Equal counts, together with the lookup of each name below, mean the rig has no entries for
  // skins outside the looks table.
  ASSERT_EQ(rig.at("skins").size(), looks().size());
  for (const vacuum_models::Look& look : looks()) {
    SCOPED_TRACE(look.name);
    ASSERT_TRUE(rig["skins"].contains(look.name));
    // `rig` is const, and `[]` on a const object must not be given an absent key, so the
    // `contains` check has to come first.
    const nlohmann::json& points = rig["skins"][look.name];
    const auto head = Load(look.name + ".head");
    const auto body = Load(look.name + ".body");
    ASSERT_TRUE(head && body);
    const glm::vec3 headHose = Point(points.at("headHoseAttach"));
    const glm::vec3 bodyHose = Point(points.at("bodyHoseAttach"));
    const glm::vec3 bodyWire = Point(points.at("bodyWireAttach"));
    const glm::vec3 crown = Point(points.at("crown"));
    // Hose at the head's back, on the body's side towards the head; the cord out of the far side.
    EXPECT_LT(headHose.z, head->min.z + 0.05f);
    // These limits are one-sided; the gap checks below bound the other direction. With the body's
    // edge at z = -0.5, a hose point at -0.9 passes here but lies 0.4 from the surface and fails
    // there.
    EXPECT_LT(bodyHose.z, body->min.z + 0.1f);
    EXPECT_GT(bodyWire.z, body->max.z - 0.1f);
    EXPECT_LT(GapAlongZ(head->mesh, headHose), 0.03f) << "the hose end hangs off the head";
    EXPECT_LT(GapAlongZ(body->mesh, bodyHose), 0.03f) << "the hose end hangs off the body";
    EXPECT_LT(GapAlongZ(body->mesh, bodyWire), 0.03f) << "the cord end hangs off the body";
    // The crown rests on the body's top: neither sunk into it nor floating above it, over
    // the middle of its base and a little around it.
    for (const glm::vec2 offset :
         {glm::vec2(0.0f), glm::vec2(0.1f, 0.0f), glm::vec2(0.0f, 0.1f), glm::vec2(0.0f, -0.1f)}) {
      // The offset's second number moves along z. Where the body is absent the top is -1, so the
      // sinking check passes, but at the middle the floating check then fails.
      const float top = TopAt(body->mesh, crown.x + offset.x, crown.z + offset.y);
      // With the top at 0.80, the crown's point must lie above 0.74 at each offset and, at the
      // middle, below 0.83.
      EXPECT_GT(crown.y, top - 0.06f) << "the crown sinks into the body at " << offset.x << ", " << offset.y;
      // Only the middle must touch: a rounded body falls away around it, leaving a gap there that
      // is no fault.
      if (offset == glm::vec2(0.0f)) {
        EXPECT_LT(crown.y, top + 0.03f) << "the crown floats";
      }
    }
  }
  const auto plug = Load("plug");
  ASSERT_TRUE(plug.has_value());
  const glm::vec3 plugWire = Point(rig.at("plug").at("plugWireAttach"));
  EXPECT_LT(plugWire.z, plug->min.z + 0.02f);
  EXPECT_LT(GapAlongZ(plug->mesh, plugWire), 0.03f);
}

TEST_F(VacuumModels, EveryPlayerSkinHasAHeadAndBodyOfItsOwnShape) {
  std::map<std::string, std::string> headOwner, bodyOwner;
  for (const vacuum_models::Look& look : looks()) {
    const auto head = Load(look.name + ".head");
    const auto body = Load(look.name + ".body");
    ASSERT_TRUE(head && body) << look.name;
    // `emplace` keeps the first owner of a shape. For a repeat the flag is false and the iterator
    // points at the earlier skin, which the messages below name.
    const auto [headIt, freshHead] = headOwner.emplace(ShapeSignature(head->parts), look.name);
    const auto [bodyIt, freshBody] = bodyOwner.emplace(ShapeSignature(body->parts), look.name);
    // Only the rivals' classic looks may repeat a shape, and only the classic one.
    if (look.theme != "classic") {
      EXPECT_TRUE(freshHead) << look.name << " has the head shape of " << headIt->second;
      EXPECT_TRUE(freshBody) << look.name << " has the body shape of " << bodyIt->second;
    }
  }
  // Classic looks are exempt above, so a classic head that repeats an earlier themed one can only
  // show here, as too few distinct shapes.
  EXPECT_EQ(headOwner.size(), vacuum_models::KnownThemes().size());
}

TEST(VacuumLooks, BrokenTablesAreRefusedAndOffPaletteColoursSnapped) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vacuum_looks_test";
  std::filesystem::create_directories(folder);
  const auto write = [&](const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before it is read back. Each call replaces the previous table.
    std::ofstream(folder / "looks.json") << text;
    return vacuum_models::ReadLooks(folder / "looks.json");
  };
  EXPECT_FALSE(write("[").has_value());
  // Well-formed JSON, but the `ai` list is absent.
  EXPECT_FALSE(write(R"({"player": []})").has_value());
  EXPECT_FALSE(write(
      R"({"player": [{"name": "A", "look": "cat", "color": "red", "hoseColor": "#FFFFFF"}], "ai": []})"));
  // Names become parts of model file names, so one that climbs out of the folder is refused.
  EXPECT_FALSE(write(
      R"({"player": [{"name": "../A", "look": "cat", "color": "#FFFFFF", "hoseColor": "#FFFFFF"}], "ai": []})"));
  const auto snapped = write(
      R"({"player": [{"name": "A", "look": "cat", "color": "#000000", "hoseColor": "#FF6B6C"}], "ai": []})");
  // Both assertions have to precede the `[0]` below, which needs a table with a row in it.
  ASSERT_TRUE(snapped.has_value());
  ASSERT_EQ(snapped->size(), 1u);
  EXPECT_EQ((*snapped)[0].color, modelkit::palette::graphite);
  EXPECT_EQ((*snapped)[0].hoseColor, modelkit::palette::coral);
  std::filesystem::remove_all(folder);
}

}  // namespace
