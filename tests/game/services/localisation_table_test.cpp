/*
 * Checks how a language is chosen, how a lookup falls back when a text is missing, and whether the
 * shipped tables are complete. The language tests pass plain strings to the static ChooseLanguage,
 * so they depend on neither the environment nor any file. The fallback tests write two small
 * tables to a temporary directory, load one language from it and compare both the returned texts
 * and the captured log. The last tests read the real tables under the asset root, first as raw
 * JSON and then through LocalisationTable.
 */
#include "game/services/localisation_table.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/assets/asset_paths.h"
#include "support/services_temp_dir.h"
#include "support/test_world.h"

namespace game {
namespace {

// Each row lists the four inputs in order of precedence, and an empty string counts as not set.
// Region, encoding and modifier are cut off and the rest is lowered, so "de_DE.UTF-8",
// "de_AT@euro" and "DE-ch" all become "de".
TEST(LocalisationLanguageTest, TheOptionWinsThenTheFirstSetLocaleVariable) {
  struct Case {
    const char* option;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {"de", "", "", "en_US.UTF-8", "de"},
      {"", "", "", "de_DE.UTF-8", "de"},
      {"", "de_AT@euro", "", "en_GB", "de"},  // LC_ALL before LANG
      {"", "", "fr_FR", "de_DE", "fr"},       // LC_MESSAGES before LANG
      {"", "C", "", "de_DE", "en"},           // the first set one decides, "C" is English
      {"", "", "", "", "en"},
      {"DE-ch", "", "", "", "de"},
      {"", "", "", "C.UTF-8", "en"},
  };
  for (const Case& c : cases) {
    // The trace joins the four inputs, because EXPECT_EQ lets the loop go on and a failure would
    // otherwise not say which row it came from.
    SCOPED_TRACE(std::string(c.option) + "|" + c.lcAll + "|" + c.lcMessages + "|" + c.lang);
    EXPECT_EQ(LocalisationTable::ChooseLanguage(c.option, c.lcAll, c.lcMessages, c.lang), c.expected);
  }
}

// A refused option gives English and does not fall through to the locale: LANG is "de_DE" here and
// the result is still "en". The chosen code names the table file, as in de.json, so path
// characters must not survive the choice.
TEST(LocalisationLanguageTest, AnOptionThatIsNoLanguageCodeNeverReachesAFileName) {
  // The capture has to exist before the call, since this plain TEST has no fixture that would
  // collect the log line.
  engine::log::Capture log;
  EXPECT_EQ(LocalisationTable::ChooseLanguage("../../etc/passwd", "", "", "de_DE"), "en");
  EXPECT_TRUE(log.Contains("Language '../../etc/passwd' is not a language code; using English"));
}

// Both tables have gaps on purpose: MAIN_TITLE exists only in English, and BROKEN holds a number
// where a text is expected. COLLECT_DIALOG_SINGLE is in both, so its text shows which table
// answered.
class LocalisationFallbackTest : public testing_support::TestWorld {
 protected:
  LocalisationFallbackTest() {
    dir.Write("en.json", R"({"COLLECT_DIALOG_SINGLE": "Collect", "MAIN_TITLE": "Vacuvia"})");
    dir.Write("de.json", R"({"COLLECT_DIALOG_SINGLE": "Einsammeln", "BROKEN": 3})");
  }
  testing_support::ServicesTempDir dir;
  LocalisationTable table;
};

// Walks the three stages of a lookup: the German text, then the English one, then the key itself.
// The last two lookups repeat earlier keys to show that the answer stays the same while the log
// stays quiet.
TEST_F(LocalisationFallbackTest, TheLanguageFallsBackToEnglishThenToTheKeyLoggingOncePerKey) {
  table.Load(dir.path(), "de");
  EXPECT_EQ(table.language(), "de");
  EXPECT_EQ(table.Get("COLLECT_DIALOG_SINGLE"), "Einsammeln");
  EXPECT_EQ(table.Get("MAIN_TITLE"), "Vacuvia");
  EXPECT_EQ(table.Get("NO_SUCH_KEY"), "NO_SUCH_KEY");
  EXPECT_EQ(table.Get("NO_SUCH_KEY"), "NO_SUCH_KEY");
  EXPECT_EQ(table.Get("MAIN_TITLE"), "Vacuvia");

  // A value of the wrong kind costs only its own key; the German collect text above comes from the
  // same file.
  EXPECT_TRUE(log.ContainsSubstring("the value of 'BROKEN' is not a text; the key is skipped"));
  EXPECT_TRUE(log.Contains("Localisation key 'MAIN_TITLE' has no 'de' text; showing the English one"));
  EXPECT_TRUE(log.Contains("Localisation key 'NO_SUCH_KEY' is missing; showing the key"));
  // One line comes from loading BROKEN, one from MAIN_TITLE and one from NO_SUCH_KEY. The two
  // repeated lookups add none, otherwise the count would be 5.
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(LocalisationFallbackTest, ALanguageWithoutATableIsEnglish) {
  table.Load(dir.path(), "fr");
  // The table reports the language in use, not the one asked for; the fixture writes no fr.json.
  EXPECT_EQ(table.language(), "en");
  EXPECT_EQ(table.Get("COLLECT_DIALOG_SINGLE"), "Collect");
  EXPECT_TRUE(log.Contains("No localisation table for language 'fr'; using English"));
}

// The shipped tables: every key the game passes has a real sentence in both languages.
class ShippedLocalisationTest : public testing_support::TestWorld {
 protected:
  // Gives a null JSON value when the file cannot be read, so the caller must check is_object()
  // before looking up keys.
  static nlohmann::json Read(const char* language) {
    const auto table =
        engine::ReadJsonAsset(engine::AssetRoot() / "localization" / (std::string(language) + ".json"));
    return table ? *table : nlohmann::json();
  }
};

TEST_F(ShippedLocalisationTest, BothTablesHoldEveryKeyTheGamePassesAsRealText) {
  // The list is kept by hand, so a key that the game starts to use must be added here to be
  // covered.
  const std::set<std::string> required = {
      // What the game passes to GetLocalisedString.
      "MAIN_TITLE", "GAME_LOAD_TIP_ONE", "GAME_LOAD_TIP_TWO", "GAME_LOAD_TIP_THREE", "GAME_START_READY",
      "GAME_START_GO", "IN_GAME_BATTERY", "IN_GAME_PLAYER_NAME", "COLLECT_DIALOG_DOUBLE",
      "COLLECT_DIALOG_TRIPLE", "COLLECT_DIALOG_SINGLE", "SIL_MODE_UNLOCKMESSAGE", "MAP_BUY_BUTTON",
      "MAP_SELECT", "UPGRADE_NAME_BATTERY", "UPGRADE_NAME_SPEED", "UPGRADE_NAME_OFFLINE", "Generic.Level",
      "NOTIFICATION",
      // The rest of the game's own key constants (skin names, achievement texts, screens).
      "ACH_DAYSINROW", "ACH_EATCARS", "ACH_EATPEOPLE", "ACH_EATTHINGS", "ACH_HIGHSCORE", "ACH_TOMORROW",
      "GAME_LOAD_LOADING", "GAME_LOAD_TIP", "GAME_START_DRAG", "GAME_START_SET", "IN_GAME_SIZE_UP",
      "MAIN_TAPTOSTART", "MAP_TITLE_AIRPORT", "MAP_TITLE_CITY", "MAP_YOU_UNLOCKED", "SETTINGS_POLICY",
      "SETTINGS_TITLE", "SHOP_BACK", "SHOP_OK", "SIL_DIALOG_COLLECT", "SIL_DIALOG_CONTINUE",
      "SIL_DIALOG_NOTHANKS", "START_BOOST", "START_NOBOOST", "VAC_NAME", "VAC_NAME_ASTRONAUT",
      "VAC_NAME_CORPORAL", "VAC_NAME_FOOTBALL", "VAC_NAME_GRADUATE", "VAC_NAME_KID_VACCY", "VAC_NAME_LAZY",
      "VAC_NAME_METAL", "VAC_NAME_PAPER_BOY", "VAC_NAME_PUNK", "VAC_NAME_REGGAE", "VAC_NAME_SANTA",
      "VAC_NAME_VACO", "VAC_NAME_VIKING", "VAC_NAME_WING",
      // This layer's own pop-up text.
      "Popup.NoInternet"};
  const nlohmann::json en = Read("en");
  const nlohmann::json de = Read("de");
  ASSERT_TRUE(en.is_object());
  ASSERT_TRUE(de.is_object());
  for (const std::string& key : required) {
    SCOPED_TRACE(key);
    // The contains() check must come first, because operator[] on a const JSON object must not be
    // given a missing key.
    ASSERT_TRUE(en.contains(key) && en[key].is_string());
    ASSERT_TRUE(de.contains(key) && de[key].is_string());
    // A missing key is shown as the key itself, so an English text equal to its key would look
    // just like a missing one. The German text only has to be non-empty.
    EXPECT_NE(en[key].get<std::string>(), key);
    EXPECT_FALSE(de[key].get<std::string>().empty());
  }
  // Together the two loops demand equal key sets, including keys that are not in the required
  // list.
  for (const auto& [key, text] : en.items()) EXPECT_TRUE(de.contains(key)) << key << " has no German text";
  for (const auto& [key, text] : de.items()) EXPECT_TRUE(en.contains(key)) << key << " has no English text";
}

TEST_F(ShippedLocalisationTest, EnglishIsToldByTheCollectTextAndFormatsKeepTheirPlaceholder) {
  LocalisationTable english;
  english.Load(engine::AssetRoot() / "localization", "en");
  LocalisationTable german;
  german.Load(engine::AssetRoot() / "localization", "de");
  EXPECT_EQ(english.Get("COLLECT_DIALOG_SINGLE"), "Collect");
  EXPECT_EQ(english.Get("GAME_START_READY"), "Ready");
  EXPECT_NE(german.Get("COLLECT_DIALOG_SINGLE"), "Collect");
  EXPECT_NE(german.Get("GAME_LOAD_TIP_ONE").find("groß"), std::string::npos);  // real umlauts and ß, in UTF-8
  // The placeholder is where the value is inserted; a translation without it would still load but
  // show no value.
  for (const char* key : {"NOTIFICATION", "Generic.Level", "ACH_EATCARS"}) {
    EXPECT_NE(english.Get(key).find("{0}"), std::string::npos) << key;
    EXPECT_NE(german.Get(key).find("{0}"), std::string::npos) << key;
  }
  // An empty log also proves that no German lookup above was answered from the English table,
  // since a fallback writes a line.
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace game
