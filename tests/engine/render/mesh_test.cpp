// Procedural meshes: closed, outward-facing primitives with unit normals, composite models
// merged with their part colours, model files read by name with a box for broken ones.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/render/mesh_library.h"
#include "engine/render/model.h"
#include "engine/render/primitives.h"
#include "support/test_world.h"

namespace {

using engine::MeshData;
using engine::PrimitiveShape;

// Positions rounded so that seam copies of one point compare equal.
std::array<long, 3> Key(const glm::vec3& p) {
  // Rounds to a grid of 0.0001 units, so 0.5 becomes 5000. Integers also give the exact ordering
  // that the map keys in IsClosed need, which raw floats with small errors would not.
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Each undirected edge of a closed surface borders exactly two triangles, once in each direction.
bool IsClosed(const MeshData& mesh) {
  // Keyed by start and end position in that order, so the two directions of one edge are counted
  // apart. Positions are used instead of indices because vertices are duplicated along seams and
  // hard corners.
  std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> directed;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    for (int k = 0; k < 3; ++k) {
      const auto a = Key(mesh.vertices[mesh.indices[i + k]].position);
      // The modulo closes the loop, giving the edges 0 to 1, 1 to 2 and 2 to 0.
      const auto b = Key(mesh.vertices[mesh.indices[i + (k + 1) % 3]].position);
      ++directed[{a, b}];
    }
  }
  for (const auto& [edge, count] : directed) {
    const auto reverse = directed.find({edge.second, edge.first});
    // A missing reverse means a hole. A count above one means that two triangles run along the
    // edge the same way, so one is wound wrongly or too many meet there.
    if (count != 1 || reverse == directed.end() || reverse->second != 1) return false;
  }
  // A mesh without triangles has no open edge either, but must not pass as closed.
  return !directed.empty();
}

// One row of the parameterised test: a shape, whether it should be watertight, and how far it
// reaches from its centre along each axis.
struct ShapeCase {
  PrimitiveShape shape;
  bool closed;
  glm::vec3 extents;  // half size
};

class PrimitiveTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveTest, IsWellFormed) {
  const ShapeCase& c = GetParam();
  const MeshData mesh = engine::MakePrimitive(c.shape, {0.2f, 0.4f, 0.6f, 1.0f}, 12);
  ASSERT_FALSE(mesh.indices.empty());
  EXPECT_EQ(IsClosed(mesh), c.closed);
  // Starts inside out, so the first vertex replaces both corners.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const engine::Vertex& v : mesh.vertices) {
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    EXPECT_EQ(v.color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis], c.extents[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(lo[axis], -c.extents[axis], 1e-4f) << "axis " << axis;
  }
  // Counter-clockwise around the outward normal: each face's winding agrees with its normals.
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const engine::Vertex& a = mesh.vertices[mesh.indices[i]];
    const engine::Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const engine::Vertex& d = mesh.vertices[mesh.indices[i + 2]];
    // The cross product points along the outward side of a counter-clockwise triangle, and its
    // length is twice the area, so zero length means a degenerate triangle.
    const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
    ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
    // Adds up all three normals because on curved shapes they differ from corner to corner; the
    // sum only has to point to the same side as the face.
    EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f)
        << "triangle " << i / 3 << " faces inwards";
  }
}

// The plane is the one open shape and has no thickness. The capsule is twice as tall as the
// others, reaching 1.0 up and down.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(ShapeCase{PrimitiveShape::Box, true, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Plane, false, {0.5f, 0.0f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Cylinder, true, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Cone, true, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Sphere, true, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Capsule, true, {0.5f, 1.0f, 0.5f}}),
                         [](const auto& shapeCase) {
                           // Names each case after its shape; GoogleTest needs these names to be
                           // unique and free of spaces.
                           return std::string(engine::PrimitiveName(shapeCase.param.shape));
                         });

TEST(MeshTest, ClosedBoxHasTwelveTriangles) {
  const MeshData box = engine::MakeBox();
  EXPECT_EQ(box.triangleCount(), 12u);
  // A box has eight corners, but each belongs to three faces with different normals, so vertices
  // cannot be shared between faces: 6 * 4 = 24.
  EXPECT_EQ(box.vertices.size(), 24u);  // flat faces: four corners each
}

TEST(MeshTest, CompositeModelMergesPlacedColouredParts) {
  const glm::vec4 orange{1.0f, 0.5f, 0.0f, 1.0f};
  const glm::vec4 blue{0.0f, 0.3f, 1.0f, 1.0f};
  // Scaled to 2 wide around x = 0, the seat sets the lowest x of the model, -1. The ball, of
  // radius 0.5 at height 2, sets the top at 2.5, and the mirrored box at x = 3 reaches 3.5.
  engine::ModelPart seat{PrimitiveShape::Box, {0, 0.5f, 0}, glm::quat(1, 0, 0, 0), {2, 1, 1}, orange};
  engine::ModelPart ball{PrimitiveShape::Sphere, {0, 2, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1), blue};
  // A mirroring scale must not turn the part inside out.
  engine::ModelPart mirrored{PrimitiveShape::Box, {3, 0, 0}, glm::quat(1, 0, 0, 0), {-1, 1, 1}, orange};
  const MeshData merged = engine::BuildModel({seat, ball, mirrored}, 12);
  // Built alone with the same colour and the same 12, so its triangle and vertex counts match
  // those of the ball inside the merged model.
  const MeshData sphere = engine::MakeSphere(blue, 12);
  ASSERT_EQ(merged.triangleCount(), 12u + sphere.triangleCount() + 12u);

  const engine::Mesh mesh("chair", merged);
  EXPECT_NEAR(mesh.bounds().min.x, -1.0f, 1e-4f);
  EXPECT_NEAR(mesh.bounds().max.x, 3.5f, 1e-4f);
  EXPECT_NEAR(mesh.bounds().max.y, 2.5f, 1e-4f);
  for (std::size_t i = 0; i < merged.vertices.size(); ++i) {
    const engine::Vertex& v = merged.vertices[i];
    // Parts are appended in the order given: 24 vertices for the seat, then the sphere, then the
    // mirrored box.
    const bool inSphere = i >= 24 && i < 24 + sphere.vertices.size();
    EXPECT_EQ(v.color, inSphere ? blue : orange) << "vertex " << i;
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
  // The mirrored box comes last, and its 12 triangles take up the final 36 indices.
  const std::size_t mirroredFirst = merged.indices.size() - 36;
  for (std::size_t i = mirroredFirst; i < merged.indices.size(); i += 3) {
    const auto& a = merged.vertices[merged.indices[i]];
    const auto& b = merged.vertices[merged.indices[i + 1]];
    const auto& c = merged.vertices[merged.indices[i + 2]];
    // A negative scale on one axis reverses the winding, so the merge has to turn the triangles
    // back to agree with their normals. Box faces are flat, so one corner's normal is enough.
    EXPECT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0.0f);
  }
}

