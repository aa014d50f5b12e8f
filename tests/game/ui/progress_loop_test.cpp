// The whole loop on the shipped menu scene, headless, with a data folder on disk and the local
// publisher services: taps on the screens' buttons buy an upgrade, play a round, collect the
// reward, play a second round through the boost offer and collect again. The wallet, the keys
// stored in the folder and the analytics lines written there must tell the same story.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/register.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/register.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/register.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "game/economy/level_manager.h"
#include "game/economy/money.h"
#include "game/game_setup.h"
#include "game/match/game_manager.h"
#include "game/players/player.h"
#include "game/services/local_ventry.h"
#include "game/services/ventry.h"
#include "game/ui/ui_collect_money.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_silhouette.h"
#include "support/services_temp_dir.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class ProgressLoopTest : public ::testing::Test {
 protected:
  ProgressLoopTest() { engine::log::SetConsoleEnabled(false); }
  ~ProgressLoopTest() override { engine::log::SetConsoleEnabled(true); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->RunFrame(kFrame);
  }
  void StepSeconds(double seconds) {
    const double end = world_->time().realtimeSinceStartup() + seconds - 1e-9;
    while (world_->time().realtimeSinceStartup() < end) Step();
  }
  /// Steps until `done` holds; false when `seconds` pass first.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    const double end = world_->time().realtimeSinceStartup() + seconds;
    while (!done()) {
      if (world_->time().realtimeSinceStartup() > end) return false;
      Step();
    }
    return true;
  }
  /// A tap at the middle of the element at `path` under the canvas "UI" or another root.
  void Tap(const std::string& root, const std::string& path) {
    engine::SceneObject* top = world_->Find(root);
    engine::SceneObject* target = top ? top->Find(path) : nullptr;
    ASSERT_NE(target, nullptr) << root << "/" << path;
    ASSERT_TRUE(target->activeInHierarchy()) << path;
    const glm::vec2 at = target->GetComponent<engine::RectTransform>()->screenRect().center();
    auto* input = world_->GetSystem<engine::Input>();
    input->PushPointerDown(at);
    Step();
    input->PushPointerUp(at);
    Step();
  }
  bool AtMenu() const {
    const UIManager* ui = UIManager::instance;
    return ui && ui->dialogMainMenu && ui->dialogMainMenu->activeSelf() && !RewardWaiting();
  }
  static bool RewardWaiting() {
    return UICollectMoney::instance && UICollectMoney::instance->awaitingCollect();
  }

  /// One round from the play button to the reward dialog; what the round earned and gave.
  struct Round {
    double reward = 0.0;
    int experience = 0;
  };
  Round PlayToReward(int points) {
    Round round;
    // Nobody steers: the points stand for what the vacuum swallows once the round is on.
    EXPECT_TRUE(StepUntil(
        [] { return Player::instance && Player::instance->playerState == BasePlayer::State::PLAYING; },
        20.0));
    if (Player::instance) Player::instance->AddPoints(points);
    // The silhouette's progress comes first, then the reward dialog.
    const auto silhouetteWaiting = [] { return UISilhouette::instance && UISilhouette::instance->awaitingChoice(); };
    EXPECT_TRUE(StepUntil([&] { return silhouetteWaiting() || RewardWaiting(); }, 90.0))
        << "the round did not reach the end screens";
    if (silhouetteWaiting()) Tap("SilhouetteScreen", "Panel/Card/ContinueButton");
    EXPECT_TRUE(StepUntil(RewardWaiting, 10.0)) << "the round did not reach the reward dialog";
    // The silhouette's panel fades out over the reward dialog before a tap can reach it.
    engine::SceneObject* silhouette = world_->Find("SilhouetteScreen");
    engine::SceneObject* panel = silhouette ? silhouette->Find("Panel") : nullptr;
    EXPECT_TRUE(StepUntil([&] { return !panel || !panel->activeInHierarchy(); }, 3.0));
    EXPECT_DOUBLE_EQ(UICollectMoney::instance->money, Player::instance->score());
    const GameManager* manager = GameManager::instance;
    round.reward = UICollectMoney::instance->money;
    round.experience = LevelManager::RoundExperience(Player::instance ? Player::instance->numPickups : 0,
                                                     manager ? manager->totalPickups : 0,
                                                     Player::instance ? static_cast<int>(Player::instance->sizeClass) : 1);
    return round;
  }

  testing_support::ServicesTempDir dir_;
  engine::log::Capture log_;
  std::unique_ptr<engine::World> world_;
};

