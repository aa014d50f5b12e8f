// What a canvas hands the GPU: triangles in drawing order, faded by groups, copied by text
// effects, and stencil batches that push and pop masks around their children.

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/text_effects.h"
#include "ui_fixture.h"

namespace {

using engine::UIBatch;
using engine::UIStencilMode;

// Builds small canvases and checks the vertices and batches the mesh builder makes of them. The
// fixture supplies one overlay canvas, AddImage hangs images below it, and Build turns the tree
// into a UIMesh. Each image or glyph copy here becomes one quad of six vertices, so vertex 6 * n
// belongs to the n-th quad drawn, counted from 0, and the vertex count tells how many quads there
// are. The world-space test goes through BuildFrame instead, which returns one mesh per drawn
// canvas of the world.
class CanvasMesh : public ui_test::UIWorld {
 protected:
  // Initialised after the UIWorld base constructor has run, so the UI types are registered and the
  // screen is 540 x 960 by the time the canvas is made.
  engine::Canvas& canvas = MakeCanvas();
  // Puts the image on a new object of its own with the default anchoring. The result can be passed
  // back in as `parent`, which is how the tests nest images.
  engine::Image& AddImage(engine::Component& parent, const std::string& name,
                          glm::vec4 color = glm::vec4(1)) {
    auto& image = Element(parent, name).sceneObject().AddComponent<engine::Image>();
    image.color = color;
    return image;
  }
};

TEST_F(CanvasMesh, ParentsDrawBeforeChildrenAndSiblingsInOrder) {
  auto& back = AddImage(canvas, "Back", {1, 0, 0, 1});
  AddImage(back, "Front", {0, 1, 0, 1});
  AddImage(canvas, "Later", {0, 0, 1, 1});
  auto& hidden = AddImage(canvas, "Hidden", {1, 1, 1, 1});
  hidden.sceneObject().SetActive(false);
  const engine::UIMesh mesh = Build(canvas);
  // Three visible images make 3 * 6 = 18 vertices; the inactive one adds none. The walk is depth
  // first, so Back starts at 0, its child Front at 6 and the sibling Later at 12.
  ASSERT_EQ(mesh.vertices.size(), 18u);
  EXPECT_EQ(mesh.vertices[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(mesh.vertices[6].color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(mesh.vertices[12].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(mesh.batches.size(), 1u) << "one stencil state, one batch";
  EXPECT_FALSE(mesh.usesStencil());
}

TEST_F(CanvasMesh, GroupAlphasMultiplyDownTheTree) {
  auto& panel = AddImage(canvas, "Panel", {1, 1, 1, 0.8f});
  panel.sceneObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  auto& icon = AddImage(panel, "Icon");
  icon.sceneObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  auto& free = AddImage(icon, "Free");
  auto& own = free.sceneObject().AddComponent<engine::CanvasGroup>();
  // Cuts the chain above this object: neither the panel's nor the icon's 0.5 reaches it, and its
  // own 0.9 is all that remains.
  own.ignoreParentGroups = true;
  own.alpha = 0.9f;
  const engine::UIMesh mesh = Build(canvas);
  ASSERT_EQ(mesh.vertices.size(), 18u);
  // The panel's colour alpha times its group: 0.8 * 0.5 = 0.4. The icon is opaque but sits under
  // two groups: 0.5 * 0.5 = 0.25. The panel's colour alpha of 0.8 does not pass down, or the icon
  // would get 0.2.
  EXPECT_FLOAT_EQ(mesh.vertices[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(mesh.vertices[6].color.a, 0.25f);
  EXPECT_FLOAT_EQ(mesh.vertices[12].color.a, 0.9f);
  EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaFor(icon.sceneObject()), 0.25f)
      << "the same rule for code that asks";
}

TEST_F(CanvasMesh, MasksPushBeforeTheirChildrenAndPopAfterThem) {
  auto& outer = AddImage(canvas, "Outer");
  outer.sceneObject().AddComponent<engine::Mask>();
  auto& inner = AddImage(outer, "Inner");
  inner.sceneObject().AddComponent<engine::Mask>().showMaskGraphic = false;
  AddImage(inner, "Content");
  auto& silhouette = Element(inner, "Silhouette").sceneObject().AddComponent<engine::InvertedMaskedImage>();
  (void)silhouette;
  AddImage(canvas, "After");
  const engine::UIMesh mesh = Build(canvas);

  struct Expected {
    UIStencilMode mode;
    int ref;
    bool color;
  };
  // The reference counts the masks already open when a batch draws. Outer pushes at 0 and Inner at
  // 1, so what lies inside both tests against 2. Pops run in reverse, each with the level it
  // leaves: 2 for Inner, then 1 for Outer, which brings After back to 0. Pops write no colour, or
  // the mask's picture would be drawn again over its children.
  const std::vector<Expected> expected = {
      {UIStencilMode::PushMask, 0, true},   // the outer shape, drawn and written
      {UIStencilMode::PushMask, 1, false},  // the inner shape, written only
      {UIStencilMode::Inside, 2, true},     // content inside both
      {UIStencilMode::Outside, 2, true},    // the silhouette outside the inner shape
      {UIStencilMode::PopMask, 2, false},  {UIStencilMode::PopMask, 1, false},
      {UIStencilMode::Inside, 0, true},  // unclipped again
  };
  // Fatal on a mismatch, because the loop and the check on batch 5 index the batches without
  // testing bounds.
  ASSERT_EQ(mesh.batches.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const UIBatch& b = mesh.batches[i];
    EXPECT_EQ(b.stencil, expected[i].mode) << "batch " << i;
    EXPECT_EQ(b.stencilRef, expected[i].ref) << "batch " << i;
    EXPECT_EQ(b.colorWrite, expected[i].color) << "batch " << i;
    // One quad per batch: neighbours here always differ in mode or reference, so nothing merges.
    EXPECT_EQ(b.count, 6u) << "batch " << i;
  }
  // A pop draws the very shape its push drew.
  EXPECT_EQ(mesh.vertices[mesh.batches[5].first].position, mesh.vertices[mesh.batches[0].first].position);
  EXPECT_TRUE(mesh.usesStencil());
}

TEST_F(CanvasMesh, ShadowAndOutlineDrawOffsetCopiesBeneathTheText) {
  auto& object =
      Element(canvas, "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}}).sceneObject();
  auto& label = object.AddComponent<engine::Text>();
  label.text = "A";
  label.color = {1, 1, 1, 0.5f};
  const engine::UIMesh plain = Build(canvas);
  // The single glyph without effects is the baseline that the later positions are measured
  // against.
  ASSERT_EQ(plain.vertices.size(), 6u);

  auto& shadow = object.AddComponent<engine::Shadow>();
  shadow.effectColor = {0, 0, 0, 0.8f};
  shadow.effectDistance = {4, -6};  // units: 2 and 3 pixels here
  const engine::UIMesh shadowed = Build(canvas);
  ASSERT_EQ(shadowed.vertices.size(), 12u);
  EXPECT_EQ(shadowed.vertices[6].position, plain.vertices[0].position)
      << "the text itself comes last, on top";
  // Half a pixel per unit turns (4, -6) into (2, -3). The copy's alpha is the effect's times the
  // text's: 0.8 * 0.5 = 0.4.
  EXPECT_EQ(shadowed.vertices[0].position - plain.vertices[0].position, glm::vec3(2, -3, 0));
  EXPECT_EQ(shadowed.vertices[0].color, glm::vec4(0, 0, 0, 0.4f)) << "faded with the text's alpha";

  // With the shadow left on, its copies would add to the vertex count and to the offsets collected
  // below.
  shadow.SetEnabled(false);
  auto& outline = object.AddComponent<engine::Outline>();
  outline.effectDistance = {2, 2};
  const engine::UIMesh outlined = Build(canvas);
  // Four copies and the text itself: 5 * 6 = 30 vertices, with the copies in the first 24. Two
  // units are one pixel here, so they sit one pixel out on each diagonal, in no fixed order.
  ASSERT_EQ(outlined.vertices.size(), 30u);
  std::vector<glm::vec2> offsets;
  for (std::size_t copy = 0; copy < 4; ++copy) {
    offsets.push_back(glm::vec2(outlined.vertices[copy * 6].position - plain.vertices[0].position));
  }
  EXPECT_THAT(offsets, ::testing::UnorderedElementsAre(glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, 1),
                                                       glm::vec2(-1, -1)));
}

TEST_F(CanvasMesh, WorldSpaceCanvasesDrawFirstWithTheirCamerasMatrix) {
  // The sort orders speak for the overlay, -5 against 50, so the tag can come first only because
  // world-space canvases precede overlays.
  canvas.sortOrder = -5;
  AddImage(canvas, "Overlay");
  engine::Canvas& tag = MakeCanvas("Tag");
  tag.renderMode = engine::CanvasRenderMode::WorldSpace;
  tag.sortOrder = 50;
  AddImage(tag, "Flag");
  engine::SceneObject& eye = world.CreateObject("Main Camera");
  // The canvas is never handed a camera, so the builder has to find this one in the world.
  eye.SetTag("MainCamera");
  eye.transform().SetLocalPosition({0, 0, -10});
  const engine::Camera& camera = eye.AddComponent<engine::Camera>();
  const auto meshes = engine::UIMeshBuilder().BuildFrame(world, engine::Screen::size());
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_EQ(meshes[0].canvas, &tag);
  EXPECT_TRUE(meshes[0].worldSpace);
  EXPECT_EQ(meshes[0].viewProjection, camera.viewProjectionMatrix());
  EXPECT_EQ(meshes[1].canvas, &canvas);

  // With no camera to see it through, a panel's world units are no screen place: it is not drawn
  // (nor hit), rather than spread over the screen as if they were clip space.
  eye.SetActive(false);
  const auto unseen = engine::UIMeshBuilder().BuildFrame(world, engine::Screen::size());
  ASSERT_EQ(unseen.size(), 1u);
  EXPECT_EQ(unseen[0].canvas, &canvas);
}

}  // namespace
