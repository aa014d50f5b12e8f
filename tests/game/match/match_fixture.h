#pragma once
// The round's cast for game manager tests: scripted publisher services, a UI that records what
// the round shows, and a map whose players the test makes by hand.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/ai/ai_player.h"
#include "game/economy/achievement_manager.h"
#include "game/game_setup.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"
#include "game/players/player.h"
#include "game/services/ventry.h"
#include "game/settings/project_game_settings.h"
#include "game/ui/ui_collect_money.h"
#include "game/ui/ui_end_leaderboard.h"
#include "game/ui/ui_manager.h"
#include "support/test_world.h"

namespace game::match_test {

// Publisher services that answer as the test says and remember what they were asked.
class ScriptedServices final : public IVentryServices {
 public:
  std::unique_ptr<ProjectGameSettings> settings = ProjectGameSettings::Defaults();
  bool connectionToPlay = true;
  std::vector<std::string> interstitials;
  std::vector<bool> bannerCalls;
  std::vector<engine::SceneObject*> crossPromotionContainers;
  int plays = 0;

  void ShowRewardAd(std::string_view, std::function<void(VideoResult)> done) override {
    if (done) done(VideoResult::Failed);
  }
  bool CanShowRewardAd(std::string_view) override { return false; }
  void ShowInterstitialAd(std::string_view location, std::function<void()>) override {
    interstitials.emplace_back(location);
  }
  void SetBannerAdsEnabled(bool enabled) override { bannerCalls.push_back(enabled); }
  void SendEvent(std::string_view, const AnalyticsParams&) override {}
  bool CheckForConnectionToPlay(std::function<void()>) override { return connectionToPlay; }
  bool IsInternetReachable() override { return connectionToPlay; }
  void ShowPopUpInfo(std::function<void()> closed, std::string_view) override {
    if (closed) closed();
  }
  void CreateLocalPushNotification(double, std::string_view, std::string_view, std::string_view) override {}
  void RecordANewPlay() override { ++plays; }
  int PlayCount() override { return plays; }
  void TryShowCrossPromotionAmbient(engine::SceneObject* container) override {
    crossPromotionContainers.push_back(container);
  }
  ProjectGameSettings* GetGameSettings() override { return settings.get(); }
  /// Texts by key; a key without one reads as itself.
  std::map<std::string, std::string, std::less<>> texts;
  std::string GetLocalisedString(std::string_view key) override {
    const auto found = texts.find(key);
    return found != texts.end() ? found->second : std::string(key);
  }
  void TryShowRatingPopUp() override {}
  std::string GetPlayerID() override { return "tester"; }
};

// Everything the round shows or hands over, in one journal with the game time of each line.
struct Journal {
  std::vector<std::string> lines;
  std::vector<float> roundTimerValues;
  std::vector<double> roundTimerGameTimes;
  std::vector<double> roundTimerRealTimes;
};

class RecordingUI final : public UIManager {
 public:
  Journal* journal = nullptr;
  void SetRoundTimer(float time) override {
    journal->roundTimerValues.push_back(time);
    journal->roundTimerGameTimes.push_back(world().time().time());
    journal->roundTimerRealTimes.push_back(world().time().realtimeSinceStartup());
    journal->lines.push_back("SetRoundTimer " + std::to_string(static_cast<int>(time)));
  }
};

class RecordingEndBoard final : public UIEndLeaderboard {
 public:
  Journal* journal = nullptr;
  void Show() override { journal->lines.push_back("EndBoard.Show"); }
};

class RecordingCollectMoney final : public UICollectMoney {
 public:
  struct Call {
    double amount;
    std::string context;
  };
  std::vector<Call> calls;
  void Show(double amount, const std::string& context, Invokable) override {
    calls.push_back({amount, context});
  }
};

class EventJournal final : public IGameEventReceiver {
 public:
  explicit EventJournal(Journal& journal) : journal_(journal) { EventManager::ReceiveEvents(*this); }
  ~EventJournal() override = default;  // the bus forgets a receiver as it goes
  EventJournal(const EventJournal&) = delete;
  EventJournal& operator=(const EventJournal&) = delete;
  void OnLevelBegin() override { journal_.lines.emplace_back(kOnLevelBegin); }
  void OnLevelProgress() override { journal_.lines.emplace_back(kOnLevelProgress); }
  void OnLevelComplete() override { journal_.lines.emplace_back(kOnLevelComplete); }
  void OnLevelFail() override { journal_.lines.emplace_back(kOnLevelFail); }

 private:
  Journal& journal_;
};

inline GameMap Map(std::string id, std::string name, int sceneIndex) {
  GameMap map;
  map.id = std::move(id);
  map.name = std::move(name);
  map.sceneIndex = sceneIndex;
  return map;
}

class MatchTest : public testing_support::TestWorld {
 protected:
  MatchTest() {
    RegisterComponents();  // the copier makes components by their registered type
    auto owned = std::make_unique<ScriptedServices>();
    services = owned.get();
    Ventry::Install(std::move(owned));
  }
  ~MatchTest() override { Ventry::Install(nullptr); }

  /// The menu's managers; the game manager's Start runs at the first Step.
  GameManager& MakeManagers() {
    events = std::make_unique<EventJournal>(journal);  // first on the bus: it hears events as sent
    engine::SceneObject& managers = world.CreateObject("Managers");
    ui = &managers.AddComponent<RecordingUI>();
    ui->journal = &journal;
    endBoard = &managers.AddComponent<RecordingEndBoard>();
    endBoard->journal = &journal;
    collectMoney = &managers.AddComponent<RecordingCollectMoney>();
    achievements = &managers.AddComponent<AchievementManager>();
    gameManager = &managers.AddComponent<GameManager>();
    gameManager->maps = {Map("city", "City", 1), Map("airport", "Airport", 2)};
    // Loading is the map loader's business; here the map is the objects the test made.
    gameManager->mapLoader = [this](const std::string& id) {
      loadedMaps.push_back(id);
      gameManager->OnUserClicksBeginGame();
    };
    return *gameManager;
  }

  /// A player of the loaded map under "Game"; it registers with the game manager as it starts.
  template <class T>
  T& AddPlayer(const std::string& name, double score = 0.0) {
    engine::SceneObject* game = world.Find("Game");
    if (!game) game = &world.CreateObject("Game");
    T& player = world.CreateObject(name, game).AddComponent<T>();
    player.score(score);
    return player;
  }

  /// Runs the start countdown (two steps of gameReadySetGoTime real seconds) up to GO.
  void BeginAndReachGo() {
    gameManager->OnUserClicksBeginGame();
    StepSeconds(2.0 * services->settings->gameplaySettings.gameReadySetGoTime + kFrame);
  }

  int Progress(const std::string& id) const {
    const Achievement* achievement = achievements->GetAchievement(id);
    return achievement ? achievement->progress : 0;
  }

  ScriptedServices* services = nullptr;
  Journal journal;
  RecordingUI* ui = nullptr;
  RecordingEndBoard* endBoard = nullptr;
  RecordingCollectMoney* collectMoney = nullptr;
  AchievementManager* achievements = nullptr;
  GameManager* gameManager = nullptr;
  std::unique_ptr<EventJournal> events;
  std::vector<std::string> loadedMaps;
};

}  // namespace game::match_test
