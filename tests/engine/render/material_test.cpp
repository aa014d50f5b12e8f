// Materials and render components without GL: shader switching and alpha as a fading wall
// uses them, per-renderer instances, and fields that load from scenes and survive copies.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/prefab_library.h"
#include "engine/assets/scene_builder.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/register.h"
#include "support/test_world.h"

namespace {

using engine::Material;
using engine::ShaderKind;

// Follows one material through a fade and back. Shader and colour are independent: switching the
// shader leaves the colour alone, and SetAlpha touches only the fourth component.
TEST(MaterialTest, SwitchesShaderAndAlphaAsAFadingWallDoes) {
  Material wall("Lit", {0.8f, 0.6f, 0.4f, 1.0f});
  EXPECT_EQ(wall.shader(), ShaderKind::Lit);
  ASSERT_TRUE(wall.SetShader("Transparent"));
  EXPECT_EQ(wall.shader(), ShaderKind::Transparent);
  EXPECT_TRUE(engine::IsBlended(wall.shader()));
  wall.SetAlpha(0.5f);
  EXPECT_EQ(wall.color(), glm::vec4(0.8f, 0.6f, 0.4f, 0.5f));
  // Alpha is clamped to the range 0 to 1, so -2 becomes 0 and 7 becomes 1.
  wall.SetAlpha(-2.0f);
  EXPECT_EQ(wall.alpha(), 0.0f);
  wall.SetAlpha(7.0f);
  EXPECT_EQ(wall.alpha(), 1.0f);
  ASSERT_TRUE(wall.SetShader("Lit"));
  EXPECT_FALSE(engine::IsBlended(wall.shader()));
  // Alpha is 1 here because of the clamped 7 above, not because going back to Lit restored it.
  EXPECT_EQ(wall.color(), glm::vec4(0.8f, 0.6f, 0.4f, 1.0f));
}

TEST(MaterialTest, EveryBuiltInShaderIsFoundByName) {
  for (const char* name : {"Lit", "Transparent", "Unlit", "Lines", "UI", "ImageFX/Greyscale"}) {
    // The result is empty for an unknown name. A found kind must give back exactly the name it was
    // looked up by, so the two mappings have to stay in step when a shader is added.
    const auto kind = engine::FindShader(name);
    ASSERT_TRUE(kind) << name;
    EXPECT_EQ(engine::ShaderName(*kind), name);
  }
  // The lookup is case-sensitive.
  EXPECT_FALSE(engine::FindShader("lit"));
}

// Components have to be registered before a scene can name them by type. Registration runs again
// for each test, so it must tolerate being repeated within one process.
class RenderComponentTest : public testing_support::TestWorld {
 protected:
  RenderComponentTest() { engine::render::RegisterComponents(); }

