#pragma once
// Builds objects of the shipped menu scene by name, as the scene loader builds them, so tests
// run the components with the fields the scene gives them: under an inactive holder "Menu",
// activated once every field is set.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/asset_paths.h"
#include "engine/assets/prefab_library.h"
#include "engine/assets/scene_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game::services_test {

inline void BuildFromMenu(engine::World& world, const std::vector<std::string>& names) {
  engine::SceneObject& holder = world.CreateObject("Menu");
  holder.SetActive(false);
  const std::optional<nlohmann::json> menu = engine::ReadJsonAsset("scenes/menu.json");
  ASSERT_TRUE(menu);
  const nlohmann::json& objects = menu->at("objects");
  engine::PrefabLibrary prefabs(world);
  engine::SceneBuilder builder(world, prefabs, "menu.json");
  int built = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::string name = objects[i].value("name", "");
    if (std::find(names.begin(), names.end(), name) == names.end()) continue;
    ASSERT_NE(builder.Build(objects[i], &holder, "/objects/" + std::to_string(i)), nullptr) << name;
    ++built;
  }
  builder.ResolveReferences();
  holder.SetActive(true);
  ASSERT_EQ(built, static_cast<int>(names.size()));
}

}  // namespace game::services_test
