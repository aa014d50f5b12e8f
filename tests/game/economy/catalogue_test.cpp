// The shipped catalogue: the menu scene's skins are the shared table of looks (so every skin has
// its models), every text they name exists in English and German, and every unlock code is an
// achievement of the table.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "economy_fixture.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/json_fields.h"
#include "engine/assets/prefab_library.h"
#include "engine/assets/scene_builder.h"
#include "game/game_setup.h"

namespace game::economy_test {
namespace {

class CatalogueTest : public EconomyTest {
 protected:
  // Component types have to be registered before the scene builder can create them from the names
  // in the JSON.
  CatalogueTest() { RegisterComponents(); }

  /// The menu scene's "Economy" object, built as the scene loader builds it.
  engine::SceneObject* BuildEconomy() {
    // A missing or unreadable scene gives a null pointer, as does a scene without the object, so
    // callers must check the result before using it.
    const std::optional<nlohmann::json> menu = engine::ReadJsonAsset("scenes/menu.json");
    if (!menu) return nullptr;
    const nlohmann::json& objects = menu->at("objects");
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (objects[i].value("name", "") != "Economy") continue;
      engine::PrefabLibrary prefabs(world);
      engine::SceneBuilder builder(world, prefabs, "menu.json");
      // The index goes into the path so that it points at the object's real place in the scene's
      // list, not at zero.
      engine::SceneObject* economy = builder.Build(objects[i], nullptr, "/objects/" + std::to_string(i));
      // References are resolved in a second step, after the object and its components exist.
      builder.ResolveReferences();
      return economy;
    }
    return nullptr;
  }

