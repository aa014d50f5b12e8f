// The progress pieces of the menus: the experience bar and its level-up flourish, the queued
// achievement banner, the wind-up dial and the pre-game boost offer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/register.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/economy/achievement_manager.h"
#include "game/economy/level_manager.h"
#include "game/economy/skin_manager.h"
#include "game/game_setup.h"
#include "game/match/game_manager.h"
#include "game/ui/achievement_banner.h"
#include "game/ui/main_menu_animation.h"
#include "game/ui/menu_animation_end_game_idle.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_winder.h"
#include "support/services_scripted.h"
#include "support/test_world.h"

namespace game {
namespace {

// Drives the menus' progress pieces in a small hand-built world and reads back their texts, fills
// and states. The experience, banner and boost tests share one set of managers, which write
// levels, queue banners and begin rounds while the tests step the clock to chosen points inside or
// after an animation. Stored preferences must be in place before the part that reads them is built
// or called. The winding tests use a fixture of their own without managers and feed pointer events
// through the input system, one frame per move. The experience formula, the angle and the readout
// are checked as plain static calls.
class ProgressTest : public testing_support::TestWorld {
 protected:
  ProgressTest() {
    engine::anim::RegisterComponents();
    RegisterComponents();
    world.AddSystem<engine::Input>(world);
    engine::SceneObject& managers = world.CreateObject("Managers");
    gameManager = &managers.AddComponent<GameManager>();
    // An empty loader stands in for the map load, so a request for a map brings no scene into this
    // world.
    gameManager->mapLoader = [](const std::string&) {};
    ui = &managers.AddComponent<UIManager>();
    levels = &managers.AddComponent<LevelManager>();
    achievements = &managers.AddComponent<AchievementManager>();
    ui->dialogMainMenu = &world.CreateObject("MainMenu");
    ui->mainMenuLevel = &world.CreateObject("Pill").AddComponent<engine::Text>();
  }

  /// The experience bar as the menu scene builds it, with the shipped controller.
  MainMenuAnimation& Bar() {
    // The bar takes its first label and fill from the stored level and experience during the two
    // steps at the end, so a test must set those preferences before it calls this. The component
    // is added first and its parts are wired after, which is why no frame may run in between.
    engine::SceneObject& root = world.CreateObject("Progress");
    auto& animator = root.AddComponent<engine::Animator>();
    animator.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator.SetController("xp_bar");
    // Starts hidden, so that a later check that it is active proves the flourish switched it on.
    world.CreateObject("LevelUp", &root).SetActive(false);
    auto& bar = root.AddComponent<MainMenuAnimation>();
    bar.animator = &animator;
    bar.xpNumber = &world.CreateObject("XP", &root).AddComponent<engine::Text>();
    bar.levelSlider = &world.CreateObject("Bar", &root).AddComponent<engine::Slider>();
    bar.levelText = &world.CreateObject("LevelText", &root).AddComponent<engine::Text>();
    Step(2);
    return bar;
  }

