// Suction: what the area in front of the nozzle pulls, breaks and converts, and that its
// physics step allocates nothing.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/physics/box_collider.h"
#include "game/players/hoover_collect.h"
#include "game/world/breakable_pickup.h"
#include "game/world/car.h"
#include "players_fixture.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Counts every allocation of the program while `counting` is on.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Every form that reaches operator delete is replaced too, so that no allocation made by the
// library's own operator new (the sort's nothrow buffer, arrays) is handed to free() here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace game::players_test {
namespace {

class SuctionTest : public PlayersTest {
 protected:
  HooverSuck& Suck(BasePlayer& player) { return *player.sceneObject().GetComponentInChildren<HooverSuck>(); }
  // In the suction area of a vacuum at the origin facing +z, clear of its mouth.
  static constexpr float kInArea = 1.9f;
  // Game time starts at 0 and the first poll comes once 0.2 s have passed.
  static constexpr int kFirstPoll = 12;
};

TEST_F(SuctionTest, PullsOnlyWhatTheVacuumsClassAllowsAndBreaksOnlyBuildingsOfItsClass) {
  Player& human = Vacuum();
  human.sizeClass = Pickup::SizeClass::MEDIUM;
  Pickup& fits = Thing(3, -0.5f, kInArea);
  Pickup& tooBig = Thing(4, 0.5f, kInArea);
  auto make = [&](int sizeClass, float x) -> BreakablePickup& {
    engine::SceneObject& object = world.CreateObject("Building", game_);
    object.SetLayer(Pickup::kPickupsLayer);
    object.transform().SetPosition({x, 0.5f, kInArea + 0.3f});
    object.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.2f));
    auto& breakable = object.AddComponent<BreakablePickup>();
    breakable.size = static_cast<Pickup::SizeClass>(sizeClass);
    return breakable;
  };
  // A building that breaks loses its breakable component, so both are watched through handles.
  engine::Ref<BreakablePickup> weak = make(3, -0.2f);
  engine::Ref<BreakablePickup> strong = make(4, 0.2f);
  BeginRound();
  Steps(5);  // settled on the floor
  const glm::vec3 bigAt = tooBig.transform().position();
  Steps(kFirstPoll + 5);

  EXPECT_TRUE(fits.sucked);
  EXPECT_LT(fits.transform().position().z, kInArea - 0.05f);  // on its way to the mouth
  EXPECT_FALSE(tooBig.sucked);
  EXPECT_NEAR(glm::distance(tooBig.transform().position(), bigAt), 0.0f, 1e-3f);
  EXPECT_EQ(weak, nullptr);  // broken
  ASSERT_NE(strong, nullptr);
  EXPECT_FALSE(strong->broken);
}

TEST_F(SuctionTest, AVacuumThatGrowsPullsItsNewClassAtTheNextStepFromTheLastPoll) {
  Player& human = Vacuum();
  human.sizeClass = Pickup::SizeClass::MEDIUM;
  Pickup& large = Thing(4, 0.0f, kInArea);
  BeginRound();
  Steps(kFirstPoll + 1);
  ASSERT_FALSE(large.sucked);
  human.sizeClass = Pickup::SizeClass::LARGE;
  Steps(1);  // well before the next poll
  EXPECT_TRUE(large.sucked);
}

TEST_F(SuctionTest, OnlyTheThirtyTwoPickupsOfAPollArePulled) {
  Vacuum();
  std::vector<Pickup*> many;
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 5; ++j) many.push_back(&Thing(1, -0.8f + 0.22f * i, 1.2f + 0.2f * j, 0.1f));
  }
  BeginRound();
  Steps(kFirstPoll);
  const auto sucked = std::count_if(many.begin(), many.end(), [](const Pickup* p) { return p->sucked; });
  EXPECT_EQ(sucked, HooverSuck::kPickupCapacity);
}

TEST_F(SuctionTest, TheSuctionStepAndARefusedMouthContactAllocateNothing) {
  Player& human = Vacuum();
  // No mouth: what is pulled stays in the area, so the buffer stays full for every step.
  world.DestroyImmediate(human.sceneObject().Find("Mouth"));
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 5; ++j) Thing(1, -0.8f + 0.22f * i, 1.2f + 0.2f * j, 0.1f);
  }
  Pickup& tooBig = Thing(5, 3.0f, 3.0f);
  engine::SceneObject& mouthObject = world.CreateObject("Mouth", &human.sceneObject());
  HooverCollect& mouth = mouthObject.AddComponent<HooverCollect>();
  BeginRound();
  Steps(kFirstPoll);
  HooverSuck& suck = Suck(human);
  ASSERT_EQ(suck.numPolledItems, HooverSuck::kPickupCapacity);
  engine::Collider* refused = tooBig.sceneObject().GetComponent<engine::Collider>();
  ASSERT_NE(refused, nullptr);

  long counted = 0;
  for (int i = 0; i < 200; ++i) {
    Steps(1);  // physics moves on, the polls come round every ten steps
    allocations = 0;
    counting = true;
    suck.FixedUpdate();
    mouth.OnTriggerEnter(*refused);
    counting = false;
    counted += allocations;
  }
  EXPECT_EQ(counted, 0);
  EXPECT_GT(suck.lastPollTime, 3.0f);  // polls ran during the measured steps
}

TEST_F(SuctionTest, ATrafficCarInTheAreaOfATinyVacuumBecomesAStillPickup) {
  Vacuum();
  engine::SceneObject& car = world.CreateObject("Car", game_);
  car.SetLayer(layers::kCar);
  car.transform().SetPosition({0, 0.5f, kInArea});
  car.AddComponent<engine::BoxCollider>();
  car.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  car.AddComponent<Car>();
  Pickup& pickup = car.AddComponent<Pickup>();
  pickup.size = Pickup::SizeClass::MASSIVE;
  pickup.isCar = true;
  pickup.SetEnabled(false);
  BeginRound();
  Steps(kFirstPoll);

  EXPECT_EQ(car.GetComponent<Car>(), nullptr);
  EXPECT_TRUE(pickup.enabled());
  EXPECT_EQ(car.layer(), Pickup::kPickupsLayer);
  EXPECT_FALSE(pickup.sucked);
  EXPECT_NEAR(car.transform().position().z, kInArea, 1e-3f);
}

TEST_F(SuctionTest, RivalsArePulledOnlyWhenPlayersMayEatEachOther) {
  for (bool eating : {false, true}) {
    SCOPED_TRACE(eating);
    for (const engine::Ref<BasePlayer>& player : std::vector(gameManager->players)) {
      if (player) world.DestroyImmediate(&player->sceneObject());
    }
    gameManager->playersCanEatEachOther = eating;
    Player& human = Vacuum();
    human.sizeClass = Pickup::SizeClass::HUGE;
    AIPlayer& rival = Vacuum<AIPlayer>({0, 0, 2.2f}, "Rival");
    BeginRound();
    rival.sceneObject().SetActive(true);  // the round switches rivals off; a rival map keeps them
    rival.ForceState(std::make_unique<AI::BaseState>());  // its own steering stays out of the way
    const float start = rival.transform().position().z;
    Steps(kFirstPoll + 10);
    if (eating) {
      EXPECT_LT(rival.transform().position().z, start - 0.05f);
    } else {
      EXPECT_NEAR(rival.transform().position().z, start, 1e-3f);
    }
  }
}

}  // namespace
}  // namespace game::players_test
