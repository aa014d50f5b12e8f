#pragma once
// GameManager: the central controller, reached through `instance`. It owns the players of the
// loaded map, the round state and the round timer, turns a size class into a vacuum's scale,
// growth target and speed, prepares the menu's preview vacuums, plays short sounds, and drives
// the round from the player's first tap to the end: it is both a receiver and the only sender
// of the four round events.
//
// One round: StartGame -> ResetGame -> the map loader -> OnUserClicksBeginGame(Boosted) ->
// "OnLevelBegin" -> ready-go countdown (real time) -> GO: players PLAYING, RoundTimer (game time)
// -> "OnLevelProgress" -> best scores, end board -> "OnLevelComplete" or "OnLevelFail".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/match/game_map.h"
#include "game/match/i_game_event_receiver.h"
#include "game/services/ventry_event.h"
#include "game/settings/project_game_settings.h"
#include "game/world/pickup.h"

namespace game {

class BasePlayer;
class PlayerSkin;
class SpawnPoint;

class GameManager final : public engine::Behaviour, public IGameEventReceiver {
 public:
  enum class State : std::int32_t { PAUSED = 0, PLAYING = 1, RESPAWNING = 2, END_LEADERBOARD = 3 };

  /// The game manager of the menu scene, or nullptr.
  static inline GameManager* instance = nullptr;

  // Scene fields.
  float aiScoring = 1.0f;               ///< tuning factor read by the AI behaviour
  bool playersCanEatEachOther = false;  ///< enables player-versus-player suction
  bool onlyEatPlayersSmaller = false;   ///< selects the stricter eating rule
  bool useBouncyCamera = true;          ///< camera follows the player's real height; off with reduced motion
  bool isMultiplayer = true;            ///< false: AI players leave at start, solo best score
  Pickup::SizeClass boostedSizeClass = Pickup::SizeClass::SMALL;    ///< the pre-game boost's size class
  std::string sndCash, sndVacuum, sndPickup, sndClick, sndLevelUp;  ///< short sounds, by clip name
  engine::Ref<engine::SceneObject> menuPlayer;      ///< the menu's vacuum wearing the current skin
  engine::Ref<engine::SceneObject> menuPlayerPrev;  ///< the menu's vacuum wearing the previous skin
  engine::Ref<engine::SceneObject> menuPlayerNext;  ///< the menu's vacuum wearing the next skin
  std::vector<GameMap> maps;                        ///< the map catalogue: "city", then "airport"
  engine::Ref<engine::SceneObject> crossPromoRoot;  ///< container of the publisher's cross-promotion
  engine::Ref<engine::SceneObject> playerTemplate;  ///< a complete vacuum, copied for the menu models
  engine::Ref<engine::Camera> mainCamera;           ///< the in-round camera
  engine::Ref<engine::Camera> menuCamera;           ///< the menu camera
  std::vector<engine::Ref<engine::SceneObject>> aiNodesInside;   ///< AI way points in the house, per map
  std::vector<engine::Ref<engine::SceneObject>> aiNodesOutside;  ///< AI way points in the city, per map

  // The loading dialog, the pre-game boost screen and the picker's badge. The UI controller
  // lays them out; the loader and the picker fill them.
  engine::Ref<engine::Text> loadingTip;                 ///< a random line of `loadingTips` while loading
  engine::Ref<engine::Text> loadingPercentage;          ///< "NN%"
  engine::Ref<engine::Slider> loadingSlider;            ///< the load's progress, 0..1
  std::vector<std::string> loadingTips;                 ///< the tips shown while loading
  engine::Ref<engine::SceneObject> postLoadingScreen;   ///< the pre-game boost offer
  engine::Ref<engine::SceneObject> noBoostButton;       ///< its "no thanks", shown after a delay
  engine::Ref<engine::SceneObject> mapButtonNewMarker;  ///< the menu's "new map" badge
  engine::Ref<engine::SceneObject> hud;                 ///< the in-round HUD, hidden while loading
  engine::Ref<engine::SceneObject> menuMusic;           ///< the menu's music, stopped for the round

