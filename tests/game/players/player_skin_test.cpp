// A vacuum's skin: which models show, the badge, the hose's colour, ends and width, the crown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/line_renderer.h"
#include "game/economy/skin_manager.h"
#include "game/game_setup.h"
#include "game/players/player.h"
#include "game/players/player_skin.h"
#include "support/test_world.h"

namespace game {
namespace {

// Skins A and Z share red and B is green, so a change between A and B shows in the hose's colour.
constexpr glm::vec4 kRedHose{1, 0, 0, 1};
constexpr glm::vec4 kGreenHose{0, 1, 0, 1};

HooverCharacter Skin(std::string name, glm::vec4 hose) {
  HooverCharacter skin;
  skin.name = std::move(name);
  skin.hoseColor = hose;
  return skin;
}

engine::SceneObject& Child(engine::World& world, engine::SceneObject& parent, const std::string& name,
                           const glm::vec3& at = glm::vec3(0.0f)) {
  engine::SceneObject& child = world.CreateObject(name, &parent);
  // The position is local, so attach points built with this helper move, turn and scale with their
  // parent.
  child.transform().SetLocalPosition(at);
  return child;
}

// The names of the switched-on skin models directly under `holder`.
std::vector<std::string> ShownModels(const engine::SceneObject& holder) {
  std::vector<std::string> shown;
  for (const engine::SceneObject* child : holder.children()) {
    // rfind with start 0 matches only at the beginning of the name, which keeps attach points and
    // other children out. activeSelf reads the child's own switch, whatever its parents' state.
    if (child->name().rfind("Model - ", 0) == 0 && child->activeSelf()) shown.push_back(child->name());
  }
  return shown;
}

// Builds a vacuum by hand, with just the child names the skin code looks up, and keeps pointers to
// its parts so that tests can compare lines and models with them. The usual order is MakeVacuum,
// then a Step that lets the skin set up its lines, then SetSkin, and another Step before line
// positions are read.
class PlayerSkinTest : public testing_support::TestWorld {
 protected:
  PlayerSkinTest() {
    RegisterComponents();
    skins = &world.CreateObject("Managers").AddComponent<SkinManager>();
    // Model C is the reverse of Z: the head has it, but no skin of that name is listed here.
    skins->skins = {Skin("A", kRedHose), Skin("B", kGreenHose), Skin("Z", kRedHose)};  // no "Z" models
  }

  struct Options {
    // With a Player the three segments are handed to it and not to the skin, which must then take
    // them over from there.
    bool player = false;
    bool segmentHosePoint = true;  // the first segment's own "HoseAttachPoint"
    bool badge = false;
  };

  /// A vacuum whose head holds models A, B and C and whose first segment holds models A and B,
  /// every model switched on as a freshly loaded scene might have them.
  PlayerSkin& MakeVacuum(Options options) {
    // Each call points the fixture at the new vacuum and leaves the former one in the world. The
    // badge, segmentHose and player pointers are written only when their option is on; otherwise
    // they keep the value from an earlier call.
    root = &world.CreateObject("Vacuum");
    engine::SceneObject& model = Child(world, *root, "Model");
    head = &Child(world, model, "Head", {0, 0, 0.5f});
    for (const char* name : {"Model - A", "Model - B", "Model - C"}) Child(world, *head, name);
    headHose = &Child(world, *head, "HoseAttachPoint", {0, 0.4f, 0.3f});
    if (options.badge) badge = &Child(world, Child(world, *root, "Canvas"), "New");

    trail1 = &Child(world, *root, "Trail1", {0, 0, -1});
    if (options.segmentHosePoint) segmentHose = &Child(world, *trail1, "HoseAttachPoint", {0, 0.3f, 0});
    wireStart = &Child(world, *trail1, "WireAttachPoint", {0, 0.1f, 0});
    for (const char* name : {"Model - A", "Model - B"}) {
      engine::SceneObject& segmentModel = Child(world, *trail1, name);
      // Index 8 is the letter after "Model - ". A's point sits at x = 0.2 and B's at -0.2, so a
      // hose hung on the wrong model is noticed.
      Child(world, segmentModel, "HoseAttachPoint", {name[8] == 'A' ? 0.2f : -0.2f, 0.25f, 0});
      Child(world, segmentModel, "Crown", {0, 1, 0});
    }
    trail2 = &Child(world, *root, "Trail2", {0.3f, 0.2f, -2});
    trail3 = &Child(world, *root, "Trail3", {0.1f, 0.2f, -2.5f});
    wireEnd = &Child(world, *trail3, "WireAttachPoint", {0, 0, -0.2f});

    if (options.player) {
      player = &root->AddComponent<Player>();
      player->trailBone1 = trail1;
      player->trailBone2 = trail2;
      player->trailBone3 = trail3;
    }
    PlayerSkin& skin = root->AddComponent<PlayerSkin>();
    if (!options.player) {
      // Assigning the segments after AddComponent is early enough, because the lines are set up
      // only at the first step or by a forced SetSkin.
      skin.trailBone1 = trail1;
      skin.trailBone2 = trail2;
      skin.trailBone3 = trail3;
    }
    return skin;
  }

