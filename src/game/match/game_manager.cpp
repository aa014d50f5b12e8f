/*
 * Carries a session from the menu through a round to its scoring. Start prepares the maps, unlocks
 * and menu models; ResetGame clears the previous round and loads the active map. The begin click
 * broadcasts OnLevelBegin, whose countdown calls BeginRound, which starts RoundTimer. At zero the
 * timer broadcasts OnLevelProgress, where the best score is recorded and the win or loss goes out
 * as a further event. The object hears its own broadcasts because Awake registers it with
 * EventManager. ResetGame also sets activeMapIndex_, which selects the scale factors for the size
 * and speed lookups.
 */
#include "game/match/game_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/assets/scene_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "game/ai/color_manager.h"
#include "game/economy/achievement_manager.h"
#include "game/economy/money.h"
#include "game/economy/skin_manager.h"
#include "game/economy/upgrade_manager.h"
#include "game/match/c_invoker.h"
#include "game/match/event_manager.h"
#include "game/match/launch_dates.h"
#include "game/match/saturating_int.h"
#include "game/match/spawn_point.h"
#include "game/players/player.h"
#include "game/players/player_skin.h"
#include "game/services/analytics_client.h"
#include "game/services/ventry.h"
#include "game/ui/ui_collect_money.h"
#include "game/ui/ui_end_leaderboard.h"
#include "game/ui/ui_leaderboard.h"
#include "game/ui/comfort_settings.h"
#include "game/ui/offline_earnings.h"
#include "game/ui/ui_manager.h"
#include "game/world/car.h"

namespace game {

namespace {

constexpr const char* kVersion = "1.3";
constexpr int kMenuModelLayer = 17;
constexpr int kSoloScale = 10000;  // "bestscore_sp" counts hundredths of a percent of the map

// Built on the first call and kept for the life of the process, so references handed out by
// orvaneSettings stay valid.
const ProjectGameSettings& InitialSettings() {
  static const std::unique_ptr<ProjectGameSettings> settings = ProjectGameSettings::Defaults();
  return *settings;
}

// A table entry for a size class: index sc - 1, clamped into the table. A table left empty by
// code (documents refuse empty ones) serves the initial table instead of reading past its end.
float Entry(const std::vector<float>& table, const std::vector<float>& initial, Pickup::SizeClass sc) {
  const std::vector<float>& used = table.empty() ? initial : table;
  // With ten entries, class 12 reads index 9 and class 0 reads index 0. The initial table must
  // hold at least one entry, since the clamp needs an upper bound of 0 or more.
  const long index = std::clamp(static_cast<long>(sc) - 1, 0L, static_cast<long>(used.size()) - 1);
  return used[static_cast<std::size_t>(index)];
}

// The stored best score is text; the first-run integer 0 reads as the default "0".
double ReadBestScore(engine::Preferences& prefs) {
  const std::string text = prefs.GetString("bestscore", "0");
  double best = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), best);
  // The whole text has to be a finite number: "12abc", an empty string and "inf" all count as 0.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(best)) {
    engine::log::Warn("Stored best score \"{}\" is not a number; counting it as 0", text);
    return 0.0;
  }
  return best;
}

// Scores and hours in the default number form: 1500 as "1500", 12.5 as "12.5".
std::string NumberText(double value) {
  // The shortest text that reads back as the same double, so repeating a stored best score does
  // not count as beating it.
  return fmt::format("{}", value);
}

}  // namespace

// ---- creation and start-up -----------------------------------------------------------------

