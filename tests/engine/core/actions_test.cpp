// Scene-wired actions call named operations through the field descriptions.

#include <gmock/gmock.h>

#include "engine/core/actions.h"
#include "engine/core/component_types.h"
#include "support/test_world.h"

namespace {

class Door : public engine::Behaviour {
 public:
  void Reflect(engine::FieldVisitor& v) override {
    v.Field("clicks", clicks);
    // The operations capture this, so a name runs on whichever door is being described. Opening
    // adds one and closing takes one away, which lets the tests count calls.
    v.Action("Open", [this] { ++opened; });
    v.Action("Close", [this] { --opened; });
  }
  int opened = 0;
  engine::ActionList clicks;
};

class Actions : public testing_support::TestWorld {
 protected:
  // Copying leaves out components of unregistered types, so the copy test depends on this.
  Actions() { engine::ComponentTypes::Global().Register<Door>("Door"); }
  // Declared before the door because members are initialised in order and the door is added to
  // this object.
  engine::SceneObject& object = world.CreateObject("door");
  Door& door = object.AddComponent<Door>();
};

TEST_F(Actions, ListCallsEachNamedOperationInOrderAndSkipsDestroyedTargets) {
  auto& other = world.CreateObject("other").AddComponent<Door>();
  door.clicks = {{&door, "Open"}, {&other, "Open"}, {&door, "Open"}};
  EXPECT_EQ(engine::InvokeActions(door.clicks), 3);
  EXPECT_EQ(door.opened, 2);
  EXPECT_EQ(other.opened, 1);

  world.DestroyImmediate(&other.sceneObject());
  // The list still has three entries, but the one whose target is gone is passed over without an
  // error, leaving two calls.
  EXPECT_EQ(engine::InvokeActions(door.clicks), 2);
  EXPECT_EQ(log.Count(engine::log::Level::Error), 0u);
}

TEST_F(Actions, UnknownOperationIsOneLogLineAndNoCall) {
  door.clicks = {{&door, "Slam"}};
  EXPECT_EQ(engine::InvokeActions(door.clicks), 0);
  EXPECT_TRUE(log.Contains("Door on 'door' has no operation 'Slam'; nothing was called"));
  EXPECT_EQ(object.SendMessage("Open"), 1);
  EXPECT_EQ(door.opened, 1);
  // Names come in the order Reflect gives them, and the plain field "clicks" is not among them.
  EXPECT_THAT(engine::OperationNames(door), ::testing::ElementsAre("Open", "Close"));
}

TEST_F(Actions, CopiedListsPointAtTheCopies) {
  door.clicks = {{&door, "Open"}};
  auto& copy = world.Instantiate(object);
  auto* copied = copy.GetComponent<Door>();
  engine::InvokeActions(copied->clicks);
  EXPECT_EQ(copied->opened, 1);
  // Had the copied entry kept its old target, this door would have been opened instead.
  EXPECT_EQ(door.opened, 0);
}

}  // namespace