  engine::SceneObject* SegmentPoint(const std::string& skin, const char* point) const {
    return trail1->Find("Model - " + skin + "/" + point);
  }

  // The world owns all these objects. Once a test destroys the root, the pointers to its parts are
  // stale until the next MakeVacuum.
  SkinManager* skins = nullptr;
  engine::SceneObject *root = nullptr, *head = nullptr, *headHose = nullptr, *badge = nullptr;
  engine::SceneObject *trail1 = nullptr, *trail2 = nullptr, *trail3 = nullptr;
  engine::SceneObject *segmentHose = nullptr, *wireStart = nullptr, *wireEnd = nullptr;
  Player* player = nullptr;
};

TEST_F(PlayerSkinTest, EachSkinShowsExactlyItsOwnHeadAndSegmentModelsAndHangsTheHoseOnIt) {
  PlayerSkin& skin = MakeVacuum({});
  Step(1);
  // The first A starts with every model switched on, and going back to A shows that a hidden model
  // is switched on again.
  for (const char* name : {"A", "B", "A"}) {
    SCOPED_TRACE(name);
    skin.SetSkin(name, false);
    const std::vector<std::string> expected{std::string("Model - ") + name};
    EXPECT_EQ(ShownModels(*head), expected);
    EXPECT_EQ(ShownModels(*trail1), expected);
    // The line positions are read only after a frame has run with the new skin.
    Step(1);
    ASSERT_TRUE(skin.mainHose);
    EXPECT_EQ(skin.mainHose->GetPosition(0), SegmentPoint(name, "HoseAttachPoint")->transform().position());
  }
}

TEST_F(PlayerSkinTest, ASkinWithoutAHeadModelLeavesNoHeadModelShown) {
  PlayerSkin& skin = MakeVacuum({});
  Step(1);
  for (const char* name : {"Z", "Unknown"}) {
    SCOPED_TRACE(name);
    // Wearing A first gives the next call a model to hide. Z is a listed skin without models,
    // while "Unknown" is not listed at all.
    skin.SetSkin("A", false);
    skin.SetSkin(name, false);
    EXPECT_TRUE(ShownModels(*head).empty());
    EXPECT_TRUE(ShownModels(*trail1).empty());
  }
}

TEST_F(PlayerSkinTest, TheNewBadgeShowsWhileTheSkinIsUnseenInTheShop) {
  PlayerSkin& skin = MakeVacuum({.badge = true});
  Step(1);
  skins->unlockedSkinsShopMarkers = {"B"};
  struct Case {
    const char* skin;
    bool badgeShown;
  };
  for (const Case& k : {Case{"B", true}, Case{"A", false}, Case{"B", true}}) {
    skin.SetSkin(k.skin, false);
    EXPECT_EQ(badge->activeSelf(), k.badgeShown) << k.skin;
  }
  skins->unlockedSkinsShopMarkers.clear();  // seen in the shop
  // The skin is set again because that call is what brings the badge up to date with the cleared
  // list.
  skin.SetSkin("B", false);
  EXPECT_FALSE(badge->activeSelf());
}

TEST_F(PlayerSkinTest, TheHoseTakesTheSkinsHoseColourAndAForcedSetUpRunsOnce) {
  PlayerSkin& skin = MakeVacuum({});
  // The forced call creates the hose at once, with no frame having run.
  skin.SetSkin("B", true);  // before the component's start
  ASSERT_TRUE(skin.mainHose);
  EXPECT_EQ(skin.mainHose->material.color(), kGreenHose);
  skin.SetSkin("A", false);
  EXPECT_EQ(skin.mainHose->material.color(), kRedHose);
  Step(1);
  int hoses = 0;
  // The comparison adds 1 for each child named "Hose". A second set-up during the step above would
  // make it 2.
  for (const engine::SceneObject* child : root->children()) hoses += child->name() == "Hose";
  EXPECT_EQ(hoses, 1);
}

TEST_F(PlayerSkinTest, NoLinesAreDrawnBeforeTheSetUpOrWithoutAHoseStart) {
  {
    PlayerSkin& skin = MakeVacuum({});
    skin.SetSkin("A", false);
    EXPECT_FALSE(skin.mainHose);
    EXPECT_FALSE(skin.trailWire);
    EXPECT_EQ(root->Find("Hose"), nullptr);
    EXPECT_EQ(root->Find("Wire"), nullptr);
  }
  PlayerSkin& bare = MakeVacuum({.segmentHosePoint = false});
  // No skin has been set, so no model offers a hose point either. The lines exist after 30 frames
  // but keep their initial zeros and widths.
  Step(30);
  ASSERT_TRUE(bare.mainHose && bare.trailWire);
  EXPECT_EQ(bare.mainHose->positions, std::vector<glm::vec3>(2, glm::vec3(0.0f)));
  // The wire has its own start point here, yet it too stays undrawn while the hose has none.
  EXPECT_EQ(bare.trailWire->positions, std::vector<glm::vec3>(3, glm::vec3(0.0f)));
  EXPECT_EQ(bare.mainHose->startWidth, PlayerSkin::kHoseWidth);
  EXPECT_EQ(bare.trailWire->startWidth, PlayerSkin::kWireWidth);

  // A skin without a segment model leaves the hose without a start: the lines stay as they were.
  bare.SetSkin("A", false);
  Step(1);
  // This is a copy, so it keeps the old points for the comparison at the end.
  const std::vector<glm::vec3> drawn = bare.mainHose->positions;
  ASSERT_NE(drawn[0], glm::vec3(0.0f));
  bare.SetSkin("C", false);
  // Moving the vacuum would shift any line that was redrawn, so unchanged points prove that
  // drawing stopped.
  root->transform().SetPosition({3, 0, 3});
  Step(1);
  EXPECT_EQ(bare.mainHose->positions, drawn);
}

TEST_F(PlayerSkinTest, TheLinesRunThroughTheAttachPointsAndSettleToTheirWidthForTheScale) {
  struct Case {
    float scale;
    float hose;
    float wire;
  };
  // The settled widths grow in proportion to the scale: 0.125 and 0.025 at scale 1, four times
  // that at scale 4.
  for (const Case& k : {Case{1.0f, 0.125f, 0.025f}, Case{4.0f, 0.5f, 0.1f}}) {
    SCOPED_TRACE(k.scale);
    PlayerSkin& skin = MakeVacuum({});
    root->transform().SetLocalScale(glm::vec3(k.scale));
    Step(1);
    ASSERT_TRUE(skin.mainHose && skin.trailWire);
    const engine::LineRenderer& hose = *skin.mainHose;
    const engine::LineRenderer& wire = *skin.trailWire;
    // Each frame closes this fraction of the gap to the target width; a frame of 0.02 s would
    // close a tenth. The first frame therefore ends a little way from the starting constant, and
    // the 600 frames below let the rest fade out.
    const float blend = static_cast<float>(world.time().deltaTime()) * 5.0f;
    EXPECT_NEAR(hose.startWidth, PlayerSkin::kHoseWidth + (k.hose - PlayerSkin::kHoseWidth) * blend, 1e-6);
    EXPECT_NEAR(wire.startWidth, PlayerSkin::kWireWidth + (k.wire - PlayerSkin::kWireWidth) * blend, 1e-6);

    Step(600);
    EXPECT_NEAR(hose.startWidth, k.hose, 1e-5);
    EXPECT_EQ(hose.endWidth, hose.startWidth);
    EXPECT_NEAR(wire.startWidth, k.wire, 1e-5);
    EXPECT_EQ(wire.endWidth, wire.startWidth);
    // Only the widths are eased. The points are compared exactly, and with no skin set the hose
    // starts at the segment's own attach point.
    EXPECT_EQ(hose.positions, (std::vector<glm::vec3>{segmentHose->transform().position(),
                                                      headHose->transform().position()}));
    EXPECT_EQ(wire.positions,
              (std::vector<glm::vec3>{wireStart->transform().position(), trail2->transform().position(),
                                      wireEnd->transform().position()}));
    // Destroying the root also ends the hose and wire references above, so this has to stay the
    // last statement of the pass.
    world.DestroyImmediate(root);
  }
}

TEST_F(PlayerSkinTest, OnAPlayerTheSkinUsesItsSegmentsWearsTheCrownAndLaysTheHoseOutBehind) {
  PlayerSkin& skin = MakeVacuum({.player = true});
  engine::SceneObject& decoy = world.CreateObject("Decoy");
  for (const char* name : {"Model - A", "Model - B"}) Child(world, decoy, name);
  // The decoy carries models of the same names, so a skin that kept it would switch those and
  // leave the real segment alone.
  skin.trailBone1 = &decoy;  // a player's own segments win over the scene's
  root->transform().SetPosition({5, 0, 2});
  root->transform().SetEulerAngles({0, 90, 0});  // forward is +x
  // The distances add up along the chain: 1.5, then 1.5 + 1.0 = 2.5, then 2.5 + 0.5 = 3.0 behind
  // the head.
  player->trailBone1Distance = 1.5f;
  player->trailBone2Distance = 1.0f;
  player->trailBone3Distance = 0.5f;
  Step(1);
  EXPECT_EQ(skin.trailBone1.Get(), trail1);

  for (const char* name : {"A", "B"}) {
    SCOPED_TRACE(name);
    skin.SetSkin(name, false);
    EXPECT_EQ(player->crown.Get(), SegmentPoint(name, "Crown"));
    EXPECT_EQ(ShownModels(*trail1), std::vector<std::string>{std::string("Model - ") + name});
    // Both decoy models are still on, so SetSkin did not touch them.
    EXPECT_EQ(ShownModels(decoy), (std::vector<std::string>{"Model - A", "Model - B"}));

    // The head is 0.5 ahead of the root at (5, 0, 2), so it stands at (5.5, 0, 2) and the segments
    // belong at x = 4, 3 and 2.5. No frame runs after SetSkin, so the layout must already hold
    // when it returns.
    const glm::vec3 headAt = head->transform().position();
    const glm::vec3 back(-1, 0, 0);
    const auto near = [](const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(trail1->transform().position(), headAt + back * 1.5f));
    EXPECT_TRUE(near(trail2->transform().position(), headAt + back * 2.5f));
    EXPECT_TRUE(near(trail3->transform().position(), headAt + back * 3.0f));
    // The vacuum faces +x and its first segment -z, a further quarter turn of yaw.
    EXPECT_TRUE(near(trail1->transform().forward(), {0, 0, -1}));
  }
}

}  // namespace
}  // namespace game
