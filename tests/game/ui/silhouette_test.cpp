// The silhouette progress after a round, its hand-over to the reward dialog, the pictures it is
// drawn from, and the unlock screen that presents skins won by achievements.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/ui/image.h"
#include "game/economy/money.h"
#include "game/match/game_manager.h"
#include "game/ui/skin_portraits.h"
#include "game/ui/ui_character_unlock.h"
#include "game/ui/ui_collect_money.h"
#include "game/ui/ui_end_leaderboard.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_silhouette.h"
#include "skins_fixture.h"

namespace game {
namespace {

using skins_test::Skin;

// The reward dialog, counting how often it is opened.
class SilhouetteCollect final : public UICollectMoney {
 public:
  // Counts openings only. The override drops its arguments, so the callback handed to it does not
  // run and no payout happens in these tests.
  int shown = 0;
  void Show(double, const std::string&, Invokable) override { ++shown; }
};

class SilhouetteTest : public skins_test::SkinsWorld {
 protected:
  SilhouetteTest() {
    // Dragon and Bee are won by the silhouette, in catalogue order; Kitty is not.
    skins = &MakeSkins({Skin("Default"), Skin("Dragon", 0, true), Skin("Kitty"), Skin("Bee", 0, true)});
    collect = &Make<SilhouetteCollect>("Collect", [](SilhouetteCollect&) {});
    // The board is the entry point: showing it starts the silhouette screen, which later opens the
    // reward dialog. The tests wire up none of these hand-overs themselves.
    board = &Make<UIEndLeaderboard>("Board", [](UIEndLeaderboard&) {});
    screen = &Make<UISilhouette>("Silhouette", [&](UISilhouette& s) {
      s.panel = &Element("Panel");
      s.percentText = &Label("Percent", s.panel.Get());
      s.silhouette = &Element("Fill", s.panel.Get()).AddComponent<engine::Image>();
      s.silhouetteArea = &Element("Area", s.panel.Get());
      s.final = &Element("Final", s.panel.Get()).AddComponent<engine::Image>();
      s.buttonCollectReward = &Element("Collect", s.panel.Get());
      s.buttonNoCollectReward = &Element("NoThanks", s.panel.Get());
      s.buttonContinue = &Element("Continue", s.panel.Get());
    });
    Step();
  }

  // One round's end: the board opens the screen, which counts up to its end.
  void RoundEnds() {
    board->Show();
    StepSeconds(1.6);  // 3 / gameEndAnimationSpeed of 2, and a little
  }
  bool Showing(const engine::Ref<engine::SceneObject>& button) { return button->activeSelf(); }