  // Round state.
  int totalPickups = 0;                          ///< collectable things in the loaded map
  State state = State::PLAYING;                  ///< round state
  bool houseWallsBroken = false;                 ///< set when the first house wall breaks
  bool wonLastGame = false;                      ///< true after "OnLevelComplete", false after "OnLevelFail"
  bool newBestScore = false;                     ///< whether the last round set a new best score
  std::vector<engine::Ref<BasePlayer>> players;  ///< every player of the loaded map, in registration order
  engine::Ref<engine::SceneObject> cityColliders;  ///< the map's detached collision group
  float roundTimer = 120.0f;                       ///< full round length of the current map load, seconds
  float _roundTimer = 120.0f;                      ///< seconds left in the current round

  /// The map loader plugs in here: ResetGame calls it with the active map's id once the previous
  /// map is gone. It loads and sets up the map and ends by beginning the round
  /// (OnUserClicksBeginGame) or by offering the pre-game boost. When empty, LoadGame runs.
  std::function<void(const std::string& mapID)> mapLoader;
  /// A map id that replaces the stored active map for this run (a developer's choice); cleared,
  /// with one log line, when the catalogue has no such map.
  std::string mapOverride;

  // Properties.
  /// The current settings document; the initial values when the services layer has none.
  static const ProjectGameSettings& orvaneSettings();
  bool isPaused() const { return _paused; }
  /// Stores the flag and stops (true) or restarts (false) game time.
  void isPaused(bool paused);
  float currentRoundTimer() const { return _roundTimer; }
  const GameMap* activeMap() const;
  /// The round's players, highest score first; equal scores keep their registration order.
  std::vector<engine::Ref<BasePlayer>> Ranking() const;
  PlayerSkin* menuPlayerSkin() const;
  PlayerSkin* menuPlayerSkinPrev() const;
  PlayerSkin* menuPlayerSkinNext() const;

  // Size-class lookups over gameplaySettings.size; a class past the end of a table uses its
  // last entry.
  /// Growth needed to leave the class: ceiling(sizeUpScaleFactor x whole(levelUpAmounts)).
  int GetPlayerSizeUpAmount(Pickup::SizeClass sc) const;
  /// The vacuum's scale: scaleFactor x (whole(playerSizes) - 1) + 1.
  float GetPlayerSize(Pickup::SizeClass sc) const;
  /// The vacuum's speed: playerSpeeds x 0.5 x (speed upgrade % / 100 + 1) x speedScaleFactor.
  float GetPlayerSpeed(Pickup::SizeClass sc) const;

  /// The loaded map's object "Game" / "Map", or nullptr.
  engine::SceneObject* city() const;

  // Spawns and proximity.
  /// The loaded map's spawn points: the house's `spawns`, filled by the map loader (an empty
  /// list when the map has no house).
  std::vector<engine::Ref<SpawnPoint>>& activeLevelPlayerSpawns();
  const std::vector<engine::Ref<SpawnPoint>>& activeLevelPlayerSpawns() const;
  /// Every registered player (active, inactive or dead), nearest to `pos` first; among equal
  /// distances the one later in `players` comes first. The first occurrence of `ignoring` is left out.
  std::vector<BasePlayer*> PlayersByDistance(const glm::vec3& pos, const BasePlayer* ignoring) const;
  /// The nearest player to `pos` but `ignoring`, or nullptr.
  BasePlayer* FindNearestPlayer(const glm::vec3& pos, const BasePlayer* ignoring) const;
  /// The spawn points nearest to `pos` first, with the same tie order; `ignoring` left out.
  std::vector<SpawnPoint*> SpawnsByDistance(const glm::vec3& pos, const SpawnPoint* ignoring) const;
  /// A uniformly random spawn point, distant or not; nullptr when the map has none.
  SpawnPoint* randomSpawn() const;
  /// A random non-distant point for a round's start; otherwise the eligible point whose nearest
  /// other player is farthest away (distant points only once the house walls are down, and only
  /// for a player of class 6 or more), or a random point when none is eligible.
  SpawnPoint* FindBestSpawn(const BasePlayer& forPly, bool randomStartSpawn) const;
  /// Whether the main camera sees the object's position (in front, inside the viewport).
  bool IsOnScreen(const engine::SceneObject& target) const;

