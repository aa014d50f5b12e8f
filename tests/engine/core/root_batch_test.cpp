// Destroying many roots at once: the survivors keep their order and places, and components
// that look the world over while the batch runs see only live roots.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "support/test_world.h"

namespace {

// On destroy it looks round the world as a game component may, and leaves a new root behind.
class Looker final : public engine::Behaviour {
 public:
  std::vector<std::string>* seen = nullptr;
  void OnDestroy() override {
    std::vector<Looker*> others;
    world().FindObjectsOfType(others);
    seen->push_back(std::to_string(others.size()));
    if (engine::SceneObject* keep = world().Find("Keep 3")) seen->push_back(keep->name());
    if (name() == "Gone 0") world().CreateObject("Left Behind");
  }
};

class RootBatch : public testing_support::TestWorld {};

TEST_F(RootBatch, DestroyingManyRootsKeepsTheOthersInOrderAndHooksSeeOnlyLiveRoots) {
  std::vector<std::string> seen;
  std::vector<engine::SceneObject*> keep;
  for (int i = 0; i < 6; ++i) {
    engine::SceneObject& gone = world.CreateObject("Gone " + std::to_string(i));
    gone.AddComponent<Looker>().seen = &seen;
    world.Destroy(&gone);
    keep.push_back(&world.CreateObject("Keep " + std::to_string(i)));
  }
  Step(1);  // the deferred destroys run as one batch

  const std::vector<engine::SceneObject*>& roots = world.activeScene().roots;
  ASSERT_EQ(roots.size(), keep.size() + 1);
  for (std::size_t i = 0; i < keep.size(); ++i) {
    EXPECT_EQ(roots[i], keep[i]);
    EXPECT_EQ(keep[i]->siblingIndex(), static_cast<int>(i));
  }
  EXPECT_EQ(roots.back()->name(), "Left Behind");
  // Each destroyed Looker saw the ones not yet destroyed, and the live roots by name.
  const std::vector<std::string> expected = {"5", "Keep 3", "4", "Keep 3", "3", "Keep 3",
                                             "2", "Keep 3", "1", "Keep 3", "0", "Keep 3"};
  EXPECT_EQ(seen, expected);

  // Single destroys afterwards still find their slot.
  world.DestroyImmediate(keep[2]);
  world.DestroyImmediate(keep[0]);
  EXPECT_EQ(world.activeScene().roots.size(), keep.size() - 1);
  EXPECT_EQ(keep[5]->siblingIndex(), 3);
  EXPECT_EQ(world.Find("Keep 2"), nullptr);
}

}  // namespace
