// Transforms, parenting, finding and weak references.

#include <gmock/gmock.h>

#include <glm/gtc/epsilon.hpp>

#include "support/test_world.h"

namespace {

// Compares component by component with a tolerance of 0.0001, since rotations computed in floats
// rarely give exact values.
MATCHER_P(Near, expected, "") {
  return glm::all(glm::epsilonEqual(arg, expected, 1e-4f));
}

class Hierarchy : public testing_support::TestWorld {};

TEST_F(Hierarchy, WorldPlacementFollowsTheParentChain) {
  auto& parent = world.CreateObject("p");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale(glm::vec3(2));
  auto& child = world.CreateObject("c", &parent);
  child.transform().SetLocalPosition({0, 0, 1});

  // The child's offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by the
  // parent's (10, 0, 0).
  EXPECT_THAT(child.transform().position(), Near(glm::vec3(12, 0, 0)));  // +Z turned 90 deg about Y is +X
  EXPECT_THAT(child.transform().forward(), Near(glm::vec3(1, 0, 0)));
  EXPECT_THAT(child.transform().lossyScale(), Near(glm::vec3(2)));

  // The child's world values were read just above, so they may be cached by now. Moving the parent
  // must make them stale: the turned offset (2, 0, 0) plus (0, 5, 0) gives (2, 5, 0).
  parent.transform().SetLocalPosition({0, 5, 0});
  EXPECT_THAT(child.transform().position(), Near(glm::vec3(2, 5, 0))) << "cached world values refresh";
}

TEST_F(Hierarchy, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
  auto& a = world.CreateObject("a");
  a.transform().SetPosition({5, 0, 0});
  auto& b = world.CreateObject("b");
  b.transform().SetPosition({1, 2, 3});

  // With true the world position stays, so the local one is worked out anew: (1, 2, 3) minus the
  // parent's (5, 0, 0) is (-4, 2, 3).
  b.SetParent(&a, true);
  EXPECT_THAT(b.transform().position(), Near(glm::vec3(1, 2, 3)));
  EXPECT_THAT(b.transform().localPosition(), Near(glm::vec3(-4, 2, 3)));

  // With false the local numbers stay as they are and, without a parent, become the world
  // position, so the object jumps.
  b.SetParent(nullptr, false);
  EXPECT_THAT(b.transform().position(), Near(glm::vec3(-4, 2, 3)));
  EXPECT_EQ(b.parent(), nullptr);
  EXPECT_EQ(b.scene(), &world.activeScene());
}

TEST_F(Hierarchy, StampGrowsWhenAnAncestorMoves) {
  auto& a = world.CreateObject("a");
  auto& b = world.CreateObject("b", &a);
  const auto before = b.transform().changeStamp();
  // Nothing is set on the child itself; its stamp has to reflect changes further up the chain, so
  // that code comparing stamps notices them.
  a.transform().SetLocalPosition({1, 0, 0});
  EXPECT_GT(b.transform().changeStamp(), before);
}

TEST_F(Hierarchy, RefusesToParentUnderOwnDescendant) {
  auto& a = world.CreateObject("a");
  auto& b = world.CreateObject("b", &a);
  // Accepting this would close a loop in the tree, and walks up the parents would not end. The
  // call is refused with a log line and both links stay as they were.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_TRUE(log.ContainsSubstring("one of its own descendants"));
}

TEST_F(Hierarchy, FindByNameSeesOnlyActiveObjectsFindByPathSeesAll) {
  auto& canvas = world.CreateObject("Canvas");
  auto& panel = world.CreateObject("Panel", &canvas);
  auto& hidden = world.CreateObject("New", &panel);
  hidden.SetActive(false);

  EXPECT_EQ(world.Find("Panel"), &panel);
  EXPECT_EQ(world.Find("New"), nullptr);
  // A path searched from an object is relative to that object and also finds inactive targets,
  // unlike the search from the world.
  EXPECT_EQ(canvas.Find("Panel/New"), &hidden);
  EXPECT_EQ(canvas.Find("Panel/Missing"), nullptr);
  EXPECT_EQ(world.Find("Canvas/Panel"), &panel);
  EXPECT_EQ(world.Find("Canvas/Panel/New"), nullptr) << "an inactive target is not found from the world";
}

TEST_F(Hierarchy, ActiveInHierarchyNeedsEveryAncestor) {
  auto& a = world.CreateObject("a");
  auto& b = world.CreateObject("b", &a);
  auto& c = world.CreateObject("c", &b);
  b.SetActive(false);
  EXPECT_FALSE(c.activeInHierarchy());
  EXPECT_TRUE(c.activeSelf());
  // The object's own flag was on throughout, so leaving the inactive parent is enough to make it
  // active.
  c.SetParent(&a);
  EXPECT_TRUE(c.activeInHierarchy()) << "moving out from under an inactive parent activates";
}

TEST_F(Hierarchy, TagsAndLayers) {
  auto& a = world.CreateObject("a");
  a.SetTag("Player");
  a.SetLayer(10);
  EXPECT_EQ(world.FindWithTag("Player"), &a);
  // A refused layer leaves the previous one in place.
  a.SetLayer(40);
  EXPECT_EQ(a.layer(), 10);
  EXPECT_TRUE(log.ContainsSubstring("out of range"));
}

TEST_F(Hierarchy, RefsReadAsNoneOnceTheTargetIsGoneEvenWhenTheSlotIsReused) {
  auto* first = &world.CreateObject("first");
  engine::Ref<engine::SceneObject> ref = first;
  EXPECT_EQ(ref.Get(), first);
  world.DestroyImmediate(first);
  EXPECT_EQ(ref, nullptr);
  EXPECT_FALSE(ref);

  auto& second = world.CreateObject("second");  // likely takes the freed slot
  // The old reference must not take the new object for its lost target, so comparing the slot
  // alone would not be enough.
  EXPECT_EQ(ref, nullptr);
  EXPECT_NE(engine::Ref<engine::SceneObject>(&second), nullptr);
}

TEST_F(Hierarchy, SurvivingObjectsMoveToThePersistentScene) {
  auto& keep = world.CreateObject("keep");
  auto& child = world.CreateObject("child", &keep);
  // The child is passed, yet its parent moves as well: an object cannot survive without the tree
  // it hangs in, so the whole tree changes scene.
  world.DontDestroyOnLoad(child);
  EXPECT_EQ(keep.scene(), &world.dontDestroyOnLoadScene());
  world.CreateObject("drop");
  world.UnloadScene(world.activeScene());
  EXPECT_EQ(world.Find("drop"), nullptr);
  EXPECT_EQ(world.Find("keep"), &keep);
}

}  // namespace
