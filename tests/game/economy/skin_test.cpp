// Skins: the fresh-install state, ownership, unlocks and their marker and report, the localised
// catalogue texts, the active skin's fallback and the rivals' draws.

#include <gtest/gtest.h>

#include <set>

#include "economy_fixture.h"

namespace game::economy_test {
namespace {

using SkinTest = EconomyTest;

// Nothing is stored beforehand, so setting up the manager has to write both the active skin and
// Default's ownership flag. None of that counts as an unlock: both lists stay empty and no
// analytics event goes out.
TEST_F(SkinTest, AFreshInstallOwnsAndWearsDefaultAndListsNothingNew) {
  SkinManager& skins = MakeSkins({Skin("Default"), Skin("Kitty")});
  EXPECT_EQ(prefs.GetString("skin"), "Default");
  EXPECT_EQ(prefs.GetInt("buy.skin.Default", 0), 1);
  EXPECT_TRUE(skins.HasSkin("Default"));
  EXPECT_FALSE(skins.HasSkin("Kitty"));
  EXPECT_TRUE(skins.UsingSkin("Default"));
  EXPECT_TRUE(skins.unlockedSkins.empty());
  EXPECT_TRUE(skins.unlockedSkinsShopMarkers.empty());
  EXPECT_EQ(ventry->Count("SendEvent"), 0);

  // The rivals' plain skins, in order, with the colours the code fixes.
  ASSERT_EQ(skins.ai_skins.size(), 5u);
  // The colours are compared exactly, component by component. Default-Yellow is therefore written
  // as divisions by 255, since a rounded decimal such as 0.92 for 235/255 would not match.
  const std::vector<std::pair<std::string, glm::vec4>> rivals = {
      {"Default-Green", {0, 1, 0, 1}},
      {"Default-Blue", {0, 0, 1, 1}},
      {"Default-Yellow", {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
      {"Default-Pink", {1, 0, 1, 1}},
      {"Default-Orange", {1, 0.5f, 0, 1}},
  };
  for (std::size_t i = 0; i < rivals.size(); ++i) {
    EXPECT_EQ(skins.ai_skins[i].name, rivals[i].first);
    EXPECT_EQ(skins.ai_skins[i].color, rivals[i].second);
    EXPECT_EQ(skins.ai_skins[i].hoseColor, glm::vec4(0.14f, 0.14f, 0.14f, 1.0f));
  }
}

// "Retired" is neither in the catalogue nor among the rivals' skins, so the lookup ends at
// Default. The fallback is stored as well, which keeps the preference and the worn skin in step.
TEST_F(SkinTest, AStoredActiveSkinThatIsGoneFallsBackToDefault) {
  prefs.SetString("skin", "Retired");
  SkinManager& skins = MakeSkins({Skin("Default"), Skin("Kitty")});
  EXPECT_EQ(prefs.GetInt("buy.skin.Default", 0), 0);  // a stored choice is no fresh install
  ASSERT_NE(skins.activeSkin(), nullptr);
  EXPECT_EQ(skins.activeSkin()->name, "Default");
  EXPECT_EQ(prefs.GetString("skin"), "Default");
  skins.UseSkin("Default-Blue");  // a rival's skin is found too, after the catalogue
  EXPECT_EQ(skins.activeSkin()->name, "Default-Blue");
  // Only the catalogue is emptied, so Default-Blue could still be found among the rivals' skins.
  // The null result shows that activeSkin() follows the stored name, even when it was written
  // without UseSkin, and that a rival's skin is no fallback.
  skins.skins.clear();
  prefs.SetString("skin", "Kitty");
  EXPECT_EQ(skins.activeSkin(), nullptr);  // no "Default" to fall back to
}

TEST_F(SkinTest, AFirstUnlockMarksAndReportsTheSkinAndARepeatOnlyRewritesOwnership) {
  ventry->SetText("ACH_EATCARS", "Swallow {0} cars");
  HooverCharacter robo = Skin("Robo", "cars100");
  robo.unlockMessage = "ACH_EATCARS";
  robo.unlockNumber = 100;
  SkinManager& skins = MakeSkins({Skin("Default"), robo, Skin("Kitty")});
  std::vector<std::size_t> markerCounts;
  SkinManager::onShowNewSkinsMarker = [&](std::size_t count) { markerCounts.push_back(count); };

  // With false the skin becomes owned and enters the shop's marker list but stays out of
  // unlockedSkins. The marker callback still fires, and reports 0.
  skins.UnlockSkin("Robo", false);
  EXPECT_TRUE(skins.HasSkin("Robo"));
  EXPECT_TRUE(skins.unlockedSkins.empty());
  EXPECT_EQ(skins.unlockedSkinsShopMarkers, (std::vector<std::string>{"Robo"}));
  EXPECT_EQ(markerCounts, (std::vector<std::size_t>{0}));  // the marker counts unlockedSkins only
  const auto events = ventry->CallsTo("SendEvent");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].texts, (std::vector<std::string>{"mission_unlocked"}));
  // The mission is reported as its finished text: ACH_EATCARS gives "Swallow {0} cars" and
  // unlockNumber 100 fills the placeholder.
  EXPECT_EQ(events[0].params, (AnalyticsParams{{"cosmetic_id", "Robo"}, {"mission_id", "Swallow 100 cars"}}));

  // With true the skin does join unlockedSkins, so the second marker call reports 1.
  skins.UnlockSkin("Kitty", true);
  EXPECT_EQ(skins.unlockedSkins, (std::vector<std::string>{"Kitty"}));
  EXPECT_EQ(markerCounts, (std::vector<std::size_t>{0, 1}));

  // Default's flag is cleared so that the write by UnlockSkin can be seen. Robo is already owned,
  // and passing true this time must not add it to unlockedSkins. Neither call may send an event or
  // fire the marker: both totals stay at 2.
  prefs.SetInt("buy.skin.Default", 0);
  skins.UnlockSkin("Robo", true);
  skins.UnlockSkin("Default", true);
  EXPECT_EQ(ventry->Count("SendEvent"), 2);
  EXPECT_EQ(skins.unlockedSkins, (std::vector<std::string>{"Kitty"}));
  EXPECT_EQ(markerCounts.size(), 2u);
  EXPECT_EQ(prefs.GetInt("buy.skin.Default", 0), 1);

  // The reset takes away Default's ownership too, so until something is unlocked again the player
  // owns neither Default nor Robo.
  skins.ResetAllUnlocks();
  EXPECT_FALSE(skins.HasSkin("Default"));
  EXPECT_FALSE(skins.HasSkin("Robo"));
  skins.UnlockAllSkins();
  EXPECT_TRUE(skins.HasSkin("Kitty"));
  EXPECT_FALSE(skins.HasSkin("Default-Pink"));  // rivals' skins are not the player's to own
}

TEST_F(SkinTest, CatalogueTextsAreLocalisedOnceWithTheUnlockNumberAndIdleModeSwap) {
  ventry->SetText("SKIN_KING", "König");
  ventry->SetText("ACH_EATTHINGS", "Verschlucke {0} Dinge");
  ventry->SetText("ACH_DAYSINROW", "Spiele {0} Tage in Folge");
  ventry->SetText("ACH_TOMORROW", "Komm morgen wieder");
  HooverCharacter king = Skin("King", "eat5000");
  king.displayName = "SKIN_KING";
  king.unlockMessage = "ACH_EATTHINGS";
  king.unlockNumber = 5000;
  // Frog carries both sets of unlock data. The idle-mode message, code and progress flag are
  // expected to replace the ordinary ones.
  HooverCharacter frog = Skin("Frog", "play3");
  frog.unlockMessage = "ACH_DAYSINROW";
  frog.unlockNumber = 3;
  frog.idleModeUnlockMessage = "ACH_TOMORROW";
  frog.idleModeUnlockCode = "play2";
  frog.idleModeShowUnlockProgress = true;
  frog.useUnlockNumber = false;
  HooverCharacter plain = Skin("Plain");
  plain.unlockMessage = "ACH_EATTHINGS";
  plain.useUnlockNumber = false;
  SkinManager& skins = MakeSkins({Skin("Default"), king, frog, plain});

  EXPECT_EQ(skins.GetSkin("King")->displayName, "König");
  // The number goes in with a thousands separator, so 5000 reads "5,000".
  EXPECT_EQ(skins.GetSkin("King")->unlockMessage, "Verschlucke 5,000 Dinge");
  // With useUnlockNumber off the text is still translated, but its {0} is left as it is.
  EXPECT_EQ(skins.GetSkin("Plain")->unlockMessage, "Verschlucke {0} Dinge");
  const HooverCharacter* swapped = skins.GetSkin("Frog");
  EXPECT_EQ(swapped->unlockMessage, "Komm morgen wieder");
  EXPECT_TRUE(swapped->showUnlockProgress);
  // The replaced code is the one that counts: "play2" leads to the very same catalogue entry,
  // while the old "play3" finds nothing.
  EXPECT_EQ(skins.GetSkinFromUnlockCode("play2"), swapped);
  EXPECT_EQ(skins.GetSkinFromUnlockCode("play3"), nullptr);
}

TEST_F(SkinTest, RivalsDrawDistinctSkinsNeverThePlayersAndThePoolRefillsWhenDry) {
  prefs.SetString("skin", "Kitty");
  SkinManager& skins = MakeSkins({Skin("Default"), Skin("Kitty"), Skin("Robo")});
  std::set<std::string> drawn;
  // Ownership plays no part in the draw: Robo is in the pool although the player has not unlocked
  // it. Seven draws giving seven different names means that none was repeated.
  for (int i = 0; i < 7; ++i) {  // 3 + 5 skins, less the player's
    const std::optional<HooverCharacter> skin = skins.uniqueRandomSkin();
    ASSERT_TRUE(skin.has_value());
    EXPECT_NE(skin->name, "Kitty");
    drawn.insert(skin->name);
  }
  EXPECT_EQ(drawn.size(), 7u);
  // The seventh draw empties the pool without a message. The refill and its log line come only
  // with the next draw, which must still leave out the player's Kitty.
  EXPECT_FALSE(log.ContainsSubstring("ran out"));
  const std::optional<HooverCharacter> eighth = skins.uniqueRandomSkin();  // dry: refilled, not stuck
  ASSERT_TRUE(eighth.has_value());
  EXPECT_NE(eighth->name, "Kitty");
  EXPECT_TRUE(log.Contains("The rivals' skins ran out; the pool starts again"));

  skins.ResetUniqueSkins();  // a new game: everyone is available again
  EXPECT_TRUE(skins.uniqueRandomSkin().has_value());
}

}  // namespace
}  // namespace game::economy_test
