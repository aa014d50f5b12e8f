// Breakables and houses: when and how the pieces come loose, the city revealed once, the wall
// class from the settings, the break message, and the house's four turned rooms.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/game_setup.h"
#include "game/match/game_manager.h"
#include "game/match/match_fixture.h"
#include "game/world/breakable_pickup.h"
#include "game/world/house.h"
#include "game/world/room.h"

namespace game::world_test {
namespace {

using SC = Pickup::SizeClass;

// Breaks walls and builds houses in a physics world without gravity, then checks what changes at
// once and what changes on later steps. MarkerUI replaces the UI manager's marker drawing with a
// list of texts, and BreakableTest sets it beside a real game manager. Tests fill in a wall's or
// house's fields after creating it and then step once, because its start reads those values. After
// that SetBroken() swaps the solid wall for its pieces over the following steps and removes the
// wall's own component, so tests copy what they need before breaking it.
class MarkerUI final : public UIManager {
 public:
  // Texts in the order they were shown; position, colour and the last number are dropped.
  std::vector<std::string> markers;
  void CreatePickupMarker(const glm::vec3&, const std::string& text, const glm::vec4&, int) override {
    markers.push_back(text);
  }
};

class BreakableTest : public match_test::MatchTest {
 protected:
  BreakableTest() : physics(world.AddSystem<engine::PhysicsWorld>(world)) {
    ConfigurePhysicsLayers(physics);
    physics.SetGravity(glm::vec3(0.0f));  // pushes alone move the pieces
    engine::SceneObject& managers = world.CreateObject("Managers");
    ui = &managers.AddComponent<MarkerUI>();
    manager = &managers.AddComponent<GameManager>();
    game = &world.CreateObject("Game");
    // The city is an empty object known only by its name and its place under the game object. No
    // test hands it to a wall, yet a city wall shows it, so both must stay as they are.
    city = &world.CreateObject("Map", game);
  }

  // Builds a wall with a solid face and the given number of loose pieces, placed 2 units apart
  // along x: six pieces sit at 0 to 10. The pieces are TINY whatever the wall's size. With 0
  // pieces the wall can still be broken, which suits tests that look at its class or message.
  BreakablePickup& MakeWall(const std::string& name, int pieces, SC size = SC::TINY) {
    engine::SceneObject& root = world.CreateObject(name, game);
    root.AddComponent<engine::BoxCollider>();
    BreakablePickup& wall = root.AddComponent<BreakablePickup>();
    wall.size = size;
    wall.fullWall = &world.CreateObject("Solid", &root);
    for (int i = 0; i < pieces; ++i) {
      engine::SceneObject& piece = world.CreateObject("Piece", &root);
      piece.transform().SetLocalPosition(glm::vec3(2.0f * static_cast<float>(i), 0.0f, 0.0f));
      piece.AddComponent<engine::BoxCollider>();
      piece.AddComponent<engine::Rigidbody>();
      piece.AddComponent<Pickup>().size = SC::TINY;
      wall.brokenWall.emplace_back(&piece);
    }
    return wall;
  }