void GameManager::Reflect(engine::FieldVisitor& v) {
  v.Field("aiScoring", aiScoring);
  v.Field("playersCanEatEachOther", playersCanEatEachOther);
  v.Field("onlyEatPlayersSmaller", onlyEatPlayersSmaller);
  v.Field("useBouncyCamera", useBouncyCamera);
  v.Field("isMultiplayer", isMultiplayer);
  v.Field("boostedSizeClass", boostedSizeClass);
  v.Field("sndCash", sndCash);
  v.Field("sndVacuum", sndVacuum);
  v.Field("sndPickup", sndPickup);
  v.Field("sndClick", sndClick);
  v.Field("sndLevelUp", sndLevelUp);
  v.Field("menuMusic", menuMusic);
  v.Field("menuPlayer", menuPlayer);
  v.Field("menuPlayerPrev", menuPlayerPrev);
  v.Field("menuPlayerNext", menuPlayerNext);
  v.Field("maps", maps);
  v.Field("mapButtonNewMarker", mapButtonNewMarker);
  v.Field("crossPromoRoot", crossPromoRoot);
  v.Field("playerTemplate", playerTemplate);
  v.Field("mainCamera", mainCamera);
  v.Field("menuCamera", menuCamera);
  v.Field("aiNodesInside", aiNodesInside);
  v.Field("aiNodesOutside", aiNodesOutside);
  v.Field("roundTimer", roundTimer);
  v.Action("StartGame", [this] { StartGame(false); });
  v.Action("ResetGameFromPauseMenu", [this] { ResetGameFromPauseMenu(); });
  v.Action("OnUserClicksBeginGame", [this] { OnUserClicksBeginGame(); });
  v.Action("OnUserClicksBeginGameBoosted", [this] { OnUserClicksBeginGameBoosted(); });
}

void GameManager::Awake() {
  instance = this;
  EventManager::ReceiveEvents(*this);
  players.clear();

  engine::Preferences& prefs = engine::PlayerPrefs(world());
  // Read before the version is written below: an empty version marks a first run, and only then
  // are the starting values stored. Later starts leave the player's progress alone.
  if (prefs.GetString("vacuum.version").empty()) {
    prefs.SetInt("level", 1);
    prefs.SetInt("xp", 0);
    prefs.SetInt("bestscore", 0);
  }
  prefs.SetString("vacuum.version", kVersion);
}

void GameManager::OnDestroy() {
  EventManager::StopReceiveEvents(*this);
  Money::onMoneyChanged.Remove(moneySubscription_);
  // Cleared only while it still points here, so a newer manager that has already taken over in
  // Awake is kept.
  if (instance == this) instance = nullptr;
}

void GameManager::Start() {
  engine::Preferences& prefs = engine::PlayerPrefs(world());

  // Must come before the free-map check below, which reads this price: a configured cost of 0.9
  // truncates to 0 and unlocks the map. The map is found by its place in the list, so reordering
  // maps moves the price to another one.
  if (maps.size() > 1)
    maps[1].price = SaturatingInt(std::trunc(orvaneSettings().gameplaySettings.gameAirportCost));

  Ventry::CrossPromotion::TryShowCrossPromotionAmbient(crossPromoRoot.Get());
  if (crossPromoRoot) crossPromoRoot->SetActive(true);

  CheckLaunchDates();
  // Written after the check, so that the check runs while the store still holds the previous
  // launch's time.
  prefs.SetString("lastLaunch", LaunchDates::Format(OfflineEarnings::Now()));

  for (GameMap& map : maps) {
    map.unlockMessage = map.idleModeUnlockMessage;
    map.unlockCode = map.idleModeUnlockCode;
  }

  // The idle-mode picker entries are the ones shown.
  for (GameMap& map : maps) {
    // A missing idle-mode reference leaves the entry's original one in use. The colour is taken
    // last, so it belongs to the image that is actually shown.
    if (map.idleModeMapImage) map.mapImage = map.idleModeMapImage;
    if (map.idleModeButton) map.button = map.idleModeButton;
    if (map.idleModeButtonText) map.buttonText = map.idleModeButtonText;
    if (map.mapImage) map.mapImageColor = map.mapImage->color;
  }

  prefs.SetInt("unlock.map.city", 1);
  // A map offered for nothing is the player's from the start.
  for (const GameMap& map : maps) {
    // Only ever grants: a map unlocked this way stays unlocked in the store if its price rises
    // later. Hidden maps are passed over even at price 0.
    if (!map.hidden && map.price <= 0) prefs.SetInt("unlock.map." + map.id, 1);
  }
  // The subscription holds a weak reference, so a money change after this object is gone does
  // nothing.
  engine::Ref<GameManager> self(this);
  moneySubscription_ = Money::onMoneyChanged.Add([self] {
    if (self) self->RefreshMapUI();
  });
  RefreshMapUI();

  ReplaceMenuPlayers();

  // A delay of 0 runs this at the scheduler's next step, when the menu models have already been
  // swapped by the call above.
  CInvoker::InvokeDelayed(
      [] {
        if (UIManager::instance) UIManager::instance->RebindMenuSceneAnimator();
      },
      0.0f);

  AnalyticsClient::Initialize();
  Ventry::Ads::SetBannerAdsEnabled(false);
}