  /// The money value of a pickup: a draw from the settings' range for its kind and class
  /// (cars, then people, then by class; 0 for a class outside the ladder), truncated.
  static int GetPickupValue(const Pickup& p);

  // The round.
  /// The main menu's play action; `multiplayer` is not read.
  void StartGame(bool multiplayer);
  /// Tears down the current map and loads the active map again.
  void ResetGame();
  /// The pause menu's restart: an interstitial at "pause", then ResetGame.
  void ResetGameFromPauseMenu();
  /// Begins the round once the map is loaded.
  void OnUserClicksBeginGame();
  /// The same, with the human player starting at `boostedSizeClass`.
  void OnUserClicksBeginGameBoosted();
  /// Stops (true) or restarts (false) game time and sets `state` to PAUSED or PLAYING; leaves
  /// `isPaused` as it is.
  void SetPaused(bool paused);
  /// Plays a short sound by clip name once, over any playing one, when "sound" is 1. A clip
  /// asked for again in the same frame (ten things swallowed at once) plays once: copies started
  /// together only add up to one louder sound.
  void PlaySound(const std::string& clip);

  // The catalogue.
  /// The first map with that id, or nullptr.
  GameMap* GetMap(std::string_view id);
  /// The override map, else the map named under "active.map" ("city" when empty). A stored id
  /// that names no map falls back to "city" (one log line); nullptr only without a city.
  GameMap* GetActiveMap();
  /// Writes "active.map", refreshes the upgrades (some are stored per map) and makes it active.
  void SetActiveMap(const std::string& id);
  /// Whether "unlock.map.<id>" is 1.
  bool IsMapUnlocked(const std::string& id);
  /// Writes 1 under "unlock.map.<id>".
  void UnlockMap(const std::string& id);
  /// Rebuilds the map picker's buttons: shown, interactable, text, image tint, click action.
  void RefreshMapUI();
  /// The click on a locked map: refused with one log line unless the wallet holds the price.
  void BuyMap(const std::string& id);
  /// The loading routine: loads the map's scene on top of the menu behind the loading dialog,
  /// sets the map up (OnLoadComplete), waits out the minimum loading time and then begins the
  /// round or offers the pre-game boost.
  void LoadGame(const std::string& mapID);
  /// The end of a load: counts it under "preGameBoostTimes" and begins the round at once while
  /// the loads before it are fewer than startBoostRequiredPlaythroughs, else offers the boost.
  void BeginOrOfferBoost();
  /// Whether the loading routine is running.
  bool isLoading() const { return loading_; }
  /// The set-up once the map's scene is in: counts, spawns, round length, collider system,
  /// city and house, start spawns, rivals, camera.
  void OnLoadComplete();

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnLevelBegin() override;
  void OnLevelProgress() override;
  void OnLevelComplete() override;
  void OnLevelFail() override;

 private:
  engine::Routine RoundTimer();
  engine::Routine LoadGameRoutine(std::string mapID);
  void OfferPreGameBoost();
  void CheckLaunchDates();
  engine::SceneObject* ReplaceMenuPlayer(engine::SceneObject& target);
  void ReplaceMenuPlayers();
  void RecordBestScore();
  void AddAchievementProgress(const std::string& id, int amount);
  void BeginRound();
  PlayerSkin* SkinOf(const engine::Ref<engine::SceneObject>& model) const;

  std::vector<engine::Ref<SpawnPoint>> noSpawns_;  // served when the map has no house
  bool _paused = false;
  bool loading_ = false;
  std::string reportedStoredMap_;  // the unknown stored map id already logged
  VentryEvent::Id moneySubscription_ = 0;
  int activeMapIndex_ = -1;
  std::vector<std::string> soundsThisFrame_;  // clips started in frame soundsFrame_
  std::uint64_t soundsFrame_ = 0;
  engine::RoutineHandle roundTimerRoutine_;
};

}  // namespace game
