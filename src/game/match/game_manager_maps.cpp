// GameManager: the map catalogue, the map picker, buying maps, and loading a map for a round.

#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "game/economy/currency.h"
#include "game/economy/money.h"
#include "game/economy/upgrade_manager.h"
#include "game/match/c_invoker.h"
#include "game/match/game_manager.h"
#include "game/match/spawn_point.h"
#include "game/players/player.h"
#include "game/services/ventry.h"
#include "game/ui/ui_leaderboard.h"
#include "game/ui/ui_manager.h"
#include "game/world/breakable_pickup.h"
#include "game/world/car.h"
#include "game/world/house.h"
#include "game/world/map_navigation.h"

namespace game {

namespace {

// Chooses, sells and loads the maps that rounds are played on. The stored preferences hold the
// active map and the unlock flags; the picker is redrawn from them and from the wallet, and its
// click actions write back to them and redraw it again. Loading runs as a routine spread over many
// frames: scene in, set-up by OnLoadComplete, a minimum wait, then the round or the boost offer.
// The routine holds a pointer into `maps`, so the catalogue must not grow or shrink while a load
// is running.
constexpr glm::vec4 kActiveMapTint{1.0f};
constexpr glm::vec4 kInactiveMapTint{0.6f};
// Seconds between two checks of the minimum loading time, so the wait can overshoot that time by
// about this much.
constexpr double kLoadingPollSeconds = 0.1;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void PlayState(const engine::Ref<engine::SceneObject>& object, std::string_view state) {
  if (!object) return;
  if (auto* animator = object->GetComponent<engine::Animator>()) animator->Play(state);
}

}  // namespace

// ---- the catalogue -------------------------------------------------------------------------

GameMap* GameManager::GetMap(std::string_view id) {
  // The result points into `maps` and becomes invalid when that vector reallocates.
  for (GameMap& map : maps) {
    if (map.id == id) return &map;
  }
  return nullptr;
}

GameMap* GameManager::GetActiveMap() {
  if (!mapOverride.empty()) {
    if (GameMap* map = GetMap(mapOverride)) return map;
    engine::log::Error("No map \"{}\" in the map catalogue; playing the active map instead", mapOverride);
    mapOverride.clear();
  }
  const std::string id = engine::PlayerPrefs(world()).GetString("active.map");
  if (id.empty()) return GetMap("city");
  if (GameMap* map = GetMap(id)) return map;
  // The stored choice stays as it is: a later catalogue may know it again.
  if (reportedStoredMap_ != id) {
    reportedStoredMap_ = id;
    engine::log::Warn("The active map \"{}\" is not in the map catalogue; playing the city", id);
  }
  return GetMap("city");
}

// The preference is written before the upgrades refresh because some of them are stored per map
// and must read the new choice. An id missing from the catalogue is still stored, but leaves the
// index at -1; the third entry gives 2.
void GameManager::SetActiveMap(const std::string& id) {
  engine::PlayerPrefs(world()).SetString("active.map", id);
  if (UpgradeManager::instance) UpgradeManager::instance->Refresh();
  GameMap* map = GetMap(id);
  activeMapIndex_ = map ? static_cast<int>(map - maps.data()) : -1;
}

bool GameManager::IsMapUnlocked(const std::string& id) {
  // A key that was never written reads as 0, so a map counts as locked until UnlockMap has run for
  // it.
  return engine::PlayerPrefs(world()).GetInt("unlock.map." + id, 0) == 1;
}

void GameManager::UnlockMap(const std::string& id) {
  engine::PlayerPrefs(world()).SetInt("unlock.map." + id, 1);
}

engine::SceneObject* GameManager::city() const {
  engine::SceneObject* game = world().Find("Game");
  return game ? game->Find("Map") : nullptr;
}

// ---- the picker ----------------------------------------------------------------------------

void GameManager::RefreshMapUI() {
  const GameMap* activeEntry = GetActiveMap();
  const std::string activeId = activeEntry ? activeEntry->id : std::string();
  for (GameMap& map : maps) {
    if (map.hidden) continue;
    const bool unlocked = IsMapUnlocked(map.id);
    const bool active = map.id == activeId;
    if (map.button) {
      map.button->sceneObject().SetActive(!active);
      // Affordability is sampled here, so a change in the wallet shows on the buttons only after
      // the next refresh.
      map.button->interactable = unlocked || Money::CanAfford(map.price);
    }
    if (map.buttonText) {
      map.buttonText->text = unlocked ? Ventry::Localisation::GetLocalisedString("MAP_SELECT")
                                      : Ventry::Localisation::GetLocalisedString("MAP_BUY_BUTTON") + "   $" +
                                            Currency::FormatWhole(map.price);
    }
    // The tint multiplies the stored base colour, not the image's current one, so repeated
    // refreshes don't darken it further. On an inactive map a channel of 0.5 becomes 0.3, and
    // alpha is scaled as well.
    if (map.mapImage) map.mapImage->color = map.mapImageColor * (active ? kActiveMapTint : kInactiveMapTint);
    if (map.button) {
      // Each refresh adds a listener, so the old ones have to go first or one click would run
      // several actions.
      map.button->RemoveAllListeners();
      if (!active) {
        engine::Ref<GameManager> self(this);
        const std::string id = map.id;
        // The id is copied because a reference into `maps` could dangle by the time of the click,
        // and the manager is held through a checked reference for the same reason. `unlocked` is
        // frozen at this refresh, which is why BuyMap ends with another one.
        map.button->AddListener([self, id, unlocked] {
          if (!self) return;
          if (unlocked) {
            self->SetActiveMap(id);
            self->RefreshMapUI();
          } else {
            self->BuyMap(id);
          }
        });
      }
    }
  }
  const GameMap* airport = GetMap("airport");
  if (airport && !IsMapUnlocked("airport") && Money::CanAfford(airport->price))
    SetActive(mapButtonNewMarker, true);
}

// Expects a map that is still locked: the picker sends unlocked ones to SetActiveMap instead. The
// wallet is checked again here, independently of the button's state.
void GameManager::BuyMap(const std::string& id) {
  const GameMap* map = GetMap(id);
  if (!map) return;
  if (!Money::CanAfford(map->price)) {
    engine::log::Info("Can't afford {}", map->name);
    return;
  }
  engine::log::Info("Purchased {}", map->name);
  // The price becomes a double before it is negated, so the sign survives whatever integer type it
  // has.
  Money::Add(-static_cast<double>(map->price));
  UnlockMap(id);
  SetActiveMap(id);
  RefreshMapUI();
}

// ---- loading -------------------------------------------------------------------------------

void GameManager::LoadGame(const std::string& mapID) {
  // Set before the routine starts, because the routine clears the flag when it ends; setting it
  // afterwards could leave it stuck on true if the routine finished at once.
  loading_ = true;
  StartCoroutine(LoadGameRoutine(mapID));
}

// Takes the id by value: the routine outlives the call that started it, so a reference parameter
// could dangle after the first wait.
engine::Routine GameManager::LoadGameRoutine(std::string mapID) {
  // Every way out of the routine ends the load, so a later ResetGame is heard again; the frame
  // may be freed after the manager, so it reaches the flag through a checked reference.
  struct EndOfLoad {
    engine::Ref<GameManager> manager;
    ~EndOfLoad() {
      if (manager) manager->loading_ = false;
    }
  } endOfLoad{engine::Ref<GameManager>(this)};

  UIManager* ui = UIManager::instance;
  SetActive(menuMusic, false);
  const GameMap* map = GetMap(mapID);
  if (!map) co_return;
  // Assigning replaces the previous map's way points even when the new lists are empty;
  // OnLoadComplete looks for a substitute in that case.
  aiNodesInside = map->aiNodesInside;
  aiNodesOutside = map->aiNodesOutside;
  engine::log::Info("Loading map '{}'", map->name);
  // Taken before the scene load, so real loading time counts towards the minimum: with a minimum
  // of 5 seconds and a load of 3, only about 2 are waited out.
  const double start = world().time().time();

  if (ui) SetActive(ui->dialogMainMenu, false);
  // The end-of-round board has no Hide of its own yet; the screens lay it out and hide it.
  if (ui) {
    SetActive(ui->dialogLoadingMenu, true);
    PlayState(ui->dialogLoadingMenu, "Idle");
  }
  if (loadingTip && !loadingTips.empty()) {
    loadingTip->text = loadingTips[static_cast<std::size_t>(
        world().random().Range(0, static_cast<int>(loadingTips.size())))];
  }

  auto* scenes = world().GetSystem<engine::SceneManager>();
  if (!scenes) {
    engine::log::Error("No scene manager: the map '{}' cannot load", map->name);
    co_return;
  }
  // Additive mode keeps the menu scene, and this manager with it, alive beside the map.
  const std::shared_ptr<engine::AsyncOperation> load =
      scenes->LoadSceneAsync(map->sceneIndex, engine::LoadSceneMode::Additive);
  // The percentage is rounded up, so a progress of 0.425 shows as 43%. The loop stops writing once
  // the load is done, hence the explicit 100% below.
  while (!load->isDone()) {
    if (loadingPercentage)
      loadingPercentage->text = fmt::format("{}%", static_cast<int>(std::ceil(load->progress() * 100.0f)));
    if (loadingSlider) loadingSlider->SetValue(load->progress());
    co_await engine::NextFrame{};
  }
  // Must come before the set-up, so that a failed load neither counts pickups nor begins a round.
  if (load->failed()) {
    engine::log::Error("The map '{}' (build index {}) did not load; the round does not begin", mapID,
                       map->sceneIndex);
    co_return;
  }
  if (loadingPercentage) loadingPercentage->text = "100%";
  if (loadingSlider) loadingSlider->SetValue(1.0f);
  engine::log::Info("Finish Real Loading");
  // Runs before the minimum wait, so the set-up is finished while the loading dialog still covers
  // it.
  OnLoadComplete();

  const double minTime = orvaneSettings().gameplaySettings.gameLoadingMinTime;
  while (world().time().time() - start < minTime) co_await engine::WaitSeconds{kLoadingPollSeconds};
  engine::log::Info("Finish Fake Loading");
  if (ui) PlayState(ui->dialogLoadingMenu, "Finished");

  BeginOrOfferBoost();
}

void GameManager::BeginOrOfferBoost() {
  engine::Preferences& prefs = engine::PlayerPrefs(world());
  // The count is read before it is raised. With a requirement of 3, the loads that read 0, 1 and 2
  // begin at once and the fourth, reading 3, gets the offer.
  const int loads = prefs.GetInt("preGameBoostTimes", 0);
  prefs.SetInt("preGameBoostTimes", loads + 1);
  if (loads < orvaneSettings().gameplaySettings.startBoostRequiredPlaythroughs) {
    OnUserClicksBeginGame();
  } else {
    OfferPreGameBoost();
  }
}

void GameManager::OfferPreGameBoost() {
  if (!postLoadingScreen) {
    engine::log::Info("No pre-game boost screen; the round begins without the offer");
    OnUserClicksBeginGame();
    return;
  }
  postLoadingScreen->SetActive(true);
  SetActive(noBoostButton, false);
  // The delayed call captures only this reference, not the manager, and SetActive ignores it if it
  // is empty.
  engine::Ref<engine::SceneObject> button = noBoostButton;
  CInvoker::InvokeDelayed([button] { SetActive(button, true); },
                          orvaneSettings().gameplaySettings.startBoostButtonDelay);
}

void GameManager::OnLoadComplete() {
  engine::World& w = world();
  std::vector<Pickup*> pickups;
  w.FindObjectsOfType(pickups);
  std::vector<Car*> cars;
  w.FindObjectsOfType(cars);
  std::vector<BreakablePickup*> breakables;
  w.FindObjectsOfType(breakables);
  // A car's pickup is off until suction catches it: the car counts once, as a car.
  std::size_t total = cars.size();
  for (const Pickup* pickup : pickups) total += pickup->enabled() ? 1 : 0;
  // A breakable adds one for each entry of its `brokenWall`. With 40 enabled pickups, 5 cars and
  // two breakables of 6 entries, the total is 57.
  for (const BreakablePickup* breakable : breakables) total += breakable->brokenWall.size();
  totalPickups = static_cast<int>(total);
  engine::log::Info("Loaded {} pickups", totalPickups);

  // The map's own navigation data is used only when the catalogue gave neither list; a single
  // filled list is enough to keep the catalogue's.
  if (aiNodesInside.empty() && aiNodesOutside.empty()) {
    if (const MapNavigation* navigation = w.FindObjectOfType<MapNavigation>()) {
      aiNodesInside = navigation->aiNodesInside;
      aiNodesOutside = navigation->aiNodesOutside;
    }
  }

  // Without a house the points found below are collected in this member, which outlives the map,
  // so the previous map's entries have to be dropped first.
  noSpawns_.clear();
  std::vector<SpawnPoint*> spawnPoints;
  w.FindObjectsOfType(spawnPoints);
  std::vector<engine::Ref<SpawnPoint>>& spawns = activeLevelPlayerSpawns();
  spawns.insert(spawns.end(), spawnPoints.begin(), spawnPoints.end());

  // Only the upgrade's part is rounded up: a base of 120 and an effect of 7.2 give 128 seconds.
  // Without the upgrade `roundTimer` keeps its value.
  if (const Upgrade* battery = UpgradeManager::battery) {
    roundTimer = battery->baseAffect + std::ceil(battery->GetAffect());
  }
  _roundTimer = roundTimer;

  SetActive(hud, false);
  useBouncyCamera = false;
  houseWallsBroken = false;

  engine::SceneObject* cityObject = city();
  cityColliders = nullptr;
  if (cityObject) {
    if (engine::SceneObject* colliders = cityObject->Find("ColliderSystem")) {
      // Detached before the city may be switched off below, since children of an inactive object
      // are inactive too.
      colliders->SetParent(nullptr, true);
      cityColliders = colliders;
    }
    if (House::instance && !House::instance->dontSpawnRooms) cityObject->SetActive(false);
    if (cityObject->parent()) {
      if (engine::SceneObject* pivot = cityObject->parent()->Find("HousePivot")) {
        // Draws 0 to 3, giving a turn of 0, 90, 180 or 270 degrees. It precedes the placement of
        // players, so start points under the pivot are read at their turned positions.
        const float turn = 90.0f * static_cast<float>(w.random().Range(0, 4));
        pivot->transform().SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 1.0f, 0.0f)));
      }
    }
  }

  std::vector<SpawnPoint*> starts;
  for (const engine::Ref<SpawnPoint>& spawn : spawns) {
    if (spawn && !spawn->distant) starts.push_back(spawn.Get());
  }
  engine::log::Info("GameManager loaded {} players", players.size());
  int rivals = 0;
  // Looping over a copy keeps the iteration valid even if resetting or deactivating a player
  // changes `players`.
  const std::vector<engine::Ref<BasePlayer>> roster = players;
  for (const engine::Ref<BasePlayer>& player : roster) {
    if (!player) continue;
    if (starts.empty()) {
      engine::log::Warn("The map has fewer start spawn points than players; '{}' starts where it stands",
                        player->name());
    } else {
      const auto pick = static_cast<std::size_t>(w.random().Range(0, static_cast<int>(starts.size())));
      player->transform().SetPosition(starts[pick]->transform().position());
      // Removing the point keeps two players from sharing it. With 3 start points and 4 players,
      // the fourth stays where it stands.
      starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    player->Reset();
    if (player->isAI) {
      player->sceneObject().SetActive(false);
      // The first two rivals in registration order get full intelligence; later ones draw from 0
      // up to the largest float below 0.5.
      player->intelligence = rivals < 2 ? 1.0f : w.random().Range(0.0f, std::nextafter(0.5f, 0.0f));
      ++rivals;
    }
  }
  // Both calls follow the loop, so they work with players already placed and reset.
  if (UILeaderboard::instance) UILeaderboard::instance->Refresh();
  if (Player::instance) Player::instance->CenterCamera();
}

}  // namespace game