void GameManager::CheckLaunchDates() {
  OfflineEarnings::Check(engine::PlayerPrefs(world()), 0.0f);
}

void GameManager::ReplaceMenuPlayers() {
  // Each slot holds a reference to the member itself, so assigning slot.model below repoints
  // menuPlayer, menuPlayerNext or menuPlayerPrev. Without a skin for a slot, the copy keeps the
  // template's look.
  const HooverCharacter* active = SkinManager::instance ? SkinManager::instance->activeSkin() : nullptr;
  const HooverCharacter* next = UIManager::instance ? UIManager::instance->nextSkin() : nullptr;
  const HooverCharacter* prev = UIManager::instance ? UIManager::instance->prevSkin() : nullptr;
  struct Slot {
    engine::Ref<engine::SceneObject>& model;
    const HooverCharacter* skin;
  };
  for (Slot slot : {Slot{menuPlayer, active}, Slot{menuPlayerNext, next}, Slot{menuPlayerPrev, prev}}) {
    if (!slot.model) continue;
    engine::SceneObject* copy = ReplaceMenuPlayer(*slot.model);
    if (!copy) continue;
    // Needed because ReplaceMenuPlayer has destroyed the object this member pointed to.
    slot.model = copy;
    if (PlayerSkin* skin = copy->GetComponent<PlayerSkin>(); skin && slot.skin)
      skin->SetSkin(slot.skin->name, true);
  }
}

engine::SceneObject* GameManager::ReplaceMenuPlayer(engine::SceneObject& target) {
  if (!playerTemplate) {
    engine::log::Warn("GameManager has no playerTemplate; the menu model '{}' stays as it is", target.name());
    return nullptr;
  }
  engine::World& w = world();
  engine::SceneObject& copy =
      w.Instantiate(*playerTemplate, target.transform().position(), target.transform().rotation());
  copy.SetParent(target.parent(), true);
  copy.SetName(target.name());

  if (engine::SceneObject* canvas = copy.Find("Canvas")) {
    canvas->SetLayer(kMenuModelLayer);
    if (engine::SceneObject* name = canvas->Find("Name")) name->SetActive(false);
    // The stand-in's "new" badge moves over; the copy's own first "New" starts hidden.
    if (engine::SceneObject* badge = target.Find("Canvas/New")) badge->SetParent(canvas, true);
    if (engine::SceneObject* badge = canvas->Find("New")) badge->SetActive(false);
  }
  // A pure display model: no player behaviour, so it joins no round.
  std::vector<BasePlayer*> behaviours;
  // Collected first and destroyed afterwards, so the object's component list is not changed while
  // it is being read.
  copy.GetComponents(behaviours);
  for (BasePlayer* behaviour : behaviours) w.DestroyImmediate(behaviour);
  w.DestroyImmediate(&target);
  return &copy;
}

// ---- properties and lookups ----------------------------------------------------------------