// Gives each test an empty model folder and deletes it afterwards. The process id in the name
// keeps test processes that run at the same time out of each other's files.
class ModelFileTest : public testing_support::TestWorld {
 protected:
  ModelFileTest()
      : folder_(std::filesystem::temp_directory_path() / ("vacuvia-models-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
  }
  ~ModelFileTest() override { std::filesystem::remove_all(folder_); }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a library reads it.
    std::ofstream(folder_ / (name + ".json")) << text;
  }

  std::filesystem::path folder_;
};

TEST_F(ModelFileTest, ParsesPartsFromJson) {
  // The second part leaves out position and colour and gives one number as its scale. All of that
  // is valid: it must parse without a log line, and 0.5 applies to all three axes.
  const auto parts = engine::ParseModel(nlohmann::json::parse(R"({"parts": [
      {"shape": "box", "position": [0, 0.5, 0], "scale": [1, 2, 1], "color": "#ff8800"},
      {"shape": "cylinder", "rotation": [90, 0, 0], "scale": 0.5}]})"),
                                        "test");
  ASSERT_TRUE(parts);
  ASSERT_EQ(parts->size(), 2u);
  EXPECT_EQ((*parts)[0].shape, PrimitiveShape::Box);
  EXPECT_EQ((*parts)[0].scale, glm::vec3(1, 2, 1));
  EXPECT_NEAR((*parts)[0].color.g, 0x88 / 255.0f, 1e-3f);
  EXPECT_EQ((*parts)[1].shape, PrimitiveShape::Cylinder);
  EXPECT_EQ((*parts)[1].scale, glm::vec3(0.5f));
  // Rotations are in degrees: 90 about X carries the up axis onto positive Z.
  EXPECT_NEAR(glm::length((*parts)[1].rotation * glm::vec3(0, 1, 0) - glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ModelFileTest, BrokenDescriptionsLogOneLineEach) {
  // Each text is well-formed JSON, so parse succeeds and the rejection has to come from
  // ParseModel. One bad part is enough to refuse the whole model.
  const char* broken[] = {
      R"([1, 2])",
      R"({"pieces": []})",
      R"({"parts": []})",
      R"({"parts": [{"position": [0, 0, 0]}]})",
      R"({"parts": [{"shape": "teapot"}]})",
      R"({"parts": [{"shape": "box", "color": "orange"}]})",
      R"({"parts": [{"shape": "box", "position": [0, 1]}]})",
      R"({"parts": [{"shape": "box", "scale": "big"}]})",
  };
  for (const char* text : broken) {
    // Cleared for each text, so the count below belongs to that text alone.
    log.Clear();
    EXPECT_FALSE(engine::ParseModel(nlohmann::json::parse(text), "m.json")) << text;
    EXPECT_EQ(log.lines().size(), 1u) << text;
  }
}

TEST_F(ModelFileTest, LibraryBuildsNamesAndFallsBackToABoxOnce) {
  Write("stool",
        R"({"parts": [{"shape": "cylinder", "color": "#00ff00"}, {"shape": "box", "position": [0, 1, 0]}]})");
  Write("broken", R"({"parts": [{"shape": "teapot"}]})");
  // Not even valid JSON, unlike the broken file above. The library has to absorb the parse failure
  // and hand out its fallback like it does for the others.
  Write("garbled", R"({"parts": [)");
  engine::MeshLibrary library(folder_);

  const auto sphere = library.Get("Sphere");
  EXPECT_EQ(sphere->name(), "Sphere");
  EXPECT_EQ(library.Get("Sphere"), sphere);  // built once, shared
  const auto stool = library.Get("stool");
  EXPECT_EQ(stool->vertices().front().color, glm::vec4(0, 1, 0, 1));
  // The fallback box has exactly 12 triangles, so more than that shows the stool was really built
  // from its file.
  EXPECT_GT(stool->triangleCount(), 12u);
  EXPECT_TRUE(log.lines().empty());

  for (const char* bad : {"broken", "garbled", "missing"}) {
    log.Clear();
    EXPECT_EQ(library.Get(bad), library.fallback()) << bad;
    // The second request checks that the failure is remembered: it returns the same fallback
    // without logging again.
    EXPECT_EQ(library.Get(bad), library.fallback()) << bad;
    EXPECT_EQ(log.lines().size(), 1u) << bad;
    // Having handed out a fallback for a name does not make the library claim to have that mesh.
    EXPECT_FALSE(library.Has(bad));
  }
  EXPECT_EQ(library.fallback()->triangleCount(), 12u);
}

}  // namespace