  SkinManager* skins = nullptr;
  SilhouetteCollect* collect = nullptr;
  UIEndLeaderboard* board = nullptr;
  UISilhouette* screen = nullptr;
};

TEST_F(SilhouetteTest, ProgressAddsUpToAFullOutlineThenStartsOverAfterADecline) {
  struct Case {
    float perRound;
    std::vector<const char*> labels;
  };
  // At 30 per round the fourth round reaches 120: the label shows the raw sum, while the fill
  // stops at 1. In both cases the outline is full in the fourth round and the fifth starts again
  // from a single step.
  for (const Case& c : {Case{25.0f, {"25%", "50%", "75%", "100%", "25%"}},
                        Case{30.0f, {"30%", "60%", "90%", "120%", "30%"}}}) {
    SCOPED_TRACE(c.perRound);
    ventry->ServeSettings({{"gameplaySettings", {{"silhouetteProgress", c.perRound}}}});
    // Called with a value, this stores the progress. It is kept in the preferences, so the second
    // case would otherwise carry on from the first.
    UISilhouette::unlockProgress(prefs, 0.0f);
    for (std::size_t round = 0; round < c.labels.size(); ++round) {
      SCOPED_TRACE(round);
      RoundEnds();
      // Rounds count from 0, so this is the fourth one.
      const bool full = round == 3;
      EXPECT_EQ(screen->percentText->text, c.labels[round]);
      // Before the outline is full the fill is the number of rounds times the step: the second
      // round at 30 gives 2 * 30 / 100 = 0.6. Round index 4 counts as one again because the
      // decline started the progress over.
      EXPECT_FLOAT_EQ(screen->silhouette->fillAmount, full ? 1.0f : (round == 4 ? 1 : round + 1) * c.perRound / 100.0f);
      EXPECT_EQ(Showing(screen->buttonContinue), !full);
      EXPECT_EQ(Showing(screen->buttonCollectReward), full);
      EXPECT_EQ(Showing(screen->buttonNoCollectReward), full);
      EXPECT_EQ(screen->final->enabled(), full);
      EXPECT_EQ(screen->skin->name, "Dragon");
      // The count still equals the number of earlier rounds, so the dialog has not opened while
      // the screen is up.
      EXPECT_EQ(collect->shown, static_cast<int>(round)) << "the reward waits for the screen";
      if (full) {
        // Despite its name this is the decline: it goes on to the reward without unlocking the
        // skin. Collectx2() is the call that asks for the video.
        screen->Collect();
      } else {
        screen->Continue();
      }
      EXPECT_EQ(collect->shown, static_cast<int>(round) + 1);
    }
    EXPECT_FALSE(skins->HasSkin("Dragon")) << "declined, the skin stays locked";
    // The next case compares this count with its own round index, which starts at 0 again.
    collect->shown = 0;
  }
}

TEST_F(SilhouetteTest, AFinishedVideoUnlocksTheSkinInProgressAndTheNextRoundMovesOn) {
  skins->UnlockSkin("Dragon", false);  // owned already: Bee is next
  // One more round takes 75 to 100, so a single RoundEnds() is enough to fill the outline.
  UISilhouette::unlockProgress(prefs, 75.0f);
  RoundEnds();
  ASSERT_EQ(screen->skin->name, "Bee");
  ASSERT_TRUE(Showing(screen->buttonCollectReward));
  screen->Collectx2();
  // The repeated call must neither ask for a second video nor open the reward again, as the counts
  // of 1 below check.
  screen->Collectx2();
  EXPECT_EQ(ventry->Count("ShowRewardAd"), 1);
  EXPECT_EQ(ventry->CallsTo("ShowRewardAd").at(0).texts.at(0), "reward_silhouette");
  EXPECT_TRUE(skins->HasSkin("Bee"));
  EXPECT_TRUE(skins->unlockedSkins.empty()) << "won here, the unlock screen does not show it again";
  EXPECT_EQ(collect->shown, 1);
  EXPECT_TRUE(log.Contains("Silhouette rv ad success"));

  // Every silhouette skin is owned: the next round goes straight to the reward.
  RoundEnds();
  // Nobody presses Continue here: with no skin left to win, the reward opens straight from the
  // board. The count is 2 because the first round opened it once.
  EXPECT_EQ(collect->shown, 2);
  EXPECT_FLOAT_EQ(UISilhouette::unlockProgress(prefs), 100.0f) << "nothing was advanced";
}

TEST_F(SilhouetteTest, AFailedOrSkippedVideoCountsAsDecliningAndOfflineTheButtonsStayUsable) {
  // Both results take the same path: the skin stays locked and the reward opens once per pass,
  // which gives the 2 checked after the loop.
  for (VideoResult result : {VideoResult::Failed, VideoResult::Skipped}) {
    SCOPED_TRACE(static_cast<int>(result));
    ventry->rewardResult = result;
    // Each pass needs a full outline of its own, so the progress is put back to 75.
    UISilhouette::unlockProgress(prefs, 75.0f);
    RoundEnds();
    screen->Collectx2();
    EXPECT_FALSE(skins->HasSkin("Dragon"));
    EXPECT_TRUE(log.Contains("Silhouette rv ad fail"));
  }
  EXPECT_EQ(collect->shown, 2);

  ventry->SetConnected(false);
  UISilhouette::unlockProgress(prefs, 75.0f);
  RoundEnds();
  screen->Collectx2();
  EXPECT_EQ(ventry->Count("ShowPopUpInfo"), 1);
  // The two requests are those of the loop above; the offline attempt adds none.
  EXPECT_EQ(ventry->Count("ShowRewardAd"), 2) << "offline no video is asked for";
  // An offline attempt must not mark the screen as collected, or the decline that follows would be
  // ignored and the player could not leave.
  EXPECT_FALSE(screen->collected);
  EXPECT_EQ(collect->shown, 2);
  screen->Collect();
  screen->Collect();
  EXPECT_EQ(collect->shown, 3) << "declining twice closes once";
}

TEST_F(SilhouetteTest, WithSilhouetteUnlocksOffTheRewardOpensAtOnce) {
  ventry->ServeSettings({{"gameplaySettings", {{"useSilhouetteUnlocks", false}}}});
  // Shows the board directly instead of using RoundEnds(), because there is no count-up to wait
  // for: the reward is open before a single step has run.
  board->Show();
  EXPECT_EQ(collect->shown, 1);
  EXPECT_FALSE(screen->panel->activeSelf());
  EXPECT_FLOAT_EQ(UISilhouette::unlockProgress(prefs), 0.0f);
}

TEST_F(SilhouetteTest, ContinuePressedTwiceHandsOverOnce) {
  RoundEnds();
  screen->Continue();
  screen->Continue();
  EXPECT_EQ(collect->shown, 1);
}

TEST(SkinPortraitsTest, APictureSplitsIntoTheShapeItsSilhouetteAndItsRimCutToTheShape) {
  // A 12 x 10 key-coloured picture with a 6 x 4 block at columns 3..8, rows 2..5.
  const glm::u8vec4 key{255, 0, 255, 255};
  engine::Bitmap drawn;
  drawn.width = 12;
  drawn.height = 10;
  drawn.pixels.resize(12 * 10 * 4);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool block = x >= 3 && x <= 8 && y >= 2 && y <= 5;
      // The key's near shades (a lit edge) still count as outside.
      const glm::u8vec4 p = block ? glm::u8vec4{20, 120, 60, 255} : glm::u8vec4{250, 6, 248, 255};
      // Pixels lie row by row, four bytes each: the block's first pixel at column 3, row 2 starts
      // at byte (2 * 12 + 3) * 4 = 108.
      std::copy(&p[0], &p[0] + 4, &drawn.pixels[static_cast<std::size_t>((y * 12 + x) * 4)]);
    }
  }
  engine::Bitmap picture, silhouette, outline;
  // The 1 is the rim's width in pixels. All three results are cropped to the block, so they are 6
  // x 4 and not 12 x 10.
  SkinPortraits::Separate(drawn, key, 1, picture, silhouette, outline);
  for (const engine::Bitmap* image : {&picture, &silhouette, &outline}) {
    EXPECT_EQ(image->width, 6);
    EXPECT_EQ(image->height, 4);
  }
  // Position 0, 0 of the cropped picture is column 3, row 2 of the drawn one.
  EXPECT_EQ(picture.At(0, 0), (glm::u8vec4{20, 120, 60, 255}));
  EXPECT_EQ(silhouette.At(2, 1), (glm::u8vec4{255, 255, 255, 255}));
  // A rim of one pixel: the block's border is in it, its middle is not.
  EXPECT_EQ(outline.At(0, 2).a, 255);
  EXPECT_EQ(outline.At(5, 3).a, 255);
  // Column 2, row 1 lies one pixel in from the nearest edge, just beyond a rim of width 1.
  EXPECT_EQ(outline.At(2, 1).a, 0);
  EXPECT_EQ(outline.At(3, 2).a, 0);