  // As a member it is built before the constructor's body runs, so the scripted services are
  // already there when the managers are created, and it goes before the base class's world does.
  testing_support::ScopedScriptedVentry ventry;
  // The world owns the objects behind these pointers; the fixture only borrows them.
  GameManager* gameManager = nullptr;
  UIManager* ui = nullptr;
  LevelManager* levels = nullptr;
  AchievementManager* achievements = nullptr;
};

TEST_F(ProgressTest, TheExperienceBarRunsFromTheOldToTheNewExperienceAfterARound) {
  struct Case {
    int storedXP;  // at level 1 (needs 30) before the round
    int gained;    // the round's experience
    const char* endLabel;
  };
  // None of the cases reaches 30, so the level stays at 1 throughout. The last gains nothing: its
  // label starts and ends at "29 / 30", which is why the halfway checks are skipped for it.
  for (const Case& c : {Case{0, 20, "20 / 30"}, Case{4, 12, "16 / 30"}, Case{29, 0, "29 / 30"}}) {
    SCOPED_TRACE(c.storedXP);
    prefs.SetInt("level", 1);
    prefs.SetInt("xp", c.storedXP);
    MainMenuAnimation& bar = Bar();
    const std::string startLabel = std::to_string(c.storedXP) + " / 30";
    EXPECT_EQ(bar.xpNumber->text, startLabel);
    // The setter takes the new total, not the gain: the second case writes 4 + 12 = 16. It comes
    // after the bar was built with the old value, since the run needs both ends.
    levels->xp(c.storedXP + c.gained);
    bar.OnMenuShown(true);
    // At 0.7 s the run is half a second old, so label and fill must lie strictly between start and
    // end. The further second below brings the clock to 1.7 s, well past the end at 1.2 s.
    StepSeconds(0.2 + 0.5);  // the run starts 0.2 s in and takes 1 s
    if (c.gained > 0) {
      EXPECT_NE(bar.xpNumber->text, startLabel);
      EXPECT_NE(bar.xpNumber->text, c.endLabel);
      EXPECT_GT(bar.levelSlider->value(), c.storedXP / 30.0f);
      EXPECT_LT(bar.levelSlider->value(), (c.storedXP + c.gained) / 30.0f);
    }
    StepSeconds(1.0);
    EXPECT_EQ(bar.xpNumber->text, c.endLabel);
    EXPECT_NEAR(bar.levelSlider->value(), (c.storedXP + c.gained) / 30.0f, 1e-4f);
    EXPECT_EQ(bar.shownLevel(), 1);
    // Each case builds its own bar, so the old one and its children are removed before the next is
    // made.
    world.Destroy(&bar.sceneObject());
    Step(1);
  }
}

// The checks sit at 0.3, 0.8 and 3.6 s after the menu is shown: during the fill, after the level
// changes, and after the second run. Moving one wait shifts all the later ones, as the times add
// up.
TEST_F(ProgressTest, ALevelUpFillsTheBarShowsTheNewLevelAndThenRunsFromEmptyToTheSurplus) {
  prefs.SetInt("level", 1);
  prefs.SetInt("xp", 25);
  MainMenuAnimation& bar = Bar();
  EXPECT_EQ(bar.xpNumber->text, "25 / 30");
  levels->xp(35);  // level 1 needs 30: level 2 with 5 of 40
  ASSERT_EQ(levels->level(), 2);
  // Writing the experience is enough to record the level's achievement; the menu need not be shown
  // first.
  EXPECT_TRUE(achievements->HasAchievement("level2"));
  bar.OnMenuShown(true);
  EXPECT_EQ(ui->mainMenuLevel->text, "Level 1");  // the old level until the flourish

  StepSeconds(0.3);  // the bar runs to the end, its label empty
  EXPECT_EQ(bar.xpNumber->text, "");
  EXPECT_GT(bar.levelSlider->value(), 0.2f);
  EXPECT_LT(bar.levelSlider->value(), 1.0f);
  EXPECT_EQ(bar.shownLevel(), 1);

  StepSeconds(0.5);  // past SetNewLevel at 0.6 s: the flourish is up with the new level
  EXPECT_EQ(ui->mainMenuLevel->text, "Level 2");
  EXPECT_EQ(bar.levelText->text, "Level 2");
  EXPECT_TRUE(bar.sceneObject().Find("LevelUp")->activeSelf());

  StepSeconds(2.8);  // the new level's run from 0 to 5 of 40, then the controller stops
  EXPECT_EQ(bar.xpNumber->text, "5 / 40");
  // The fill is a share of the new level's need, 5 / 40 = 0.125, and no longer of the old level's
  // 30.
  EXPECT_NEAR(bar.levelSlider->value(), 5.0f / 40.0f, 1e-4f);
  EXPECT_FALSE(bar.sceneObject().Find("LevelUp")->activeSelf());
  EXPECT_FALSE(bar.animator->enabled());

  // The next round without a level-up animates again: the controller is switched back on.
  levels->xp(25);
  // 25 is below level 2's need of 40, so this is a plain run. It starts from a disabled
  // controller, and without the switch back on the bar would stay at "5 / 40".
  bar.OnMenuShown(true);
  EXPECT_TRUE(bar.animator->enabled());
  StepSeconds(1.5);
  EXPECT_EQ(bar.xpNumber->text, "25 / 40");
}

// Nothing is stored here, so the defaults show: level 1 with no experience. Passing false marks a
// showing that follows no round, and the controller must then stay in its idle state.
TEST_F(ProgressTest, AFreshInstallShowsAnEmptyBarOfThirtyAndTheMenuAtLaunchAnimatesNothing) {
  MainMenuAnimation& bar = Bar();
  bar.OnMenuShown(false);
  EXPECT_EQ(bar.xpNumber->text, "0 / 30");
  EXPECT_EQ(bar.levelSlider->value(), 0.0f);
  EXPECT_EQ(bar.animator->currentStateName(), "Idle");
}

TEST_F(ProgressTest, EveryRoundGivesExperienceByTheClassReachedAndTheShareOfTheMapSwallowed) {
  struct Case {
    int pickups, total, sizeClass, experience;
  };
  // The expected values fit 12, plus 6 for each class above the first, plus 20 times the share
  // swallowed, rounded. So 212 of 5484 at class 4 gives 12 + 18 + 0.77, which is 31. A total of
  // zero counts as no share instead of dividing, 12 of 10 is capped at the full 20, and class 0
  // gives as much as class 1.
  for (const Case& c : {Case{0, 10, 1, 12}, Case{5, 10, 1, 22}, Case{10, 10, 1, 32}, Case{3, 5, 1, 24},
                        Case{7, 0, 1, 12}, Case{12, 10, 1, 32}, Case{0, 10, 0, 12}, Case{7, 0, 3, 24},
                        Case{212, 5484, 4, 31}, Case{10, 10, 8, 74}}) {
    SCOPED_TRACE(::testing::Message() << c.pickups << " of " << c.total << " at class " << c.sizeClass);
    EXPECT_EQ(LevelManager::RoundExperience(c.pickups, c.total, c.sizeClass), c.experience);
  }
}

TEST_F(ProgressTest, TheIdleMenusScoreRunsDownToNothingInTwoOverTheSpeedSeconds) {
  struct Case {
    double score;
    float speed;
    const char* start;
    double seconds;
  };
  // Two over the speed gives the length: 2 / 2 = 1 s and 2 / 0.5 = 4 s.
  for (const Case& c : {Case{12345, 2.0f, "$12.3k", 1.0}, Case{480, 0.5f, "$480", 4.0}}) {
    SCOPED_TRACE(c.score);
    // The speed comes from the served settings, so they must be in place before the countdown
    // starts.
    ventry->ServeSettings({{"gameplaySettings", {{"gameEndAnimationSpeed", c.speed}}}});
    engine::SceneObject& panel = world.CreateObject("Idle");
    auto& idle = panel.AddComponent<MenuAnimationEndGameIdle>();
    idle.moneyCountdown = &world.CreateObject("Amount", &panel).AddComponent<engine::Text>();
    idle.StartCountdown(c.score);
    EXPECT_EQ(idle.moneyCountdown->text, c.start);
    StepSeconds(c.seconds * 0.5);
    EXPECT_NE(idle.moneyCountdown->text, c.start);
    EXPECT_NE(idle.moneyCountdown->text, "$0");
    // The extra 0.05 s carries the clock past the end, so that frame rounding cannot leave a last
    // small amount showing.
    StepSeconds(c.seconds * 0.5 + 0.05);
    EXPECT_EQ(idle.moneyCountdown->text, "$0");
  }
}

class BannerTest : public ProgressTest {
 protected:
  BannerTest() {
    engine::SceneObject& root = world.CreateObject("Achievements");
    // The root stays inactive while the parts are wired, so the component is first enabled with
    // its banner and message already set.
    root.SetActive(false);
    banner = &root.AddComponent<AchievementBanner>();
    banner->banner = &world.CreateObject("Banner", &root);
    banner->message = &world.CreateObject("Message", banner->banner.Get()).AddComponent<engine::Text>();
    root.SetActive(true);
    Step(1);
  }
  AchievementBanner* banner = nullptr;
};

TEST_F(BannerTest, TwoBannersInQuickSuccessionFollowOneAnotherAndNeverOverlap) {
  // The messages come localised, from the skin catalogue.
  ui->ShowAchievementNotification("Swallow {0} cars");
  EXPECT_TRUE(banner->banner->activeSelf());
  // The call passes no number, so the placeholder is filled with 0.
  EXPECT_EQ(banner->message->text, "Swallow 0 cars");
  StepSeconds(1.0);
  ui->ShowAchievementNotification("Swallow {0} people");
  EXPECT_EQ(banner->message->text, "Swallow 0 cars");  // the first stays its full time
  // The count covers only banners still in the queue, not the one on screen.
  EXPECT_EQ(banner->waiting(), 1u);

  StepSeconds(1.6);  // 2.6 s: the first is leaving
  EXPECT_EQ(banner->current(), "Swallow 0 cars");
  StepSeconds(0.35);  // 2.95 s: the second is in
  EXPECT_EQ(banner->message->text, "Swallow 0 people");
  EXPECT_EQ(banner->waiting(), 0u);
  EXPECT_TRUE(banner->banner->activeSelf());

  // This reaches 4.95 s. Had the second banner's time been counted from its request at 1 s, it
  // would have gone by 3.5 s.
  StepSeconds(2.0);  // the second stays its own 2.5 s too
  EXPECT_TRUE(banner->showing());
  StepSeconds(1.0);
  EXPECT_FALSE(banner->showing());
  EXPECT_FALSE(banner->banner->activeSelf());
}

TEST_F(BannerTest, AnUnlockingAchievementShowsItsSkinsMessageWithTheSkinsNumber) {
  auto& skins = world.CreateObject("Skins").AddComponent<SkinManager>();
  HooverCharacter robo;
  robo.name = "Robo";
  robo.unlockCode = "cars100";
  robo.unlockMessage = "Swallow {0} cars";  // as the catalogue holds it once localised
  robo.unlockNumber = 100;
  // The achievement and the skin are tied by the code "cars100" alone. The skin supplies the
  // message and the number to reach, which also fills the placeholder.
  skins.skins = {HooverCharacter{.name = "Default"}, robo};
  Step(2);
  // Progress adds up over calls: 99 is one short, and the next call brings it to exactly 100,
  // which is enough to unlock.
  achievements->AddAchievementProgress("cars100", 99);
  EXPECT_FALSE(banner->showing());
  achievements->AddAchievementProgress("cars100", 1);
  EXPECT_TRUE(banner->showing());
  EXPECT_EQ(banner->message->text, "Swallow 100 cars");
  achievements->AddAchievementProgress("cars100", 1);  // complete already: no second banner
  EXPECT_EQ(banner->waiting(), 0u);
}

class WinderTest : public testing_support::TestWorld {
 protected:
  WinderTest() {
    engine::anim::RegisterComponents();
    RegisterComponents();
    input = &world.AddSystem<engine::Input>(world);
    engine::SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& card = world.CreateObject("Card", &canvas);
    card.AddComponent<engine::RectTransform>().sizeDelta = {400, 400};
    // Inactive until every part is assigned, because enabling the winder sets its handle, gauge
    // and readout.
    card.SetActive(false);
    winder = &card.AddComponent<UIWinder>();
    engine::SceneObject& dial = world.CreateObject("Dial", &card);
    winder->windBase = &dial.AddComponent<engine::RectTransform>();
    winder->windBase->sizeDelta = {200, 200};
    gauge = &dial.AddComponent<engine::Image>();
    // The handle is a sibling of the dial, not its child, so its place on screen is set by the
    // winder itself.
    engine::SceneObject& handle = world.CreateObject("Handle", &card);
    winder->windHandle = &handle.AddComponent<engine::RectTransform>();
    winder->windHandle->sizeDelta = {20, 20};
    winder->hudValue = &world.CreateObject("Turns", &card).AddComponent<engine::Text>();
    burst = &world.CreateObject("Burst", &card).AddComponent<engine::ParticleSystem>();
    winder->psBurst = burst;
    // One colour per stage, red then green. Having just two lets a test reach a stage beyond the
    // list.
    winder->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    card.SetActive(true);
    Step(1);
  }

