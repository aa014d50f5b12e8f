#pragma once
// A round's cast for the vacuum tests: the match fixture's managers and scripted services, plus
// physics with the game's layers, pointer input, a UI that records markers and countdowns, and
// vacuums copied from the real template the maps use.

#include <string>
#include <vector>

#include "engine/assets/prefab_library.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/ai/ai_player.h"
#include "game/game_setup.h"
#include "game/match/game_manager.h"
#include "game/match/match_fixture.h"
#include "game/match/spawn_point.h"
#include "game/players/hoover_suck.h"
#include "game/players/player.h"
#include "game/world/pickup.h"

namespace game::players_test {

/// Everything the UI was asked to show.
class MarkerUI final : public UIManager {
 public:
  struct Marker {
    glm::vec3 pos;
    std::string text;
  };
  std::vector<Marker> markers;
  void CreatePickupMarker(const glm::vec3& pos, const std::string& text, const glm::vec4&, int) override {
    markers.push_back({pos, text});
  }
};

class PlayersTest : public match_test::MatchTest {
 protected:
  PlayersTest()
      : physics(world.AddSystem<engine::PhysicsWorld>(world)),
        input(world.AddSystem<engine::Input>(world)),
        prefabs(world) {
    ConfigurePhysicsLayers(physics);
    events = std::make_unique<match_test::EventJournal>(journal);
    engine::SceneObject& managers = world.CreateObject("Managers");
    ui = &managers.AddComponent<MarkerUI>();
    achievements = &managers.AddComponent<AchievementManager>();
    gameManager = &managers.AddComponent<GameManager>();
    gameManager->maps = {match_test::Map("playground", "Playground", 2)};
    gameManager->mapLoader = [](const std::string&) {};
    engine::SceneObject& camera = world.CreateObject("Round Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    game_ = &world.CreateObject("Game");
    Floor();
  }

  /// Makes the catalogue's map the active one (a reset: the map's objects are made anew) with
  /// rivals that play the round or sit it out.
  void ActivateMap(bool rivalsPlay) {
    gameManager->maps.front().keepRivalsActive = rivalsPlay;
    gameManager->ResetGame();
    game_ = &world.CreateObject("Game");
    Floor();
  }

  /// A static floor whose top lies at height 0.
  void Floor() {
    engine::SceneObject& floor = world.CreateObject("Floor", game_);
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.transform().SetLocalScale({200, 1, 200});
    floor.AddComponent<engine::BoxCollider>();
  }

  /// A vacuum copied from the maps' template, standing at `at` and facing +z.
  template <class T = Player>
  T& Vacuum(const glm::vec3& at = glm::vec3(0.0f), const std::string& name = "Vacuum") {
    engine::SceneObject* prefab = prefabs.Get(std::is_same_v<T, Player> ? "Vacuum" : "RivalVacuum");
    EXPECT_NE(prefab, nullptr);
    engine::SceneObject& copy = world.Instantiate(*prefab, game_);
    copy.SetName(name);
    copy.transform().SetPosition(at);
    return *copy.GetComponent<T>();
  }

  /// A thing of `sizeClass` on the floor at (x, z).
  Pickup& Thing(int sizeClass, float x, float z, float size = 0.3f) {
    engine::SceneObject& object = world.CreateObject("Thing", game_);
    object.transform().SetPosition({x, size / 2 + 0.01f, z});
    object.transform().SetLocalScale(glm::vec3(size));
    Pickup& pickup = object.AddComponent<Pickup>();
    pickup.size = static_cast<Pickup::SizeClass>(sizeClass);
    return pickup;
  }

  /// Starts the players and the round: everyone PLAYING, bodies dynamic.
  void BeginRound() {
    Step(1);
    EventManager::Event(kOnLevelBegin);
    for (const engine::Ref<BasePlayer>& player : gameManager->players) {
      if (player) player->playerState = BasePlayer::State::PLAYING;
    }
  }

  /// Runs physics steps of game time (frames of one step each).
  void Steps(int steps) { Step(steps, engine::Time::kDefaultFixedDeltaTime); }

  engine::PhysicsWorld& physics;
  engine::Input& input;
  engine::PrefabLibrary prefabs;
  MarkerUI* ui = nullptr;
  engine::SceneObject* game_ = nullptr;
};

}  // namespace game::players_test