  // A table that cannot be read becomes an empty map, so the lookups report each key as absent
  // instead of the helper failing here.
  static std::map<std::string, std::string> Texts(const std::string& language) {
    const std::optional<nlohmann::json> table = engine::ReadJsonAsset("localization/" + language + ".json");
    return table ? table->get<std::map<std::string, std::string>>() : std::map<std::string, std::string>{};
  }
};

TEST_F(CatalogueTest, TheMenuCatalogueIsTheTableOfLooks) {
  engine::SceneObject* economy = BuildEconomy();
  ASSERT_NE(economy, nullptr);
  // Build problems are logged rather than returned, so an empty error log is part of the check;
  // the texts are printed if it fails.
  EXPECT_EQ(log.Count(engine::log::Level::Error), 0u) << testing::PrintToString(log.Texts());
  const SkinManager* skins = economy->GetComponent<SkinManager>();
  ASSERT_NE(skins, nullptr);
  ASSERT_NE(economy->GetComponent<LevelManager>(), nullptr);
  const std::optional<nlohmann::json> looks = engine::ReadJsonAsset("skins/looks.json");
  ASSERT_TRUE(looks);

  const nlohmann::json& player = looks->at("player");
  // This must be an ASSERT: the loop below indexes the skins by positions in the table of looks,
  // and a shorter list would be read past its end.
  ASSERT_EQ(skins->skins.size(), player.size());
  EXPECT_GE(skins->skins.size(), 15u);
  EXPECT_EQ(skins->skins.front().name, "Default");
  for (std::size_t i = 0; i < player.size(); ++i) {
    const HooverCharacter& skin = skins->skins[i];
    SCOPED_TRACE(skin.name);
    // Both colours start uninitialised and are filled by ParseColor, so parsing is asserted before
    // they are compared.
    glm::vec4 color, hose;
    ASSERT_TRUE(engine::ParseColor(player[i].at("color"), color));
    ASSERT_TRUE(engine::ParseColor(player[i].at("hoseColor"), hose));
    EXPECT_EQ(skin.name, player[i].at("name").get<std::string>());
    EXPECT_EQ(skin.color, color);
    EXPECT_EQ(skin.hoseColor, hose);
  }
  const nlohmann::json& rivals = looks->at("ai");
  // Rivals are compared by name and order only; as above, equal sizes are required before
  // indexing.
  ASSERT_EQ(skins->ai_skins.size(), rivals.size());
  for (std::size_t i = 0; i < rivals.size(); ++i) {
    EXPECT_EQ(skins->ai_skins[i].name, rivals[i].at("name").get<std::string>());
  }
}

TEST_F(CatalogueTest, EveryCatalogueTextExistsInBothLanguagesAndEveryUnlockCodeIsAnAchievement) {
  const std::optional<nlohmann::json> menu = engine::ReadJsonAsset("scenes/menu.json");
  const std::optional<nlohmann::json> looks = engine::ReadJsonAsset("skins/looks.json");
  ASSERT_TRUE(menu && looks);
  // Stays null unless the SkinManager's list is found below, and the array check after the loop
  // then stops the test.
  nlohmann::json catalogue;
  for (const nlohmann::json& object : menu->at("objects")) {
    if (object.value("name", "") != "Economy") continue;
    for (const nlohmann::json& component : object.at("components")) {
      if (component.at("type") == "SkinManager") catalogue = component.at("skins");
    }
  }
  ASSERT_TRUE(catalogue.is_array());
  // The valid ids come from a live manager rather than a copied list, so a changed achievement
  // table is picked up here without an edit.
  const AchievementManager& achievements = MakeAchievements();
  std::set<std::string> table;
  for (const Achievement& a : achievements.achievements) table.insert(a.id);

  const std::map<std::string, std::string> en = Texts("en"), de = Texts("de");
  // Shared by all skins and by both kinds of code, so a code used twice is noticed wherever the
  // second use stands.
  std::set<std::string> codes;
  int silhouettes = 0, byAchievement = 0, withNumber = 0, idleMode = 0;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const nlohmann::json& skin = catalogue[i];
    const std::string name = skin.at("name");
    SCOPED_TRACE(name);
    // The two files are paired by index, so a skin inserted in one needs its entry at the same
    // position in the other.
    EXPECT_EQ(skin.at("displayName"), looks->at("player")[i].at("displayName"));
    // Collects the texts this skin names. The display name is required, while the two unlock
    // messages are looked up only if present.
    std::vector<std::string> keys = {skin.at("displayName")};
    for (const char* field : {"unlockMessage", "idleModeUnlockMessage"}) {
      if (skin.contains(field)) keys.push_back(skin.at(field));
    }
    for (const std::string& key : keys) {
      EXPECT_TRUE(en.contains(key)) << key;
      EXPECT_TRUE(de.contains(key)) << key;
    }
    // The number is used unless the skin turns it off, so a message without the field
    // useUnlockNumber still needs a positive unlockNumber and the {0} placeholder in both
    // languages.
    const bool numbered = skin.value("useUnlockNumber", true) && skin.contains("unlockMessage");
    if (numbered) {
      EXPECT_GT(skin.value("unlockNumber", 0), 0);
      EXPECT_NE(en.at(skin.at("unlockMessage")).find("{0}"), std::string::npos);
      EXPECT_NE(de.at(skin.at("unlockMessage")).find("{0}"), std::string::npos);
      ++withNumber;
    }
    for (const char* field : {"unlockCode", "idleModeUnlockCode"}) {
      if (!skin.contains(field)) continue;
      const std::string code = skin.at(field);
      EXPECT_TRUE(table.contains(code)) << code;
      // insert returns false in its second part when the code is already in the set, which means
      // that one achievement would unlock twice.
      EXPECT_TRUE(codes.insert(code).second) << code << " unlocks two skins";
    }
    if (name != "Default") {
      EXPECT_TRUE(skin.contains("unlockCode")) << "no way to win it";
    }
    // Silhouette skins are tested first, so a skin that also has an unlock code is counted once,
    // as a silhouette.
    if (skin.value("silhouetteUnlock", false)) {
      ++silhouettes;
    } else if (skin.contains("unlockCode")) {
      ++byAchievement;
    }
    if (skin.contains("idleModeUnlockMessage")) ++idleMode;
  }
  // These lower limits keep the conditional checks above from passing merely because no skin of a
  // kind was there to be checked.
  EXPECT_GE(silhouettes, 3);
  EXPECT_GE(byAchievement, 3);
  EXPECT_GE(withNumber, 3);
  EXPECT_GE(idleMode, 1);
}

}  // namespace
}  // namespace game::economy_test