const ProjectGameSettings& GameManager::orvaneSettings() {
  // Asked again on each call, so a settings document that arrives late takes effect at the next
  // lookup. The fallback is reported once per process, since these lookups can be frequent.
  if (const ProjectGameSettings* settings = Ventry::GameSettings::GetGameSettings()) return *settings;
  static bool reported = false;
  if (!reported) {
    reported = true;
    engine::log::Warn("No settings document from the services layer; the game uses the initial values");
  }
  return InitialSettings();
}

void GameManager::isPaused(bool paused) {
  // Sets the flag and the time scale but leaves `state` alone; SetPaused is the one that changes
  // `state`, and it does not touch this flag.
  _paused = paused;
  world().time().SetTimeScale(paused ? 0.0 : 1.0);
}

const GameMap* GameManager::activeMap() const {
  // The index is -1 when ResetGame found no map. Callers must handle nullptr; the size and speed
  // lookups then use a factor of 1.
  if (activeMapIndex_ < 0 || activeMapIndex_ >= static_cast<int>(maps.size())) return nullptr;
  return &maps[static_cast<std::size_t>(activeMapIndex_)];
}

PlayerSkin* GameManager::SkinOf(const engine::Ref<engine::SceneObject>& model) const {
  return model ? model->GetComponent<PlayerSkin>() : nullptr;
}
PlayerSkin* GameManager::menuPlayerSkin() const {
  return SkinOf(menuPlayer);
}
PlayerSkin* GameManager::menuPlayerSkinPrev() const {
  return SkinOf(menuPlayerPrev);
}
PlayerSkin* GameManager::menuPlayerSkinNext() const {
  return SkinOf(menuPlayerNext);
}

int GameManager::GetPlayerSizeUpAmount(Pickup::SizeClass sc) const {
  const float entry = Entry(orvaneSettings().gameplaySettings.size.levelUpAmounts,
                            InitialSettings().gameplaySettings.size.levelUpAmounts, sc);
  const float factor = activeMap() ? activeMap()->sizeUpScaleFactor : 1.0f;
  // The table entry loses its fraction first, and the scaled result is rounded up: 10.8 with a
  // factor of 1.25 becomes 10, then 12.5, then 13.
  return SaturatingInt(std::ceil(factor * std::trunc(entry)));
}

float GameManager::GetPlayerSize(Pickup::SizeClass sc) const {
  const float entry = Entry(orvaneSettings().gameplaySettings.size.playerSizes,
                            InitialSettings().gameplaySettings.size.playerSizes, sc);
  const float factor = activeMap() ? activeMap()->scaleFactor : 1.0f;
  // Scales only the part above 1, so a size of 1 stays 1 on every map. An entry of 3.6 with a
  // factor of 2 gives 2 * (3 - 1) + 1 = 5.
  return factor * (std::trunc(entry) - 1.0f) + 1.0f;
}

float GameManager::GetPlayerSpeed(Pickup::SizeClass sc) const {
  const float entry = Entry(orvaneSettings().gameplaySettings.size.playerSpeeds,
                            InitialSettings().gameplaySettings.size.playerSpeeds, sc);
  const float bonus = UpgradeManager::upgradeSpeed ? UpgradeManager::upgradeSpeed->GetAffect() : 0.0f;
  const float factor = activeMap() ? activeMap()->speedScaleFactor : 1.0f;
  // The bonus is a percentage: an entry of 10 with a bonus of 20 on a map with factor 1 gives 10 *
  // 0.5 * 1.2 = 6. Without a speed track the bonus is 0.
  return entry * 0.5f * (bonus / 100.0f + 1.0f) * factor;
}

// ---- the round -----------------------------------------------------------------------------