  // Builds one object from JSON text, then resolves references as a second step once the object
  // exists. The builder and prefab library end with this call, while the returned object lives on
  // in the fixture's world.
  engine::SceneObject* Load(const char* json) {
    engine::PrefabLibrary prefabs(world);
    engine::SceneBuilder builder(world, prefabs, "test.json");
    engine::SceneObject* object = builder.Build(nlohmann::json::parse(json), nullptr, "/objects/0");
    builder.ResolveReferences();
    return object;
  }
};

TEST_F(RenderComponentTest, UnknownShaderNameKeepsTheOldOneWithOneLogLine) {
  Material m("Unlit");
  // A failed switch reports false and changes nothing, so a caller can carry on with the old
  // shader.
  EXPECT_FALSE(m.SetShader("Glass"));
  EXPECT_EQ(m.shader(), ShaderKind::Unlit);
  EXPECT_EQ(m.shaderName(), "Unlit");
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(RenderComponentTest, RenderersOwnTheirMaterialsAcrossCopies) {
  engine::SceneObject& wall = world.CreateObject("Wall");
  auto& renderer = wall.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh("Cylinder");
  // Assigning through material() changes this renderer's own instance in place, including named
  // floats set afterwards.
  renderer.material() = Material("Lit", {0.1f, 0.2f, 0.3f, 1.0f});
  renderer.material().SetFloat("amount", 0.25f);

  // The copy shares the mesh by pointer but gets a material of its own.
  engine::SceneObject& copy = world.Instantiate(wall);
  auto* copied = copy.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->meshName(), "Cylinder");
  EXPECT_EQ(copied->mesh(), renderer.mesh());  // the mesh is shared
  EXPECT_EQ(copied->material().color(), renderer.material().color());
  EXPECT_EQ(copied->material().GetFloat("amount"), 0.25f);

  copied->material().SetShader("Transparent");
  copied->material().SetAlpha(0.5f);
  // The changes to the copy above must not reach the original; with a shared material, fading one
  // wall would fade every copy of it.
  EXPECT_EQ(renderer.material().shader(), ShaderKind::Lit);
  EXPECT_EQ(renderer.material().alpha(), 1.0f);
}

TEST_F(RenderComponentTest, MeshesBuiltInCodeSurviveCopies) {
  const auto mesh = engine::Mesh::Create("dune", engine::MakeCone());
  engine::SceneObject& original = world.CreateObject("Dune");
  original.AddComponent<engine::MeshRenderer>().SetMesh(mesh);
  const engine::SceneObject& copy = world.Instantiate(original);
  // Compares pointers, so the copy must carry the mesh itself. Building an equal one again would
  // not pass.
  EXPECT_EQ(copy.GetComponent<engine::MeshRenderer>()->mesh(), mesh);
}

TEST_F(RenderComponentTest, SceneFieldsLoadWithoutGl) {
  // Covers the accepted forms of a field: colours as hex text or as number arrays, enums and masks
  // as plain integers, and nested lists for effects and line points.
  engine::SceneObject* root = Load(R"({"name": "Root", "components": [
      {"type": "Camera", "fieldOfView": 35, "nearClipPlane": 0.5, "farClipPlane": 300, "depth": 2,
       "cullingMask": 256, "backgroundColor": "#102030", "clearFlags": 1,
       "imageEffects": [{"shader": "ImageFX/Greyscale", "floats": [{"name": "amount", "value": 0.75}]}]},
      {"type": "Light", "intensity": 0.9, "color": [1, 0.5, 0.25]},
      {"type": "MeshRenderer", "mesh": "Sphere", "material": {"shader": "Transparent", "color": "#ff000080"}},
      {"type": "LineRenderer", "positions": [[0, 0, 0], [1, 2, 3]], "startWidth": 0.15, "endWidth": 0.05,
       "useWorldSpace": false},
      {"type": "ParticleSystem", "startColor": "#ffff00", "startLifetime": 2, "startSpeed": 3, "startSize": 0.5,
       "gravityModifier": 0.5, "maxParticles": 50}]})");
  ASSERT_NE(root, nullptr);
  // The message is only evaluated when the check fails, so front() is never called on an empty
  // log.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

  const auto* camera = root->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->fieldOfView, 35.0f);
  EXPECT_EQ(camera->nearClipPlane, 0.5f);
  EXPECT_EQ(camera->farClipPlane, 300.0f);
  EXPECT_EQ(camera->depth, 2.0f);
  // The mask 256 is 1 << 8, so layer 8 is the only one drawn and layer 0 is not.
  EXPECT_TRUE(camera->DrawsLayer(8));
  EXPECT_FALSE(camera->DrawsLayer(0));
  EXPECT_EQ(camera->clearFlags, engine::CameraClear::DepthOnly);
  // The last pair of #102030 is blue: 0x30 is 48, and 48 / 255 is about 0.188.
  EXPECT_NEAR(camera->backgroundColor.b, 0x30 / 255.0f, 1e-3f);
  ASSERT_EQ(camera->imageEffects.size(), 1u);
  EXPECT_EQ(camera->imageEffects[0].shader(), ShaderKind::Greyscale);
  EXPECT_EQ(camera->imageEffects[0].GetFloat("amount"), 0.75f);

  EXPECT_EQ(root->GetComponent<engine::Light>()->intensity, 0.9f);
  const auto* renderer = root->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(renderer->mesh()->name(), "Sphere");
  EXPECT_EQ(renderer->material().shader(), ShaderKind::Transparent);
  // With eight hex digits the last pair is alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(renderer->material().alpha(), 128 / 255.0f, 1e-3f);
  const auto* line = root->GetComponent<engine::LineRenderer>();
  // The count is taken from the length of the positions array; the scene does not state it.
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), glm::vec3(1, 2, 3));
  EXPECT_FALSE(line->useWorldSpace);
  EXPECT_EQ(line->endWidth, 0.05f);
  const auto* particles = root->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(particles->maxParticles, 50);
  EXPECT_EQ(particles->startLifetime, 2.0f);

  // And a copy keeps them all.
  const engine::SceneObject& copy = world.Instantiate(*root);
  // Nested values, such as a float inside an effect inside the camera's list, have to be copied
  // too, not just the plain fields.
  EXPECT_EQ(copy.GetComponent<engine::Camera>()->imageEffects[0].GetFloat("amount"), 0.75f);
  EXPECT_EQ(copy.GetComponent<engine::LineRenderer>()->GetPosition(1), glm::vec3(1, 2, 3));
  EXPECT_EQ(copy.GetComponent<engine::MeshRenderer>()->material().shader(), ShaderKind::Transparent);
}

TEST_F(RenderComponentTest, UnknownShaderFromASceneDrawsLitAndIsReportedOnce) {
  // Each pass uses a new builder and prefab library, so the single report below must be remembered
  // somewhere that outlives them.
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* object = Load(
        R"({"name": "Odd", "components": [{"type": "MeshRenderer", "material": {"shader": "Chrome-Unknown"}}]})");
    // An unknown name does not stop the load: the object is still built and its renderer draws as
    // Lit.
    EXPECT_EQ(object->GetComponent<engine::MeshRenderer>()->material().shader(), ShaderKind::Lit);
  }
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