TEST_F(ProgressLoopTest, TapsWalkTheLoopTwiceAndTheWalletKeysAndAnalyticsAgree) {
  const std::filesystem::path prefsFile = dir_.path() / engine::kPreferencesFileName;
  Round first, second;
  double wallet = 0.0;
  int sizeClassAtBoostedStart = 0;
  {
    world_ = std::make_unique<engine::World>(engine::WorldOptions{.seed = 7});
    engine::World& world = *world_;
    engine::render::RegisterComponents();
    engine::audio::RegisterComponents();
    engine::anim::RegisterComponents();
    RegisterComponents();
    auto& store = world.AddSystem<engine::PreferenceStore>(engine::Preferences::OpenFile(prefsFile));
    store.preferences().SetString("money.new", "250");  // enough for the speed track's first level
    world.AddSystem<engine::Input>(world);
    ConfigurePhysicsLayers(world.AddSystem<engine::PhysicsWorld>(world));
    engine::ui::AddSystems(world);
    LocalVentryOptions services;
    services.dataDir = dir_.path();
    services.language = "en";
    services.rewardedVideoSeconds = 0.5;
    Ventry::Install(std::make_unique<LocalVentry>(world, services));
    auto& scenes = world.AddSystem<engine::SceneManager>(world);
    ASSERT_TRUE(scenes.LoadBuildList());
    ASSERT_NE(scenes.LoadScene(0), nullptr);
    ASSERT_TRUE(StepUntil([this] { return AtMenu(); }, 2.0));

    Tap("UI", "MainMenu/Upgrades/Speed");
    EXPECT_DOUBLE_EQ(Money::amount(), 40.0);
    EXPECT_EQ(UIManager::instance->mainMenuMoney->text, "$40");  // the menu shows the spending at once
    Tap("UI", "MainMenu/PlayButton");
    first = PlayToReward(120);  // the first load begins at once: no offer yet
    EXPECT_FALSE(log_.ContainsSubstring("Rewarded video 'start_boost'"));
    Tap("UI", "CollectMoney/Card/CollectButton");
    ASSERT_TRUE(StepUntil([this] { return AtMenu(); }, 5.0));
    EXPECT_DOUBLE_EQ(Money::amount(), 40.0 + first.reward);
    StepSeconds(4.0);  // the experience bar (and a level-up) play out

    Tap("UI", "MainMenu/PlayButton");
    GameManager* manager = GameManager::instance;
    ASSERT_TRUE(StepUntil(
        [&] { return manager->postLoadingScreen && manager->postLoadingScreen->activeSelf(); }, 20.0));
    StepSeconds(0.5);
    Tap("BoostOffer", "BoostDialog/Card/BoostButton");
    ASSERT_TRUE(StepUntil([&] { return !manager->postLoadingScreen->activeSelf(); }, 3.0));
    sizeClassAtBoostedStart = Player::instance ? static_cast<int>(Player::instance->sizeClass) : 0;
    second = PlayToReward(45);
    Tap("UI", "CollectMoney/Card/CollectButton");
    ASSERT_TRUE(StepUntil([this] { return AtMenu(); }, 5.0));
    wallet = Money::amount();
    StepSeconds(6.0);  // past the upgrades' five-second save
    EXPECT_EQ(log_.Count(engine::log::Level::Error), 0u) << ::testing::PrintToString(log_.Texts());
    Ventry::Install(nullptr);
    world_.reset();
  }

  EXPECT_GE(first.reward, 120.0);
  EXPECT_GE(second.reward, 45.0);
  EXPECT_DOUBLE_EQ(wallet, 250.0 - 210.0 + first.reward + second.reward);
  EXPECT_GE(sizeClassAtBoostedStart, static_cast<int>(Pickup::SizeClass::SMALL));

  // The folder, read afresh.
  auto prefs = engine::Preferences::OpenFile(prefsFile);
  EXPECT_DOUBLE_EQ(std::stod(prefs->GetString("money.new")), wallet);
  EXPECT_EQ(prefs->GetInt("games_played", 0), 2);
  EXPECT_EQ(prefs->GetInt("preGameBoostTimes", 0), 2);
  EXPECT_EQ(prefs->GetInt("upgrade.Speed", 0), 1);
  // Level 1 needs 30, level 2 needs 40; one write levels up at most once.
  int level = 1, xp = 0;
  for (const int gained : {first.experience, second.experience}) {
    xp += gained;
    const int need = level * 10 + 20;
    if (xp >= need) {
      xp -= need;
      ++level;
    }
  }
  EXPECT_EQ(prefs->GetInt("level", 0), level);
  EXPECT_EQ(prefs->GetInt("xp", -1), xp);

  std::ifstream analytics(dir_.path() / "analytics.jsonl");
  std::vector<nlohmann::json> rounds, upgrades;
  for (std::string line; std::getline(analytics, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    if (event["event"] == "cleanup_game_over_stats") rounds.push_back(event["params"]);
    if (event["event"] == "upgrade_purchased") upgrades.push_back(event["params"]);
  }
  ASSERT_EQ(upgrades.size(), 1u);
  EXPECT_EQ(upgrades[0]["upgrade_id"], "Speed");
  EXPECT_EQ(upgrades[0]["upgrade_cost"], 210.0);
  ASSERT_EQ(rounds.size(), 2u);
  const Round* played[] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(rounds[i]["game_number"], i + 1);
    EXPECT_EQ(rounds[i]["currency_earned"], played[i]->reward);
    EXPECT_EQ(rounds[i]["speed_level"], 1);
    EXPECT_EQ(rounds[i]["world_id"], "city");
  }
}

}  // namespace
}  // namespace game
