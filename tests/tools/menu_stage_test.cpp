// The menu's stage as map_gen writes it: every prop is a model of the thing library, shown
// but never swallowable.

#include <gtest/gtest.h>

#include <string>

#include "mapkit/menu_stage.h"
#include "things/things.h"

namespace {

using scenes::Json;

// Gives the first child of that name, or null when there is none. The pointer leads into the given
// object, which must outlive it.
const Json* NamedChild(const Json& object, const std::string& name) {
  const auto children = object.find("children");
  if (children == object.end()) return nullptr;
  for (const Json& child : *children) {
    if (child.value("name", "") == name) return &child;
  }
  return nullptr;
}

TEST(MenuStageTest, EveryPropShowsALibraryModelAndNothingCanBeSwallowed) {
  const Json stage = mapkit::MenuStage();
  const Json* props = NamedChild(stage, "Props");
  ASSERT_NE(props, nullptr);
  ASSERT_GE(props->at("children").size(), 5u);
  for (const Json& prop : props->at("children")) {
    const std::string name = prop.value("name", "");
    SCOPED_TRACE(name);
    // A prop's name doubles as its key in the thing library.
    const things::Kind* kind = things::Find(name);
    ASSERT_NE(kind, nullptr);
    std::string mesh;
    for (const Json& component : prop.value("components", Json::array())) {
      EXPECT_NE(component.value("type", ""), "Pickup");
      // Matching part of the type name covers every kind of collider, not just boxes.
      EXPECT_EQ(component.value("type", "").find("Collider"), std::string::npos);
      if (component.value("type", "") == "MeshRenderer") mesh = component.value("mesh", "");
    }
    // Searching back from position 0 tests for a prefix, so text may follow the kind's name. A
    // prop without a MeshRenderer leaves mesh empty and fails here.
    EXPECT_EQ(mesh.rfind("things/" + kind->name, 0), 0u) << mesh;
  }
}

}  // namespace
