/*
 * Checks how a JSON document becomes a tree of typed settings and how the tree is written back.
 * Defaults() gives the initial tree, FromJson replaces the values for which the document has a
 * usable entry, and FromFile does the same from a file. ToJson makes it possible to compare whole
 * trees, so a test also notices values that should not have changed. Bad input still yields a full
 * tree, with a log line that tells what was refused. The last test covers the key registration in
 * ServerObject.
 */
#include "game/settings/project_game_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/asset_paths.h"
#include "support/test_world.h"

namespace game {
namespace {

using nlohmann::json;

class SettingsDocumentTest : public testing_support::TestWorld {
 protected:
  // Built anew on each call and returned by value, so a test can edit its copy to describe the
  // tree it expects.
  static json DefaultsJson() { return ProjectGameSettings::Defaults()->ToJson(); }
};

TEST_F(SettingsDocumentTest, ShippedDocumentCarriesEveryKeyAtItsInitialValue) {
  std::ifstream in(engine::AssetRoot() / ProjectGameSettings::kShippedDocument);
  ASSERT_TRUE(in) << "assets/settings/game_settings.json is missing";
  const json shipped = json::parse(in);
  // The raw file is compared first, because FromFile would hide a gap: missing keys get their
  // initial values and unknown keys are ignored. Only this comparison finds a key that was left
  // out or misspelt.
  EXPECT_EQ(shipped, DefaultsJson());
  EXPECT_EQ(ProjectGameSettings::FromFile()->ToJson(), DefaultsJson());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsDocumentTest, EachUpgradeTrackHasItsOwnCostCurve) {
  // The tracks overwrite the cost class's own initial values; a track left at them would price
  // speed and offline upgrades like the battery.
  const auto settings = ProjectGameSettings::Defaults();
  struct Row {
    // Refers into the settings tree, so the tree must outlive the rows.
    const UpgradeCostSettings& cost;
    float base, multiplier, exponent, boost;
  };
  const Row rows[] = {{settings->upgradeSettings.battery.cost, 200, 100, 1.8f, 3},
                      {settings->upgradeSettings.speed.cost, 10, 100, 1.4f, 0},
                      {settings->upgradeSettings.offline.cost, 100, 100, 1.5f, 0}};
  for (const Row& row : rows) {
    EXPECT_FLOAT_EQ(row.cost.costBase, row.base);
    EXPECT_FLOAT_EQ(row.cost.costMultiplier, row.multiplier);
    EXPECT_FLOAT_EQ(row.cost.costExponent, row.exponent);
    EXPECT_FLOAT_EQ(row.cost.costExpoLevelBoost, row.boost);
  }
  EXPECT_EQ(settings->upgradeSettings.battery.maxLevel, 40);
  EXPECT_EQ(settings->upgradeSettings.speed.maxLevel, -1);
  EXPECT_FLOAT_EQ(settings->upgradeSettings.offline.minHours, 0.0333f);
}

// The document has an unknown key inside a group and another at the root. Both are passed over
// without a log line.
TEST_F(SettingsDocumentTest, MissingKeysKeepTheirInitialValuesAndUnknownKeysAreIgnored) {
  const auto settings = ProjectGameSettings::FromJson(json::parse(R"({
    "gameplaySettings": {"gameSuctionForce": 12.5, "notAKey": 4},
    "publisherAdsEverySeconds": 90
  })"));
  EXPECT_FLOAT_EQ(settings->gameplaySettings.gameSuctionForce, 12.5f);

  // Only one value of the expected tree is changed, so a side effect on any other key fails the
  // comparison. 12.5 is exact as a float, so it comes back unchanged.
  json expected = DefaultsJson();
  expected["gameplaySettings"]["gameSuctionForce"] = 12.5;
  EXPECT_EQ(settings->ToJson(), expected);
  EXPECT_TRUE(log.lines().empty());
}

// Three received entries replace all the initial ones rather than overwriting the first three.
// Tables of one group can therefore differ in length after loading.
TEST_F(SettingsDocumentTest, ArraysAreReplacedWholeInTheReceivedLength) {
  const auto settings = ProjectGameSettings::FromJson(
      json::parse(R"({"gameplaySettings": {"size": {"playerSizes": [2, 3, 5]}}})"));
  EXPECT_EQ(settings->gameplaySettings.size.playerSizes, (std::vector<float>{2, 3, 5}));
  // The other tables of the fresh "size" group keep their initial 15 entries.
  EXPECT_EQ(settings->gameplaySettings.size.levelUpAmounts.size(), 15u);
  EXPECT_EQ(settings->gameplaySettings.size.playerSpeeds.size(), 15u);
}

TEST_F(SettingsDocumentTest, NumbersAreConvertedToTheFieldsType) {
  const auto settings = ProjectGameSettings::FromJson(json::parse(R"({
    "upgradeSettings": {"bubbleFrequency": 4.0, "battery": {"maxLevel": 2.9999999, "affect": 3}},
    "gameplaySettings": {"useSilhouetteUnlocks": false}
  })"));
  EXPECT_EQ(settings->upgradeSettings.bubbleFrequency, 4);
  // 2.9999999 becomes 3, whereas a plain cast from double to int would cut it to 2. The whole
  // number 3 is likewise accepted for the float field below.
  EXPECT_EQ(settings->upgradeSettings.battery.maxLevel, 3);
  EXPECT_FLOAT_EQ(settings->upgradeSettings.battery.affect, 3.0f);
  EXPECT_FALSE(settings->gameplaySettings.useSilhouetteUnlocks);
}

// A nested object that appears in the document starts from its class's values, not from those its
// owner gave it. So {"max": 7} yields 0 and 7, and even an empty object resets the pair to 0 and
// 0. A document that names such a pair has to give both ends.
TEST_F(SettingsDocumentTest, ANestedObjectIsMadeFreshFromItsClassBeforeItIsFilled) {
  const auto settings = ProjectGameSettings::FromJson(json::parse(R"({
    "gameplaySettings": {"costSettings": {"pickupValueCars": {}, "pickupValuePeople": {"max": 7}}}
  })"));
  const GameplayCostSettings& costs = settings->gameplaySettings.costSettings;
  EXPECT_FLOAT_EQ(costs.pickupValueCars.min, 0.0f);  // a bare pair is 0 and 0
  EXPECT_FLOAT_EQ(costs.pickupValueCars.max, 0.0f);
  EXPECT_FLOAT_EQ(costs.pickupValuePeople.min, 0.0f);
  EXPECT_FLOAT_EQ(costs.pickupValuePeople.max, 7.0f);
  EXPECT_FLOAT_EQ(costs.pickupValueTiny.min, 10.0f);  // siblings the document left out keep theirs
}

// Numbers are not taken for booleans, nor booleans for numbers. 1e300 does not fit a float and
// 99999999999 does not fit a 32-bit integer. An empty array is refused, and one bad element
// refuses the whole array instead of leaving a shorter table.
TEST_F(SettingsDocumentTest, ValuesOfTheWrongKindAreLoggedAndKeepTheirInitialValues) {
  struct Case {
    const char* document;
    const char* keyPath;
  };
  // Each bad value gives one line naming its key path, and the tree keeps every initial value.
  const Case cases[] = {
      {R"({"gameplaySettings": {"gameSuctionForce": "strong"}})", "gameplaySettings.gameSuctionForce"},
      {R"({"gameplaySettings": {"gameSuctionForce": null}})", "gameplaySettings.gameSuctionForce"},
      {R"({"gameplaySettings": {"gameSuctionForce": 1e300}})", "gameplaySettings.gameSuctionForce"},
      {R"({"gameplaySettings": {"useSilhouetteUnlocks": 0}})", "gameplaySettings.useSilhouetteUnlocks"},
      {R"({"gameplaySettings": {"wallSizeClassModifier": true}})", "gameplaySettings.wallSizeClassModifier"},
      {R"({"gameplaySettings": {"wallSizeClassModifier": 99999999999}})",
       "gameplaySettings.wallSizeClassModifier"},
      {R"({"gameplaySettings": {"size": {"playerSizes": []}}})", "gameplaySettings.size.playerSizes"},
      {R"({"gameplaySettings": {"size": {"playerSizes": [1, "2", 3]}}})",
       "gameplaySettings.size.playerSizes"},
      {R"({"gameplaySettings": {"size": {"playerSizes": 4}}})", "gameplaySettings.size.playerSizes"},
      {R"({"upgradeSettings": {"battery": [1, 2]}})", "upgradeSettings.battery"},
      {R"({"upgradeSettings": "none"})", "upgradeSettings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    // Cleared for each row, so the single warning expected below belongs to this document.
    log.Clear();
    const auto settings = ProjectGameSettings::FromJson(json::parse(c.document));
    EXPECT_EQ(settings->ToJson(), DefaultsJson());
    ASSERT_EQ(log.Count(engine::log::Level::Warn), 1u);
    // The closing quote is part of the searched text, so the path must end there: for [1, "2", 3]
    // the line names the array and not the element.
    EXPECT_TRUE(log.ContainsSubstring(std::string("Settings document: \"") + c.keyPath + "\""));
  }
}

// The refusal is limited to the one key: the suction force keeps its initial 8, while the 0.5 next
// to it is read. The log line gives the path, the expected kind, the kind found and the value.
TEST_F(SettingsDocumentTest, ABadValueSparesTheGoodKeysBesideIt) {
  const auto settings = ProjectGameSettings::FromJson(json::parse(R"({
    "gameplaySettings": {"gameSuctionForce": "strong", "gameReadySetGoTime": 0.5}
  })"));
  EXPECT_TRUE(
      log.Contains("Settings document: \"gameplaySettings.gameSuctionForce\" should be a number but is "
                   "string (\"strong\"); "
                   "keeping its default"));
  EXPECT_FLOAT_EQ(settings->gameplaySettings.gameSuctionForce, 8.0f);
  EXPECT_FLOAT_EQ(settings->gameplaySettings.gameReadySetGoTime, 0.5f);
}

// Covers three failures: a root that is an array, a file with broken JSON and a file that does not
// exist. The root has no key path, so the log calls it "(root)".
TEST_F(SettingsDocumentTest, ADocumentThatIsNoObjectOrNoFileGivesTheInitialValues) {
  const auto fromArray = ProjectGameSettings::FromJson(json::array({1, 2}));
  EXPECT_EQ(fromArray->ToJson(), DefaultsJson());
  EXPECT_TRUE(
      log.Contains("Settings document: \"(root)\" should be an object but is array; keeping its defaults"));

  // A broken scene file serves here, because parsing fails before its content matters.
  const std::string broken = testing_support::FixturePath("assets/scenes/truncated.json");
  EXPECT_EQ(ProjectGameSettings::FromFile(broken)->ToJson(), DefaultsJson());
  EXPECT_TRUE(log.ContainsSubstring("is not valid JSON; using the built-in defaults"));

  EXPECT_EQ(ProjectGameSettings::FromFile("/nonexistent/game_settings.json")->ToJson(), DefaultsJson());
  EXPECT_TRUE(log.ContainsSubstring("cannot be read; using the built-in defaults"));
}

// A class that registers one key twice: the first registration holds.
class TwiceRegistered : public ServerObject {
 public:
  float first = 1.0f;
  float second = 2.0f;
  // Both calls bind a field by reference to the same key. The second is ignored, so that field is
  // neither filled from a document nor written to one.
  void AddMappings() override {
    AddMapping("value", first, false);
    AddMapping("value", second, false);
  }
};

TEST_F(SettingsDocumentTest, TheFirstRegistrationOfAKeyHolds) {
  TwiceRegistered object;
  // The 9 goes to the first field and the second keeps its 2. Writing back gives 9 as well, so
  // reading and writing use the same registration.
  object.ReadFrom(json::parse(R"({"value": 9})"));
  EXPECT_FLOAT_EQ(object.first, 9.0f);
  EXPECT_FLOAT_EQ(object.second, 2.0f);
  EXPECT_EQ(object.ToJson(), json::parse(R"({"value": 9})"));
}

}  // namespace
}  // namespace game