void GameManager::StartGame(bool /*multiplayer*/) {
  if (UIManager::instance) UIManager::instance->CloseIdleModeSettings();  // PLAY puts the gear's drawer away
  if (crossPromoRoot) crossPromoRoot->SetActive(false);
  // A failed connection check leaves the cameras as they were and loads nothing, but the drawer is
  // already closed and the promotion hidden. The unnamed argument has no effect; the isMultiplayer
  // field decides how the round is scored.
  if (!Ventry::Core::CheckForConnectionToPlay()) return;
  if (menuCamera) menuCamera->SetEnabled(false);
  if (mainCamera) mainCamera->SetEnabled(true);
  AnalyticsClient::NewProgressionEvent(ProgressionStatus::Start, "game");
  ResetGame();
}

void GameManager::ResetGameFromPauseMenu() {
  Ventry::Ads::ShowInterstitialAd("pause");
  ResetGame();
}

void GameManager::ResetGame() {
  // The running load still owns the map it is bringing in; a second one would load it twice.
  if (loading_) {
    engine::log::Info("Reset Game ignored: a map is still loading");
    return;
  }
  engine::log::Info("Reset Game");
  // A round torn down mid-way must not keep counting into the next one, and its ready-go
  // countdown must not reach GO inside the next round's countdown.
  StopCoroutine(roundTimerRoutine_);
  roundTimerRoutine_ = {};
  if (UIManager::instance) UIManager::instance->CancelCountdown();

  if (SkinManager::instance) SkinManager::instance->ResetUniqueSkins();
  if (ColorManager* colors = ColorManager::instance) {
    colors->ResetUniqueLightColors();
    colors->ResetRandomFlags();
    colors->ResetRandomNames();
  }

  engine::World& w = world();
  // Removed at once rather than at the end of the frame, so the old "Game" object is gone before
  // the loader brings in the next map.
  if (engine::SceneObject* previousMap = w.Find("Game")) w.DestroyImmediate(previousMap);
  if (cityColliders) {
    w.DestroyImmediate(cityColliders.Get());
    engine::log::Info("Destroyed collider system");
  }
  cityColliders = nullptr;

  const GameMap* map = GetActiveMap();
  // GetActiveMap must return a pointer into `maps`, because the index comes from pointer
  // subtraction. On a null result the index becomes -1 and the previous map has already been
  // removed.
  activeMapIndex_ = map ? static_cast<int>(map - maps.data()) : -1;
  if (!map) {
    engine::log::Error("The catalogue has no map \"city\"; no map is loaded");
    return;
  }
  // When set, mapLoader replaces LoadGame entirely and receives the same map id.
  if (mapLoader) {
    mapLoader(map->id);
  } else {
    LoadGame(map->id);
  }
}

void GameManager::OnUserClicksBeginGame() {
  if (UIManager::instance && UIManager::instance->dialogLoadingMenu) {
    UIManager::instance->dialogLoadingMenu->SetActive(false);
  }
  // Returns only after all receivers have handled the event, this object's OnLevelBegin included.
  EventManager::Event(kOnLevelBegin);
}

void GameManager::OnUserClicksBeginGameBoosted() {
  OnUserClicksBeginGame();
  if (UIManager::instance && UIManager::instance->sizeUpAnimation)
    UIManager::instance->sizeUpAnimation->Play("Play");
  // Set after the begin event has run through its receivers, so a handler that resets the size
  // class cannot overwrite the boost.
  if (Player::instance) Player::instance->sizeClass = boostedSizeClass;
}