  // The same three bitmaps are passed again, so the call has to replace what they held.
  SkinPortraits::Separate(drawn, key, 2, picture, silhouette, outline);
  int rim = 0;
  for (int y = 0; y < outline.height; ++y) {
    for (int x = 0; x < outline.width; ++x) rim += outline.At(x, y).a == 255 ? 1 : 0;
  }
  // With four rows, rows 0 and 1 are within two pixels of one edge and rows 2 and 3 of the other,
  // so all 6 * 4 = 24 pixels belong to the rim.
  EXPECT_EQ(rim, 24) << "a 6 x 4 block has no pixel two clear of its edge";
}

class UnlockScreenTest : public skins_test::SkinsWorld {
 protected:
  UnlockScreenTest() {
    skins = &MakeSkins({Skin("Default"), Skin("Kitty"), Skin("Robo")});
    screen = &Make<UICharacterUnlock>("Unlock", [&](UICharacterUnlock& u) {
      u.dialogUnlockCharacter = &Element("Dialog");
      u.unlockName = &Label("Name", u.dialogUnlockCharacter.Get());
      u.unlockRequirement = &Label("Requirement", u.dialogUnlockCharacter.Get());
      u.unlockProgress = &Label("Progress", u.dialogUnlockCharacter.Get());
    });
    Step();
  }
  SkinManager* skins = nullptr;
  UICharacterUnlock* screen = nullptr;
};

TEST_F(UnlockScreenTest, TwoSkinsUnlockedInOneRoundShowOneAfterTheOtherThenTheCallbackRunsOnce) {
  // Passing true queues the skin for this screen; passing false, as other tests do, unlocks it
  // without presenting it.
  skins->UnlockSkin("Kitty", true);
  skins->UnlockSkin("Robo", true);
  int done = 0;
  screen->ShowNewCharacterUnlocks([&] { ++done; });
  EXPECT_TRUE(screen->dialogUnlockCharacter->activeSelf());
  EXPECT_EQ(screen->unlockName->text, "SKIN_Kitty");
  EXPECT_EQ(screen->unlockRequirement->text, "HOW_Kitty");
  // Closing moves on to the next queued skin. The dialog hides and the callback runs only when the
  // queue is empty.
  screen->CloseCharacterUnlock();
  EXPECT_EQ(screen->unlockName->text, "SKIN_Robo");
  EXPECT_EQ(done, 0);
  screen->CloseCharacterUnlock();
  EXPECT_FALSE(screen->dialogUnlockCharacter->activeSelf());
  EXPECT_TRUE(skins->unlockedSkins.empty());
  EXPECT_EQ(done, 1);

  screen->ShowNewCharacterUnlocks([&] { ++done; });
  EXPECT_EQ(done, 2) << "nothing new: the callback runs at once";
  EXPECT_FALSE(screen->dialogUnlockCharacter->activeSelf());
}

TEST_F(UnlockScreenTest, TheMenuPresentsNewSkinsHalfASecondAfterARoundsPayout) {
  auto& ui = Make<UIManager>("UI", [&](UIManager& u) { u.dialogMainMenu = &Element("MainMenu"); });
  Step();
  skins->UnlockSkin("Kitty", true);
  ui.ShowMainMenu(true);
  // The two waits sit on either side of the half second: 0.4 is too early, and 0.4 + 0.2 = 0.6 is
  // past it.
  StepSeconds(0.4);
  EXPECT_FALSE(screen->dialogUnlockCharacter->activeSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(screen->dialogUnlockCharacter->activeSelf());
  EXPECT_EQ(screen->unlockName->text, "SKIN_Kitty");
}

}  // namespace
}  // namespace game
