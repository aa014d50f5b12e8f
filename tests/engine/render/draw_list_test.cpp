// Sorting and batching what a camera draws, on the CPU: opaque renderers batch by mesh and
// shader whatever their colours, see-through ones go back to front, and the camera's layer
// mask and view volume leave things out.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "support/test_world.h"

namespace {

using engine::DrawList;
using engine::MeshRenderer;

// Pitched 45 degrees down from (0, 20, -20), the camera looks straight at the world origin from
// about 28.3 units away, so props near the origin are in view. The tests share one list and may
// call Build on it repeatedly, each call replacing the earlier result.
class DrawListTest : public testing_support::TestWorld {
 protected:
  DrawListTest() {
    engine::Screen::Reset();
    engine::SceneObject& eye = world.CreateObject("Camera");
    eye.transform().SetPosition({0, 20, -20});
    eye.transform().SetEulerAngles({45, 0, 0});
    camera = &eye.AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
  }

  // The object takes the mesh name as its own name, and the colour travels in the renderer's
  // material, replaced here as a whole.
  MeshRenderer& Add(const std::string& mesh, glm::vec3 position, const glm::vec4& color = glm::vec4(1),
                    const std::string& shader = "Lit") {
    engine::SceneObject& object = world.CreateObject(mesh);
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.material() = engine::Material(shader, color);
    return renderer;
  }

  engine::Camera* camera = nullptr;
  DrawList list;
};

TEST_F(DrawListTest, ThousandsOfPropsOfThirtyKindsBatchByMesh) {
  const char* meshes[] = {"Box", "Sphere", "Cylinder", "Cone", "Capsule", "Plane"};
  const glm::vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}};
  for (int i = 0; i < 5000; ++i) {
    // A grid of 100 columns and 50 rows, with x from -4 to 3.92 and z from -5 to 4.8. It is kept
    // small so that the whole of it fits in view and nothing is culled.
    const glm::vec3 at{static_cast<float>(i % 100) * 0.08f - 4.0f, 0.0f,
                       static_cast<float>(i / 100) * 0.2f - 5.0f};
    // The colour moves on once every six props, so each mesh meets all five colours: prop 0 is a
    // red Box and prop 6 a green one.
    Add(meshes[i % 6], at, colours[(i / 6) % 5]);
  }
  list.Build(*camera, true);
  ASSERT_EQ(list.culledCount(), 0u);
  ASSERT_EQ(list.opaque().size(), 6u);
  ASSERT_EQ(list.instances().size(), 5000u);
  std::uint32_t total = 0;
  for (const engine::DrawBatch& batch : list.opaque()) {
    total += batch.count;
    // Every instance of a batch is a renderer of that batch's mesh, each keeping its own colour.
    std::set<std::tuple<float, float, float>> colourSet;
    // A batch owns the run of instances from first up to, but not including, first + count.
    for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
      const glm::vec4& c = list.instances()[i].color;
      colourSet.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(colourSet.size(), 5u) << batch.mesh->name();
  }
  EXPECT_EQ(total, 5000u);

  // With the second argument false nothing is merged, so the same props give one batch each.
  list.Build(*camera, false);
  EXPECT_EQ(list.opaque().size(), 5000u);
  for (const engine::DrawBatch& batch : list.opaque()) ASSERT_EQ(batch.count, 1u);
}

TEST_F(DrawListTest, InstancesCarryPlacementAndColour) {
  MeshRenderer& box = Add("Box", {1, 2, 3}, {0.1f, 0.2f, 0.3f, 1.0f});
  box.transform().SetLocalScale({2, 2, 2});
  list.Build(*camera, true);
  ASSERT_EQ(list.instances().size(), 1u);
  const engine::InstanceData& data = list.instances()[0];
  EXPECT_EQ(data.color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  // glm matrices are stored by column: column 3 holds the position, and the first entry of column
  // 0 holds the X scale when there is no rotation.
  EXPECT_EQ(glm::vec3(data.model[3]), glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(data.model[0][0], 2.0f);
}

TEST_F(DrawListTest, SeeThroughRenderersGoBackToFrontAfterOpaqueOnes) {
  Add("Box", {0, 0, 0});
  // Added as far, near, middle, so neither insertion order nor its reverse would pass. Along the
  // view direction they lie at about 31.1, 24.0 and 29.0 units.
  Add("Sphere", {0, 0, 4}, {1, 0, 0, 0.5f}, "Transparent");   // far
  Add("Sphere", {0, 0, -6}, {0, 1, 0, 0.5f}, "Transparent");  // near
  Add("Box", {0, 0, 1}, {0, 0, 1, 0.5f}, "Transparent");      // middle
  list.Build(*camera, true);
  ASSERT_EQ(list.opaque().size(), 1u);
  ASSERT_EQ(list.transparent().size(), 3u);  // different meshes in turn: no merging across them
  // Each transparent batch here holds a single instance, so the one at first gives the colour of
  // the whole batch.
  const auto colourOf = [&](std::size_t i) { return list.instances()[list.transparent()[i].first].color; };
  EXPECT_EQ(colourOf(0), glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(colourOf(1), glm::vec4(0, 0, 1, 0.5f));
  EXPECT_EQ(colourOf(2), glm::vec4(0, 1, 0, 0.5f));

  // Neighbours in depth order with one mesh do merge into one instanced draw.
  Add("Box", {0, 0, 0.5f}, {1, 1, 1, 0.5f}, "Transparent");
  // The new box at z 0.5 sorts right behind the one at z 1 in drawing order, with the spheres on
  // either side. Four renderers therefore still make three batches: sphere, two boxes, sphere.
  list.Build(*camera, true);
  ASSERT_EQ(list.transparent().size(), 3u);
  EXPECT_EQ(list.transparent()[1].count, 2u);
}

TEST_F(DrawListTest, LayerMaskViewVolumeAndEnabledStateLeaveRenderersOut) {
  MeshRenderer& seen = Add("Box", {0, 0, 0});
  MeshRenderer& onHoseLayer = Add("Box", {1, 0, 0});
  onHoseLayer.sceneObject().SetLayer(17);
  Add("Box", {0, 20, -40});  // behind the camera
  Add("Box", {500, 0, 0});   // far off to the side
  MeshRenderer& disabled = Add("Box", {2, 0, 0});
  disabled.SetEnabled(false);
  MeshRenderer& inactive = Add("Box", {3, 0, 0});
  inactive.sceneObject().SetActive(false);

  // Every bit set except the one for layer 17.
  camera->cullingMask = ~static_cast<int>(engine::Layers::Bit(17));
  list.Build(*camera, true);
  ASSERT_EQ(list.instances().size(), 1u);
  EXPECT_EQ(glm::vec3(list.instances()[0].model[3]), seen.transform().position());
  // Five boxes are left out but only two count as culled, matching the two outside the view
  // volume. Layer, disabled and inactive exclusions do not add to the count.
  EXPECT_EQ(list.culledCount(), 2u);

  // As a signed int, -1 has every bit set, so the box on layer 17 comes back and joins the first
  // one.
  camera->cullingMask = -1;
  list.Build(*camera, true);
  EXPECT_EQ(list.instances().size(), 2u);
}

TEST_F(DrawListTest, RenderersOfAnotherWorldAreNotDrawn) {
  Add("Box", {0, 0, 0});
  engine::World other;
  engine::SceneObject& stranger = other.CreateObject("Stranger");
  stranger.AddComponent<MeshRenderer>();
  // Build is given no world, so it has to work out from the camera alone whose renderers to
  // collect.
  list.Build(*camera, true);
  EXPECT_EQ(list.instances().size(), 1u);
}

}  // namespace