  engine::PhysicsWorld& physics;
  MarkerUI* ui = nullptr;
  GameManager* manager = nullptr;
  engine::SceneObject* game = nullptr;
  engine::SceneObject* city = nullptr;
};

TEST_F(BreakableTest, PiecesComeLooseAtTheNextSchedulerStepPushedOnlyHorizontally) {
  BreakablePickup& wall = MakeWall("Wall", 6);
  Step(1);
  // A copy, because the wall component and its list are gone after the break, while the pieces
  // live on. The solid face is fetched early for the same reason.
  const auto pieces = wall.brokenWall;
  engine::SceneObject* solid = wall.fullWall.Get();
  for (const auto& piece : pieces) EXPECT_FALSE(piece->activeSelf());
  EXPECT_TRUE(solid->activeSelf());

  wall.SetBroken(true);
  EXPECT_FALSE(solid->activeSelf());
  for (const auto& piece : pieces) EXPECT_FALSE(piece->activeSelf()) << "released inside the break call";

  Step(2);
  // From here on the wall reference points at a removed component and must not be used.
  EXPECT_EQ(world.Find("Wall")->GetComponent<BreakablePickup>(), nullptr);  // it breaks only once
  EXPECT_EQ(world.Find("Wall")->GetComponent<engine::BoxCollider>(), nullptr);
  float horizontal = 0.0f;
  for (const auto& piece : pieces) {
    ASSERT_TRUE(piece->activeSelf());
    const Pickup* pickup = piece->GetComponent<Pickup>();
    EXPECT_TRUE(pickup->sucked);
    EXPECT_EQ(pickup->extraGravity, BreakablePickup::kExtraGravity);
    const glm::vec3 v = piece->GetComponent<engine::Rigidbody>()->velocity();
    // Gravity is off, so an exact zero means that the push had no vertical part.
    EXPECT_EQ(v.y, 0.0f);
    // Absolute values keep pushes in opposite directions from cancelling out in the sum.
    horizontal += std::abs(v.x) + std::abs(v.z);
  }
  EXPECT_GT(horizontal, 0.0f);

  // The extra tenth of a second puts the check safely past the end of the added gravity.
  StepSeconds(BreakablePickup::kExtraGravitySeconds + 0.1);
  for (const auto& piece : pieces) EXPECT_EQ(piece->GetComponent<Pickup>()->extraGravity, 0.0f);
}

TEST_F(BreakableTest, TheFirstCityWallToBreakShowsTheCityAndLaterOnesChangeNothing) {
  BreakablePickup& first = MakeWall("First", 1);
  BreakablePickup& second = MakeWall("Second", 1);
  BreakablePickup& plain = MakeWall("Plain", 1);
  // The flags are set before the first step, so both walls start as city walls; the plain one
  // keeps its default.
  first.triggerCityAppear = second.triggerCityAppear = true;
  Step(1);
  // The city is hidden only after the walls have started, so a later change must come from a
  // break.
  city->SetActive(false);

  plain.SetBroken(true);
  EXPECT_FALSE(city->activeSelf());
  EXPECT_FALSE(manager->houseWallsBroken);
  first.SetBroken(true);
  EXPECT_TRUE(city->activeSelf());
  EXPECT_TRUE(manager->houseWallsBroken);
  city->SetActive(false);  // hidden again by hand: a second city wall must not show it
  second.SetBroken(true);
  EXPECT_FALSE(city->activeSelf());
}

TEST_F(BreakableTest, AMassiveWallTakesItsClassFromTheSettingsAndOnlyAMessageShows) {
  struct Case {
    SC authored;
    int modifier;
    int expected;
  };
  // The setting is the class number itself and not an offset: 6 gives 6 and 8 gives 8. A LARGE
  // wall keeps its 4 even with the setting at 8.
  for (const Case c : {Case{SC::MASSIVE, 6, 6}, Case{SC::MASSIVE, 8, 8}, Case{SC::LARGE, 8, 4}}) {
    services->settings->gameplaySettings.wallSizeClassModifier = c.modifier;
    BreakablePickup& wall = MakeWall("Wall", 0, c.authored);
    Step(1);
    EXPECT_EQ(static_cast<int>(wall.size), c.expected);
  }
  // A map of its own house class overrides the settings for its massive walls only.
  GameMap shared;
  shared.id = "rivals";
  // The setting is still 8 from the last case, so a result of 4 can only come from the map. The
  // HUGE partition stays at 5.
  shared.houseWallClass = 4;
  manager->maps.push_back(shared);
  manager->SetActiveMap("rivals");
  BreakablePickup& houseWall = MakeWall("Shared House Wall", 0, SC::MASSIVE);
  BreakablePickup& partition = MakeWall("Partition", 0, SC::HUGE);
  Step(1);
  EXPECT_EQ(static_cast<int>(houseWall.size), 4);
  EXPECT_EQ(static_cast<int>(partition.size), 5);
  BreakablePickup& silent = MakeWall("Silent", 0);
  BreakablePickup& loud = MakeWall("Loud", 0);
  loud.messageOnBreak = "WALL!";
  Step(1);
  silent.SetBroken(true);
  loud.SetBroken(true);
  loud.SetBroken(true);  // the component is on its way out: a second call does nothing
  // Three break calls on two walls leave one marker: the wall without a message adds none, and
  // neither does the repeated call.
  EXPECT_EQ(ui->markers, (std::vector<std::string>{"WALL!"}));
}

TEST_F(BreakableTest, AOneTemplateHouseBuildsFourCopiesTurnedAQuarterEachAtTheOrigin) {
  engine::SceneObject& templ = world.CreateObject("Room Template", game);
  templ.AddComponent<Room>();
  world.CreateObject("Chair", &templ).transform().SetLocalPosition(glm::vec3(3.0f, 0.0f, 1.0f));
  // The template is switched off, but its copies must come out active, as checked below.
  templ.SetActive(false);
  engine::SceneObject& pivot = world.CreateObject("HousePivot", game);
  // The pivot stands away from the origin so that the two can be told apart: the rooms are its
  // children, yet must end up at world position 0.
  pivot.transform().SetPosition(glm::vec3(50.0f, 0.0f, 0.0f));
  House& house = pivot.AddComponent<House>();
  house.roomTemplates.emplace_back(templ.GetComponent<Room>());
  Step(1);

  ASSERT_EQ(House::instance, &house);
  ASSERT_EQ(house.rooms.size(), 4u);
  const float turns[] = {0.0f, 90.0f, 180.0f, 270.0f};
  for (std::size_t i = 0; i < 4; ++i) {
    const engine::SceneObject& room = house.rooms[i]->sceneObject();
    EXPECT_NE(&room, &templ);
    EXPECT_EQ(room.parent(), &pivot);
    EXPECT_TRUE(room.activeInHierarchy());
    EXPECT_NEAR(glm::length(room.transform().position()), 0.0f, 1e-4f);  // the origin, not the pivot
    const glm::quat expected = glm::angleAxis(glm::radians(turns[i]), glm::vec3(0, 1, 0));
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared: 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(room.transform().rotation(), expected)), 1.0f, 1e-4f) << turns[i];
  }
  EXPECT_FALSE(templ.activeSelf());

  // A house that builds no rooms keeps what the map placed.
  engine::SceneObject& other = world.CreateObject("Other House", game);
  House& placed = other.AddComponent<House>();
  placed.dontSpawnRooms = true;
  // A template is supplied as well, so a house that ignored the flag would build rooms and the
  // count would not stay at 1.
  placed.roomTemplates.emplace_back(templ.GetComponent<Room>());
  placed.rooms.emplace_back(house.rooms[0]);
  Step(1);
  EXPECT_EQ(placed.rooms.size(), 1u);
}

}  // namespace
}  // namespace game::world_test