void GameManager::OnLevelBegin() {
  state = State::PLAYING;
  // A calm camera holds a steady height instead of riding the vacuum's bumps.
  useBouncyCamera = !ComfortSettings::reducedMotion(engine::PlayerPrefs(world()));
  StopCoroutine(roundTimerRoutine_);
  roundTimerRoutine_ = {};

  // Rivals are loaded with the map but sit the round out, unless the map keeps them playing.
  const bool rivalsPlay = activeMap() && activeMap()->keepRivalsActive;
  // Iterates over a copy, because switching objects on and off can run callbacks that change
  // `players`.
  const std::vector<engine::Ref<BasePlayer>> roster = players;
  for (const engine::Ref<BasePlayer>& player : roster) {
    if (!player) continue;
    player->sceneObject().SetActive(true);
    // The reference is tested again since the activation just above may have led to the player's
    // destruction.
    if (player && player->isAI && !rivalsPlay) player->sceneObject().SetActive(false);
  }

  engine::Ref<GameManager> self(this);
  if (!UIManager::instance) {
    engine::log::Warn("No UIManager for the ready-go countdown; the round goes at once");
    BeginRound();
    return;
  }
  // The round itself has not begun yet: players are set to PLAYING and the timer starts only when
  // the countdown calls back. The weak reference covers a manager destroyed in the meantime.
  UIManager::instance->ShowRSGCountdown(2, [self] {
    if (self) self->BeginRound();
  });
}

void GameManager::BeginRound() {
  for (const engine::Ref<BasePlayer>& player : players) {
    if (player) player->playerState = BasePlayer::State::PLAYING;
  }
  // Two countdowns running at once both call back at their GO; one timer counts the round.
  StopCoroutine(roundTimerRoutine_);
  roundTimerRoutine_ = StartCoroutine(RoundTimer());
}

engine::Routine GameManager::RoundTimer() {
  while (true) {
    // Counts down before the first wait, so a timer of 3 shows 2 at once, then 1, then 0, and the
    // round ends two waits after it began.
    _roundTimer -= 1.0f;
    if (UIManager::instance) UIManager::instance->SetRoundTimer(_roundTimer);
    if (_roundTimer <= 0.0f) {
      EventManager::Event(kOnLevelProgress);
      co_return;
    }
    co_await engine::WaitSeconds{1.0};
  }
}

void GameManager::OnLevelProgress() {
  // Lets a round end once: a repeated event would otherwise count the game again and send a second
  // result. The state is set before anything else, so an event raised by the steps below is
  // stopped here too.
  if (state == State::END_LEADERBOARD) return;
  state = State::END_LEADERBOARD;

  RecordBestScore();
  engine::Preferences& prefs = engine::PlayerPrefs(world());
  prefs.SetInt("games_played", prefs.GetInt("games_played", 0) + 1);

  AnalyticsClient::NewProgressionEvent(ProgressionStatus::Complete, "game",
                                       NumberText(Player::instance ? Player::instance->score() : 0.0));
  if (UIEndLeaderboard::instance) UIEndLeaderboard::instance->Show();

  const std::vector<engine::Ref<BasePlayer>> ranking = Ranking();
  // Without a human player the round counts as lost. On equal scores the one listed earlier in
  // `players` is in front, as Ranking keeps their order.
  const bool humanWon = !ranking.empty() && Player::instance && ranking.front() == Player::instance;
  // This broadcast finishes inside the current one, so wonLastGame is already set when this
  // handler returns.
  EventManager::Event(humanWon ? kOnLevelComplete : kOnLevelFail);
}

std::vector<engine::Ref<BasePlayer>> GameManager::Ranking() const {
  std::vector<engine::Ref<BasePlayer>> ranking;
  for (const engine::Ref<BasePlayer>& player : players) {
    // Drops destroyed players, but rivals that were merely switched off for the round are still
    // ranked with the score they have.
    if (player) ranking.push_back(player);
  }
  std::stable_sort(ranking.begin(), ranking.end(),
                   [](const engine::Ref<BasePlayer>& a, const engine::Ref<BasePlayer>& b) {
                     return a->score() > b->score();
                   });
  return ranking;
}