  glm::vec2 Centre() const { return winder->windBase->screenRect().center(); }
  // The handle's distance from the dial's centre in screen pixels, so the simulated pointer
  // travels on the same circle as the handle.
  float Reach() const { return winder->windBase->screenRect().height() * winder->radius; }
  glm::vec2 HandleAt() const { return winder->windHandle->screenRect().center(); }
  /// The pointer at `degrees` clockwise from the top of the dial.
  glm::vec2 At(float degrees) const {
    const float r = degrees * 3.14159265f / 180.0f;
    // Sine for x and cosine for y put 0 degrees at the top and let the angle grow clockwise: 90
    // gives (1, 0), the right-hand side.
    return Centre() + glm::vec2(std::sin(r), std::cos(r)) * Reach();
  }
  /// Holds the pointer and moves it from `from` to `to` degrees in steps of `step`.
  void Drag(float from, float to, float step) {
    input->PushPointerDown(At(from));
    Step(1);
    const float sign = to >= from ? 1.0f : -1.0f;
    // Each move gets a frame of its own, so the winder sees steps of `step` degrees and not one
    // large jump. The sign lets the same loop run backwards, and the small tolerance keeps
    // rounding from dropping the last move: 0 to 450 by 30 makes 15 moves.
    for (float a = from + step * sign; sign * (to - a) >= -1e-3f; a += step * sign) {
      input->PushPointerMove(At(a));
      Step(1);
    }
    input->PushPointerUp(At(to));
    Step(1);
  }

