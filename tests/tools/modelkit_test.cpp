// modelkit against the engine: what the helpers write must be what the engine builds.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <tuple>
#include <vector>

#include "engine/render/model.h"
#include "modelkit/json_text.h"
#include "modelkit/model_json.h"
#include "modelkit/palette.h"

namespace {

using modelkit::Part;

// The model as the engine reads and builds it from the written file.
engine::MeshData BuildThroughEngine(const modelkit::Model& model) {
  const auto parts = engine::ParseModel(nlohmann::json::parse(modelkit::ModelToJson(model)), "test");
  EXPECT_TRUE(parts.has_value());
  return parts ? engine::BuildModel(*parts) : engine::MeshData{};
}

// Vertex positions, rounded to a grid and sorted, so two meshes compare as point sets.
std::vector<std::tuple<int, int, int>> PointSet(const engine::MeshData& mesh,
                                                glm::vec3 flip = glm::vec3(1.0f)) {
  std::vector<std::tuple<int, int, int>> points;
  for (const engine::Vertex& v : mesh.vertices) {
    const glm::vec3 p = v.position * flip * 100.0f;
    points.emplace_back(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)),
                        static_cast<int>(std::lround(p.z)));
  }
  std::sort(points.begin(), points.end());
  return points;
}

// A part turned about all three axes, off the origin: what mirrors and turns get wrong first.
const Part kTilted = modelkit::Box({0.3f, 0.4f, 0.2f}, {0.5f, 0.2f, 0.1f}, modelkit::palette::coral)
                         .Turned({20.0f, 35.0f, -50.0f});

TEST(ModelkitNumbers, FormatNumberIsFixedShortAndNeverNegativeZero) {
  const std::vector<std::pair<double, std::string>> cases{
      {0.5, "0.5"}, {2.0, "2"},         {-1.25, "-1.25"}, {1.23456, "1.235"}, {-0.0001, "0"},
      {1e-9, "0"},  {0.1 + 0.2, "0.3"}, {-12.0, "-12"},   {123.4, "123.4"},   {std::nan(""), "0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(modelkit::FormatNumber(value), text) << value;
  EXPECT_EQ(modelkit::FormatVec3({0.0f, -0.00001f, 1.0f}), "[0, 0, 1]");
}

TEST(ModelkitColors, HexRoundTripsAndBadTextIsRefused) {
  EXPECT_EQ(modelkit::ParseHex("#3d4454"), modelkit::palette::graphite);
  EXPECT_EQ(modelkit::ToHex(modelkit::palette::graphite), "#3D4454");
  for (const char* bad : {"", "3D4454", "#3D445", "#3D44540", "#3G4454"}) {
    EXPECT_FALSE(modelkit::ParseHex(bad).has_value()) << bad;
  }
  EXPECT_TRUE(modelkit::IsPaletteColor(modelkit::palette::woodDark));
  EXPECT_FALSE(modelkit::IsPaletteColor({0, 0, 0}));
  // Black is not in the palette; the darkest colour there is graphite.
  EXPECT_EQ(modelkit::NearestPaletteColor({0, 0, 0}), modelkit::palette::graphite);
  EXPECT_EQ(modelkit::Darker({200, 100, 0}, 0.25f), (modelkit::Rgb{150, 75, 0}));
}

TEST(ModelkitParts, WrittenPartsBuildInTheEngineAsDescribed) {
  modelkit::Model model;
  model.Add(kTilted);
  model.Add(modelkit::Capsule({0.0f, 1.0f, 0.0f}, 0.2f, 0.8f, modelkit::palette::teal));
  const auto parts = engine::ParseModel(nlohmann::json::parse(modelkit::ModelToJson(model, "about")), "test");
  ASSERT_TRUE(parts.has_value());
  ASSERT_EQ(parts->size(), 2u);
  EXPECT_EQ((*parts)[0].shape, engine::PrimitiveShape::Box);
  EXPECT_NEAR((*parts)[0].position.x, 0.3f, 1e-6f);
  EXPECT_NEAR((*parts)[0].scale.y, 0.2f, 1e-6f);
  EXPECT_NEAR((*parts)[0].color.r, 0xFF / 255.0f, 1e-6f);
  EXPECT_NEAR((*parts)[0].color.g, 0x6B / 255.0f, 1e-6f);
  // A capsule of length 0.8 spans 0.6..1.4; no rotation is written for an unturned part.
  const engine::MeshData capsule = engine::BuildModel({(*parts)[1]});
  float low = 10.0f, high = -10.0f;
  for (const engine::Vertex& v : capsule.vertices) {
    low = std::min(low, v.position.y);
    high = std::max(high, v.position.y);
  }
  EXPECT_NEAR(low, 0.6f, 1e-3f);
  EXPECT_NEAR(high, 1.4f, 1e-3f);
  EXPECT_EQ(modelkit::ModelToJson(model).find("\"rotation\": [0, 0, 0]"), std::string::npos);
}

TEST(ModelkitParts, MirrorsAndTurnsMatchTheEnginesGeometry) {
  modelkit::Model original, mirroredX, mirroredZ, turned;
  original.Add(kTilted);
  mirroredX.Add(modelkit::Mirrored(kTilted, modelkit::Axis::X));
  mirroredZ.Add(modelkit::Mirrored(kTilted, modelkit::Axis::Z));
  turned.Append(original, {1.0f, 0.0f, 2.0f}, 90.0f);
  const engine::MeshData mesh = BuildThroughEngine(original);
  EXPECT_EQ(PointSet(BuildThroughEngine(mirroredX)), PointSet(mesh, {-1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(PointSet(BuildThroughEngine(mirroredZ)), PointSet(mesh, {1.0f, 1.0f, -1.0f}));
  // A quarter turn about +y takes (x, z) to (z, -x), then the offset moves it.
  engine::MeshData expected = mesh;
  for (engine::Vertex& v : expected.vertices)
    v.position = {v.position.z + 1.0f, v.position.y, -v.position.x + 2.0f};
  EXPECT_EQ(PointSet(BuildThroughEngine(turned)), PointSet(expected));
}

TEST(ModelkitParts, ExtentHoldsEveryBuiltVertex) {
  modelkit::Model model;
  model.Add(kTilted);
  model.Add(
      modelkit::Cone({-0.5f, 0.2f, 0.1f}, 0.3f, 0.4f, modelkit::palette::leaf).Turned({90.0f, 0.0f, 30.0f}));
  model.Add(modelkit::Capsule({0.0f, 0.5f, -0.4f}, 0.1f, 0.6f, modelkit::palette::plum)
                .Turned({0.0f, 0.0f, 90.0f}));
  const modelkit::Extent extent = model.extent();
  for (const engine::Vertex& v : BuildThroughEngine(model).vertices) {
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(v.position[axis], extent.min[axis] - 1e-3f);
      EXPECT_LE(v.position[axis], extent.max[axis] + 1e-3f);
    }
  }
  // Tight for an unturned box.
  modelkit::Model box;
  box.Add(modelkit::BoxBetween({-1.0f, 0.0f, -2.0f}, {1.0f, 0.5f, 2.0f}, modelkit::palette::snow));
  EXPECT_FLOAT_EQ(box.extent().max.z, 2.0f);
  EXPECT_FLOAT_EQ(box.extent().min.x, -1.0f);
}

}  // namespace