void GameManager::RecordBestScore() {
  engine::Preferences& prefs = engine::PlayerPrefs(world());
  const Player* human = Player::instance;
  if (isMultiplayer) {
    const double score = human ? human->score() : 0.0;
    // The score achievements advance only together with a new best: after a best of 4000, a round
    // of 3500 adds nothing. An equal score is not a new best.
    if (ReadBestScore(prefs) < score) {
      prefs.SetString("bestscore", NumberText(score));
      newBestScore = true;
      if (score >= 2000) AddAchievementProgress("score2000", 2000);
      if (score >= 3000) AddAchievementProgress("score3000", 3000);
      if (score >= 5000) AddAchievementProgress("score5000", 5000);
    } else {
      newBestScore = false;
    }
    return;
  }

  // Solo: the share of the map collected, in whole numbers so that thresholds such as exactly
  // 75 % are met exactly. A map with nothing to collect counts as 0.
  const std::int64_t total = std::max(totalPickups, 0);
  // Limits the count to 0 through total, so the share cannot pass 100 %. The 64-bit type keeps the
  // multiplication by kSoloScale from overflowing an int on large counts.
  const std::int64_t taken =
      total > 0 ? std::clamp<std::int64_t>(human ? human->numPickups : 0, 0, total) : 0;
  // Rounds up: 1 of 3 pickups gives (10000 + 2) / 3 = 3334, and 3 of 4 gives exactly 7500. Any
  // pickup at all therefore scores at least 1.
  const int result = total > 0 ? static_cast<int>((taken * kSoloScale + total - 1) / total) : 0;
  if (prefs.GetInt("bestscore_sp", 0) < result) {
    prefs.SetInt("bestscore_sp", result);
    newBestScore = true;
    // Compares the counts and not the rounded result: 29999 of 30000 rounds up to 10000, yet taken
    // is still below total. Multiplying out avoids fractions, so 3 of 4 meets 12 >= 12 exactly.
    if (taken * 4 >= total) AddAchievementProgress("sp_score25", 1);
    if (taken * 2 >= total) AddAchievementProgress("sp_score50", 1);
    if (taken * 4 >= total * 3) AddAchievementProgress("sp_score90", 1);
    if (taken >= total) AddAchievementProgress("sp_score100", 1);
  } else {
    newBestScore = false;
  }
}

void GameManager::OnLevelComplete() {
  wonLastGame = true;
}

void GameManager::OnLevelFail() {
  wonLastGame = false;
}

void GameManager::SetPaused(bool paused) {
  world().time().SetTimeScale(paused ? 0.0 : 1.0);
  // Releasing the pause sets PLAYING whatever the state was before, so this belongs to a running
  // round. After the round's end it would reopen the check at the top of OnLevelProgress.
  state = paused ? State::PAUSED : State::PLAYING;
}

void GameManager::PlaySound(const std::string& clip) {
  if (clip.empty() || engine::PlayerPrefs(world()).GetInt("sound", 1) != 1) return;
  const std::uint64_t frame = world().time().frameCount();
  // The list covers a single frame and is emptied by the first sound of a new one. A clip
  // requested five times in a frame plays once, instead of stacking into one loud burst.
  if (frame != soundsFrame_) {
    soundsFrame_ = frame;
    soundsThisFrame_.clear();
  }
  if (std::find(soundsThisFrame_.begin(), soundsThisFrame_.end(), clip) != soundsThisFrame_.end()) return;
  // Noted before the clip is fetched, so one that cannot be loaded is also tried just once per
  // frame.
  soundsThisFrame_.push_back(clip);
  std::shared_ptr<engine::AudioClip> sound = engine::AudioClips::Shared().Get(clip);
  if (!sound) return;
  auto* source = sceneObject().GetComponent<engine::AudioSource>();
  if (!source) source = &sceneObject().AddComponent<engine::AudioSource>();
  source->PlayOneShot(sound);
}

void GameManager::AddAchievementProgress(const std::string& id, int amount) {
  if (AchievementManager::instance) {
    AchievementManager::instance->AddAchievementProgress(id, amount);
  } else {
    engine::log::Warn("No AchievementManager: \"{}\" does not advance", id);
  }
}

}  // namespace game
