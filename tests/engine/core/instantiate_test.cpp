// Template copies: field values, remapped internal references, kept external ones.

#include <gmock/gmock.h>

#include "engine/core/component_types.h"
#include "support/test_world.h"

namespace {

enum class Kind { A = 1, B = 2 };

// A plain struct described by its own Reflect, held in a list by the component below. It checks
// that references nested inside list elements are remapped like direct ones.
struct Waypoint {
  glm::vec3 at{0};
  engine::Ref<engine::SceneObject> marker;
  void Reflect(engine::FieldVisitor& v) {
    v.Field("at", at);
    v.Field("marker", marker);
  }
};

// Holds one field for each kind of value a copy must carry: number, text, enum, vector, references
// to objects and to a component, and a list of structs.
class Linker : public engine::Behaviour {
 public:
  void Reflect(engine::FieldVisitor& v) override {
    v.Field("speed", speed);
    v.Field("label", label);
    v.Field("kind", kind);
    v.Field("color", color);
    v.Field("self", self);
    v.Field("inside", inside);
    v.Field("outside", outside);
    v.Field("partner", partner);
    v.Field("path", path);
  }
  float speed = 1.0f;
  std::string label;
  Kind kind = Kind::A;
  glm::vec4 color{1.0f};
  engine::Ref<engine::SceneObject> self;
  engine::Ref<engine::SceneObject> inside;
  engine::Ref<engine::SceneObject> outside;
  engine::Ref<Linker> partner;
  std::vector<Waypoint> path;
  // Left out of Reflect on purpose, so a copy shows the default 7 whatever the original holds.
  int notReflected = 7;
};

// No fixture registers this type, so copying has no way to create it by name.
class Unregistered : public engine::Component {};

class Copies : public testing_support::TestWorld {
 protected:
  Copies() { engine::ComponentTypes::Global().Register<Linker>("Linker"); }
};

TEST_F(Copies, CopyKeepsValuesAndRemapsReferencesInsideTheTree) {
  auto& outsideObject = world.CreateObject("Outside");
  auto& original = world.CreateObject("Template");
  auto& head = world.CreateObject("Head", &original);
  auto& rootLinker = original.AddComponent<Linker>();
  auto& headLinker = head.AddComponent<Linker>();
  rootLinker.speed = 4.5f;
  rootLinker.label = "vacuum";
  rootLinker.kind = Kind::B;
  rootLinker.color = {0.1f, 0.2f, 0.3f, 0.4f};
  rootLinker.self = &original;
  rootLinker.inside = &head;
  rootLinker.outside = &outsideObject;
  rootLinker.partner = &headLinker;
  // One marker points into the copied tree and the other outside it, so both outcomes are checked
  // within one list.
  rootLinker.path = {{{1, 2, 3}, &head}, {{4, 5, 6}, &outsideObject}};
  rootLinker.notReflected = 99;
  headLinker.SetEnabled(false);

  auto& copy = world.Instantiate(original);
  auto* copied = copy.GetComponent<Linker>();
  auto* copiedHead = copy.Find("Head");
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copiedHead, nullptr);

  EXPECT_EQ(copy.name(), "Template(Clone)");
  EXPECT_EQ(copied->speed, 4.5f);
  EXPECT_EQ(copied->label, "vacuum");
  EXPECT_EQ(copied->kind, Kind::B);
  EXPECT_EQ(copied->color, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(copied->notReflected, 7) << "only described fields are copied";
  // A reference to the original root becomes one to the copy's root. References are remapped when
  // their target lies in the copied tree and kept when it does not.
  EXPECT_EQ(copied->self.Get(), &copy);
  EXPECT_EQ(copied->inside.Get(), copiedHead);
  EXPECT_EQ(copied->outside.Get(), &outsideObject);
  EXPECT_EQ(copied->partner.Get(), copiedHead->GetComponent<Linker>());
  EXPECT_FALSE(copied->partner->enabled()) << "the enabled flag is copied";
  ASSERT_EQ(copied->path.size(), 2u);
  EXPECT_EQ(copied->path[0].at, glm::vec3(1, 2, 3));
  EXPECT_EQ(copied->path[0].marker.Get(), copiedHead);
  EXPECT_EQ(copied->path[1].marker.Get(), &outsideObject);
  EXPECT_EQ(rootLinker.inside.Get(), &head) << "the original is untouched";
}

TEST_F(Copies, PlacementWithAndWithoutParent) {
  auto& original = world.CreateObject("T");
  original.transform().SetPosition({1, 2, 3});
  auto& parent = world.CreateObject("P");
  parent.transform().SetPosition({10, 0, 0});

  EXPECT_EQ(world.Instantiate(original).transform().position(), glm::vec3(1, 2, 3));
  // Under a parent the original's local placement is kept, so the copy stands at (11, 2, 3) in the
  // world. It also keeps the plain name, while a copy made without a parent gets "(Clone)" added.
  auto& underParent = world.Instantiate(original, &parent);
  EXPECT_EQ(underParent.transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(underParent.name(), "T");
  // An explicit position is a world position even with a parent, so the parent's (10, 0, 0) does
  // not shift it. The quaternion has w first, which makes this one the identity.
  auto& placed = world.Instantiate(original, {0, 0, 5}, glm::quat(1, 0, 0, 0), &parent);
  EXPECT_EQ(placed.transform().position(), glm::vec3(0, 0, 5));
}

TEST_F(Copies, UnregisteredComponentIsLeftOutWithALogLine) {
  auto& original = world.CreateObject("T");
  original.AddComponent<Unregistered>();
  auto& copy = world.Instantiate(original);
  // The copy itself is still made; just the component is missing from it.
  EXPECT_EQ(copy.GetComponent<Unregistered>(), nullptr);
  EXPECT_TRUE(log.ContainsSubstring("unregistered type"));
}

TEST_F(Copies, ManyCopiesAndDestroysLeaveNothingBehind) {
  auto& original = world.CreateObject("T");
  world.CreateObject("Child", &original).AddComponent<Linker>();
  // Both counts are taken once the original is complete. The world's count covers what it still
  // holds, and the static one would also show objects that left the world but were not freed.
  const std::size_t objectsBefore = world.ObjectCount();
  const std::size_t liveBefore = engine::Object::LiveCount();
  for (int round = 0; round < 20; ++round) {
    std::vector<engine::SceneObject*> copies;
    for (int i = 0; i < 50; ++i) copies.push_back(&world.Instantiate(original));
    // Destroy merely queues the copies, and the step below carries it out. Without that step, 50
    // copies with a child each would pile up in every round.
    for (auto* c : copies) world.Destroy(c);
    Step();
  }
  EXPECT_EQ(world.ObjectCount(), objectsBefore);
  EXPECT_EQ(engine::Object::LiveCount(), liveBefore);
}

}  // namespace