  engine::Input* input = nullptr;
  UIWinder* winder = nullptr;
  engine::Image* gauge = nullptr;
  engine::ParticleSystem* burst = nullptr;
};

TEST_F(WinderTest, TheAngleIsPositiveTheWayAClocksHandsTurn) {
  struct Case {
    glm::vec2 d, last;
    float degrees;
  };
  // The result is the signed turn from the second vector to the first: from the top to the right
  // is +90, from the top to the left -90.
  for (const Case& c :
       {Case{{1, 0}, {0, 1}, 90.0f}, Case{{-1, 0}, {0, 1}, -90.0f}, Case{{0, -1}, {1, 0}, 90.0f},
        Case{{0, 1}, {0, 1}, 0.0f}, Case{{0.5f, 0.8660254f}, {0, 1}, 30.0f}}) {
    EXPECT_NEAR(UIWinder::ClockwiseDegrees(c.d, c.last), c.degrees, 1e-3f);
  }
}

TEST_F(WinderTest, WindingTheWayOfAClocksHandsCountsTurnsAndMovesTheHandle) {
  EXPECT_NEAR(glm::distance(HandleAt(), At(0.0f)), 0.0f, 0.5f);  // at the top when enabled
  Drag(0.0f, 450.0f, 30.0f);                                     // a turn and a quarter
  EXPECT_NEAR(winder->value, 1.25f, 1e-3f);
  EXPECT_NEAR(winder->realValue(), 1.25f, 1e-3f);
  EXPECT_EQ(winder->hudValue->text, "1.2");  // 12.5 tenths: halves go to the even neighbour
  // 450 degrees is one full turn plus 90, so the handle rests at the right-hand side.
  EXPECT_NEAR(glm::distance(HandleAt(), At(90.0f)), 0.0f, 0.5f);
  // A stage is three turns long, so 1.25 turns fill about 0.417 of the gauge and the stage number
  // is still 0.
  EXPECT_NEAR(gauge->fillAmount, 1.25f / 3.0f, 1e-3f);
  EXPECT_EQ(winder->intValue(), 0);
}

TEST_F(WinderTest, MovesAgainstTheClockOrJumpsOfNinetyDegreesWindNothing) {
  Drag(0.0f, 60.0f, 30.0f);
  const float wound = winder->value;
  const glm::vec2 handle = HandleAt();
  // The handle stays at 60 degrees through this drag and the next, which is why each later press
  // begins there again.
  Drag(60.0f, -120.0f, 30.0f);  // backwards
  EXPECT_FLOAT_EQ(winder->value, wound);
  EXPECT_NEAR(glm::distance(HandleAt(), handle), 0.0f, 0.5f);
  Drag(60.0f, 150.0f, 90.0f);  // one jump of a quarter turn
  EXPECT_FLOAT_EQ(winder->value, wound);
  Drag(60.0f, 90.0f, 30.0f);  // back near the last accepted place, it winds again
  // The total is now 60 + 30 = 90 degrees, a quarter of a turn; neither rejected drag added or
  // took away anything.
  EXPECT_NEAR(winder->value, wound + 30.0f / 360.0f, 1e-3f);
  winder->canWind = false;
  Drag(90.0f, 180.0f, 30.0f);
  EXPECT_NEAR(winder->value, wound + 30.0f / 360.0f, 1e-3f);
}

TEST_F(WinderTest, EachNewStageBurstsOnceAndPastTheLastColourTheLastOneStays) {
  // Each drag starts at the angle where the one before ended, so the turns add up across releases:
  // 1050 / 360 is about 2.92, 1200 gives 3.33, 1500 gives 4.17 and 2280 gives 6.33.
  Drag(0.0f, 1050.0f, 30.0f);  // 2.9 turns: stage 0
  EXPECT_EQ(burst->particleCount(), 0);
  EXPECT_EQ(gauge->color, winder->colors[0]);
  Drag(1050.0f, 1200.0f, 30.0f);  // past 3 turns: stage 1, one burst
  EXPECT_EQ(winder->intValue(), 1);
  EXPECT_EQ(burst->particleCount(), UIWinder::kBurstParticles);
  EXPECT_EQ(burst->startColor, winder->colors[1]);
  Drag(1200.0f, 1500.0f, 30.0f);  // still stage 1: no more bursts
  EXPECT_EQ(burst->particleCount(), UIWinder::kBurstParticles);
  Drag(1500.0f, 2280.0f, 30.0f);  // 6.3 turns: stage 2, past the two colours
  EXPECT_EQ(winder->intValue(), 2);
  EXPECT_EQ(gauge->color, winder->colors[1]);
  // The count includes the first burst's particles, so they must still be alive at this point.
  EXPECT_EQ(burst->particleCount(), 2 * UIWinder::kBurstParticles);
}

TEST_F(WinderTest, DisablingAndEnablingResetsToZeroWithTheHandleAtTheTop) {
  Drag(0.0f, 200.0f, 20.0f);
  ASSERT_GT(winder->value, 0.5f);
  winder->sceneObject().SetActive(false);
  winder->sceneObject().SetActive(true);
  Step(1);
  EXPECT_EQ(winder->value, 0.0f);
  EXPECT_EQ(winder->realValue(), 0.0f);
  EXPECT_EQ(winder->intValue(), 0);
  // After a reset the readout is blank, although a value of zero formats as "0".
  EXPECT_EQ(winder->hudValue->text, "");
  EXPECT_EQ(gauge->fillAmount, 0.0f);
  EXPECT_NEAR(glm::distance(HandleAt(), At(0.0f)), 0.0f, 0.5f);
}

TEST_F(WinderTest, TheReadoutShowsTenthsWithHalvesToTheEvenNeighbour) {
  struct Case {
    float value;
    const char* text;
  };
  // 0.25 and 0.75 are exact in binary, so 2.5 and 7.5 tenths are true ties and go to 2 and 8.
  // Whole values drop the decimal.
  for (const Case& c :
       {Case{0.0f, "0"}, Case{0.25f, "0.2"}, Case{0.75f, "0.8"}, Case{1.0f, "1"}, Case{12.34f, "12.3"}}) {
    EXPECT_EQ(UIWinder::Readout(c.value), c.text) << c.value;
  }
}

class BoostTest : public ProgressTest {
 protected:
  BoostTest() {
    gameManager->postLoadingScreen = &world.CreateObject("BoostOffer");
    gameManager->noBoostButton = &world.CreateObject("NoBoost", gameManager->postLoadingScreen.Get());
    auto controller = std::make_shared<engine::AnimatorController>();
    // The states carry no clips; only the name of the current state matters, as it tells whether
    // the size-up was played.
    controller->AddState("Idle", nullptr);
    controller->AddState("Play", nullptr);
    sizeUp = &world.CreateObject("SizeUp").AddComponent<engine::Animator>();
    sizeUp->SetController(controller);
    ui->sizeUpAnimation = sizeUp;
    gameManager->postLoadingScreen->SetActive(false);
    Step(1);
  }
  /// What the loader does after a load once the player has played enough.
  void Offer() {
    // Set afresh on every call, so the count that earlier offers left behind cannot change the
    // outcome.
    prefs.SetInt("preGameBoostTimes", 5);
    gameManager->BeginOrOfferBoost();
  }
  int Begun() const {
    // The log keeps growing through a test, so callers that begin several rounds compare with a
    // count taken beforehand.
    const std::vector<std::string> texts = log.Texts();
    return static_cast<int>(
        std::count(texts.begin(), texts.end(), std::string("Game event \"OnLevelBegin\"")));
  }
  engine::Animator* sizeUp = nullptr;
};

TEST_F(BoostTest, TheOfferShowsItsNoThanksLateAndEachButtonBeginsTheRoundOnce) {
  struct Case {
    bool boost;
    VideoResult result;
    bool boosted;
  };
  // Only a finished video earns the boost. A skipped or failed one still begins the round, so the
  // player is never stuck at the offer, and declining requests no video at all.
  for (const Case& c :
       {Case{true, VideoResult::Finished, true}, Case{true, VideoResult::Skipped, false},
        Case{true, VideoResult::FailedNoInternet, false}, Case{false, VideoResult::Finished, false}}) {
    SCOPED_TRACE(::testing::Message() << c.boost << " " << static_cast<int>(c.result));
    // A boosted case leaves the animator in "Play", which would make the next case's check
    // meaningless.
    sizeUp->Play("Idle");
    const int begunBefore = Begun();
    const int adsBefore = ventry->Count("ShowRewardAd");
    ventry->rewardResult = c.result;
    Offer();
    EXPECT_TRUE(gameManager->postLoadingScreen->activeSelf());
    EXPECT_FALSE(gameManager->noBoostButton->activeSelf());
    StepSeconds(GameManager::orvaneSettings().gameplaySettings.startBoostButtonDelay + 0.05);
    EXPECT_TRUE(gameManager->noBoostButton->activeSelf());
    EXPECT_EQ(Begun(), begunBefore);  // the offer waits for the player

    if (c.boost) {
      ui->PostLoadingClickBoost();
    } else {
      ui->PostLoadingClickNoBoost();
    }
    ui->PostLoadingClickBoost();  // a second tap once the offer has gone changes nothing
    ui->PostLoadingClickNoBoost();
    EXPECT_FALSE(gameManager->postLoadingScreen->activeSelf());
    EXPECT_EQ(ventry->Count("ShowRewardAd") - adsBefore, c.boost ? 1 : 0);
    EXPECT_EQ(Begun(), begunBefore + 1);
    EXPECT_EQ(sizeUp->currentStateName(), c.boosted ? "Play" : "Idle");
    // A countdown still running would carry over into the next case's steps.
    ui->CancelCountdown();
  }
}

TEST_F(BoostTest, TapsWhileTheVideoPlaysAreIgnoredAndTheRoundBeginsWhenItAnswers) {
  // Holding back the answer keeps the video open, so the taps below land while the first request
  // is still pending.
  ventry->answerRewardAdsAtOnce = false;
  Offer();
  ui->PostLoadingClickBoost();
  ui->PostLoadingClickBoost();
  ui->PostLoadingClickNoBoost();
  EXPECT_EQ(ventry->Count("ShowRewardAd"), 1);
  EXPECT_TRUE(gameManager->postLoadingScreen->activeSelf());
  EXPECT_EQ(Begun(), 0);
  ASSERT_TRUE(ventry->AnswerRewardAd(VideoResult::Finished));
  EXPECT_FALSE(gameManager->postLoadingScreen->activeSelf());
  EXPECT_EQ(Begun(), 1);
  EXPECT_EQ(sizeUp->currentStateName(), "Play");
}

TEST_F(BoostTest, APlayerWithFewerLoadsThanRequiredNeverSeesTheOffer) {
  prefs.SetInt("preGameBoostTimes", 0);
  gameManager->BeginOrOfferBoost();
  EXPECT_FALSE(gameManager->postLoadingScreen->activeSelf());
  EXPECT_EQ(Begun(), 1);
  // The call counts the load itself, even when no offer is made, and that is how a player comes to
  // reach the required number.
  EXPECT_EQ(prefs.GetInt("preGameBoostTimes", 0), 1);
}

}  // namespace
}  // namespace game
