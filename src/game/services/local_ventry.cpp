/*
 * Simulates the ad, pop-up, text, settings and analytics services inside the process, with Tick
 * moving them on once per frame. While a world exists, a rewarded-video request either occupies
 * video_ until it ends or is refused at once, and both ways its result waits in decided_ until
 * Tick or Shutdown delivers it. Interstitials and pop-ups bypass that queue and call back
 * directly. The clock and the preferences are reached through world_, which turns null when the
 * driver goes, so the methods that need them test it first.
 */
#include "game/services/local_ventry.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <random>

#include "engine/assets/asset_paths.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "game/services/ventry.h"
#include "game/services/ventry_driver.h"
#include "game/settings/project_game_settings.h"

namespace game {
namespace {

// The placements the game shows videos and interstitials for; another name still plays but is
// logged once, since it is most likely a typo in a scene's reward button.
constexpr std::array<std::string_view, 8> kPlacements = {
    "collect",     "double_game_over",  "triple_game_over", "double_while_away",
    "start_boost", "reward_silhouette", "reward_upgrade",   "pause"};

constexpr std::string_view kNoInternetKey = "Popup.NoInternet";
constexpr std::size_t kPlayerIdLength = 32;

// Accepts exactly the form MakePlayerId writes. An uppercase digit or a dash fails, and
// EnsurePlayerId then replaces the stored id.
bool IsWellFormedId(std::string_view id) {
  return id.size() == kPlayerIdLength && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Four words of eight padded digits give the 32 characters of kPlayerIdLength. Without the padding
// a word such as 0x1f would shorten the id, and the next start would reject it and make another.
std::string MakePlayerId() {
  std::array<std::uint32_t, 4> words{};
  try {
    std::random_device device;
    for (auto& word : words) word = device();
  } catch (const std::exception&) {
    // No entropy source: the clock still makes two installations very unlikely to collide.
    std::seed_seq seed{
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()),
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    // Overwrites all four words, including those the device filled before it threw.
    seed.generate(words.begin(), words.end());
  }
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", words[0], words[1], words[2], words[3]);
}

}  // namespace

// The initialisers read options_ because the parameter has already been moved from. This relies on
// options_ being declared before offline_ and analytics_ in the class.
LocalVentry::LocalVentry(engine::World& world, LocalVentryOptions options)
    : world_(&world), options_(std::move(options)), offline_(options_.offline), analytics_(options_.dataDir) {
  const std::filesystem::path localisationDir =
      options_.localisationDir.empty() ? engine::AssetRoot() / "localization" : options_.localisationDir;
  localisation_.Load(localisationDir, LocalisationTable::ChooseLanguageFromEnvironment(options_.language));

  RemoteGameSettings::Options settings;
  settings.shippedDocument = options_.shippedSettings;
  settings.dataDir = options_.dataDir;
  settings.url = options_.settingsUrl;
  // The fetch gets the start-up value; SetOffline later changes offline_ alone.
  settings.offline = options_.offline;
  settings.timeoutSeconds = options_.settingsTimeoutSeconds;
  settings_ = std::make_unique<RemoteGameSettings>(std::move(settings));

  EnsurePlayerId();

  // Tick uses settings_ without a null test, so the driver that calls it is attached only after
  // settings_ exists.
  engine::SceneObject& holder = world.CreateObject("Ventry");
  world.DontDestroyOnLoad(holder);
  VentryDriver& driver = holder.AddComponent<VentryDriver>();
  driver.owner = this;
  driver_ = &driver;
}

LocalVentry::~LocalVentry() {
  // Without a world (it went first and took the driver with it) there is nothing to detach.
  if (!world_) return;
  if (VentryDriver* driver = driver_.Get()) {
    // Cleared before Destroy, so the driver holds no pointer to this object while it is being
    // removed.
    driver->owner = nullptr;
    world_->Destroy(&driver->sceneObject());
  }
}

// A null from Installed() passes through the cast and another implementation also gives nullptr,
// so callers need one test only.
LocalVentry* LocalVentry::Current() {
  return dynamic_cast<LocalVentry*>(Ventry::Installed());
}

// Later calls then take their no-world branches: ShowRewardAd answers Failed inside the call, Tick
// does nothing and the destructor leaves the world alone.
void LocalVentry::OnDriverDestroyed() {
  // The world's objects are going (the world itself, most likely): the callbacks would reach
  // components that no longer exist, so the pending ones are dropped unanswered.
  world_ = nullptr;
  video_ = RewardedVideo{};
  interstitial_ = Interstitial{};
  decided_.clear();
  popUps_.clear();
}

engine::Preferences* LocalVentry::Prefs() const {
  return world_ ? &engine::PlayerPrefs(*world_) : nullptr;
}

double LocalVentry::Now() const {
  return world_ ? world_->time().realtimeSinceStartup() : 0.0;
}

void LocalVentry::Shutdown() {
  if (!world_) return;
  // Queues the running video's Failed in decided_, so the loop below delivers it along with the
  // earlier results.
  if (video_.showing) EndRewardedVideo(VideoResult::Failed);
  auto decided = std::exchange(decided_, {});
  for (auto& [callback, result] : decided) {
    if (callback) callback(result);
  }
  // The interstitial's callback is dropped without being called.
  interstitial_ = Interstitial{};
}

// Ending the video comes before emptying decided_, so its result goes out in the same frame. A
// 5-second video started at 10.0 is still up at 14.9; at 15.0 the difference reaches 5.0, Finished
// is queued, and the loop below delivers it at once.
void LocalVentry::Tick() {
  if (!world_) return;
  const double now = Now();
  if (video_.showing && now - video_.startedAt >= options_.rewardedVideoSeconds) {
    EndRewardedVideo(VideoResult::Finished);
  }
  // Results decided by callbacks that run now (a chained request) wait for the next frame.
  auto decided = std::exchange(decided_, {});
  // Walks a local list because a callback may call ShowRewardAd, which can append to decided_ and
  // would invalidate the iteration.
  for (auto& [callback, result] : decided) {
    if (callback) callback(result);
  }
  // The time was taken before the callbacks above, so an interstitial opened by one of them has
  // run for no time yet and stays up when its length is above 0.
  if (interstitial_.showing && now - interstitial_.startedAt >= options_.interstitialSeconds) {
    // Moved out and the slot reset before the call, so the callback can open the next ad; with
    // showing still true, that request would be refused.
    auto callback = std::move(interstitial_.callback);
    interstitial_ = Interstitial{};
    if (callback) callback();
  }
  // Poll comes first in the condition so that the fetch advances even when another implementation
  // is installed; only the installed one raises the event.
  if (settings_->Poll() && Ventry::Installed() == this) Ventry::GameSettings::onGameSettingsUpdated.Invoke();
}

// Only queues the result. An empty callback is accepted here and skipped on delivery.
void LocalVentry::Answer(std::function<void(VideoResult)> callback, VideoResult result) {
  decided_.emplace_back(std::move(callback), result);
}

// Callers test video_.showing first, since an idle slot would queue an answer nobody asked for.
void LocalVentry::EndRewardedVideo(VideoResult result) {
  engine::log::Info("Rewarded video '{}' ended: {}", video_.location, ToString(result));
  Answer(std::move(video_.callback), result);
  // Frees the slot before the result is delivered, so the callback can start another video.
  video_ = RewardedVideo{};
}

void LocalVentry::CheckPlacement(std::string_view location) {
  if (std::find(kPlacements.begin(), kPlacements.end(), location) != kPlacements.end()) return;
  // The insertion succeeds only for a name not seen before, so a button that asks CanShowRewardAd
  // every frame logs once.
  if (unknownPlacements_.emplace(location).second) {
    engine::log::Warn("Ad placement '{}' is not one of the game's placements", location);
  }
}

void LocalVentry::ShowRewardAd(std::string_view location, std::function<void(VideoResult)> rewardAdFinished) {
  CheckPlacement(location);
  // Answered inside the call because Tick returns early without a world and would never deliver a
  // queued result.
  if (!world_) {
    if (rewardAdFinished) rewardAdFinished(VideoResult::Failed);
    return;
  }
  if (offline_) {
    Answer(std::move(rewardAdFinished), VideoResult::FailedNoInternet);
    return;
  }
  // The video already on screen is untouched; only the new request gets Failed.
  if (video_.showing || interstitial_.showing) {
    engine::log::Warn("Rewarded video '{}' refused: another video is showing", location);
    Answer(std::move(rewardAdFinished), VideoResult::Failed);
    return;
  }
  video_.showing = true;
  video_.location = std::string(location);
  video_.startedAt = Now();
  video_.callback = std::move(rewardAdFinished);
  engine::log::Info("Rewarded video '{}' started", location);
}

bool LocalVentry::CanShowRewardAd(std::string_view location) {
  CheckPlacement(location);
  return world_ && !offline_ && !video_.showing && !interstitial_.showing;
}

// The first line also avoids dividing by a zero length. For a 5-second video started at 10.0, the
// value at 12.0 is 2 / 5 = 0.4, and the clamp holds it at 1 until Tick ends an overdue video.
float LocalVentry::RewardedVideoProgress() const {
  if (!video_.showing || options_.rewardedVideoSeconds <= 0.0) return video_.showing ? 1.0f : 0.0f;
  return static_cast<float>(std::clamp((Now() - video_.startedAt) / options_.rewardedVideoSeconds, 0.0, 1.0));
}

// The overlay is gone on return, but the callback gets Skipped only at the next Tick.
void LocalVentry::SkipRewardedVideo() {
  if (video_.showing) EndRewardedVideo(VideoResult::Skipped);
}

void LocalVentry::ShowInterstitialAd(std::string_view location, std::function<void()> interstitalFinished) {
  CheckPlacement(location);
  // No interstitial over another video, or without a connection: the game carries on anyway.
  if (!world_ || offline_ || video_.showing || interstitial_.showing) {
    // Runs before this method returns, so the caller must already be ready to continue when it
    // makes the call.
    if (interstitalFinished) interstitalFinished();
    return;
  }
  interstitial_.showing = true;
  interstitial_.location = std::string(location);
  interstitial_.startedAt = Now();
  interstitial_.callback = std::move(interstitalFinished);
}

void LocalVentry::SetBannerAdsEnabled(bool enabled) {
  bannerAdsEnabled_ = enabled;
}

void LocalVentry::SendEvent(std::string_view eventName, const AnalyticsParams& moreParams) {
  if (eventName.empty()) {
    engine::log::Warn("An analytics event without a name is dropped");
    return;
  }
  analytics_.Append(eventName, moreParams, Now());
}

// When online, closedCallback is dropped uncalled and the caller goes on by the return value. When
// offline, it runs once the player closes the pop-up, whose empty override selects the no-internet
// text.
bool LocalVentry::CheckForConnectionToPlay(std::function<void()> closedCallback) {
  if (!offline_) return true;
  ShowPopUpInfo(std::move(closedCallback), {});
  return false;
}

bool LocalVentry::IsInternetReachable() {
  return !offline_;
}

// The text is looked up when the request is queued, not when the pop-up reaches the front.
void LocalVentry::ShowPopUpInfo(std::function<void()> closedCallback, std::string_view overrideBodyText) {
  std::string text =
      overrideBodyText.empty() ? localisation_.Get(kNoInternetKey) : std::string(overrideBodyText);
  popUps_.push_back(PopUp{std::move(text), std::move(closedCallback)});
}

std::string LocalVentry::PopUpText() const {
  return popUps_.empty() ? std::string() : popUps_.front().text;
}

void LocalVentry::ClosePopUp() {
  if (popUps_.empty()) return;
  // Taken out and popped before the call, so the callback sees the next pop-up as current and may
  // queue or close others.
  auto closed = std::move(popUps_.front().closed);
  popUps_.pop_front();
  if (closed) closed();
}

void LocalVentry::CreateLocalPushNotification(double inMilisecons, std::string_view title,
                                              std::string_view messageBody, std::string_view cancelKey) {
  if (engine::Preferences* prefs = Prefs()) {
    NotificationStore::Schedule(*prefs, inMilisecons, title, messageBody, cancelKey,
                                NotificationStore::NowMs());
  }
}

std::vector<LocalNotification> LocalVentry::PendingNotifications() const {
  const engine::Preferences* prefs = Prefs();
  return prefs ? NotificationStore::Pending(*prefs) : std::vector<LocalNotification>{};
}

// A negative stored count is treated as 0, so -3 becomes 1. At INT_MAX the count stays put,
// because adding one would overflow.
void LocalVentry::RecordANewPlay() {
  if (engine::Preferences* prefs = Prefs()) {
    const int plays = std::max(0, prefs->GetInt(kPlaysKey, 0));
    if (plays < INT_MAX) prefs->SetInt(kPlaysKey, plays + 1);
  }
}

int LocalVentry::PlayCount() {
  const engine::Preferences* prefs = Prefs();
  return prefs ? std::max(0, prefs->GetInt(kPlaysKey, 0)) : 0;
}

void LocalVentry::TryShowCrossPromotionAmbient(engine::SceneObject* containerTransform) {
  crossPromotion_ = containerTransform;
}

engine::SceneObject* LocalVentry::crossPromotionContainer() const {
  return crossPromotion_.Get();
}

ProjectGameSettings* LocalVentry::GetGameSettings() {
  return settings_->settings();
}

std::string LocalVentry::GetLocalisedString(std::string_view key) {
  return localisation_.Get(key);
}

void LocalVentry::TryShowRatingPopUp() {
  ++ratingRequests_;
  ratingShowing_ = true;
}

void LocalVentry::EnsurePlayerId() {
  engine::Preferences* prefs = Prefs();
  if (!prefs) return;
  std::string id = prefs->GetString(kPlayerIdKey, "");
  if (IsWellFormedId(id)) {
    playerId_ = std::move(id);
    return;
  }
  // A missing id and a damaged one both fail the check above; HasKey tells them apart, so a first
  // run logs no warning.
  if (prefs->HasKey(kPlayerIdKey)) {
    engine::log::Warn("The stored player id under \"{}\" is malformed; a new one is made", kPlayerIdKey);
  }
  playerId_ = MakePlayerId();
  prefs->SetString(kPlayerIdKey, playerId_);
}

std::string LocalVentry::GetPlayerID() {
  return playerId_;
}

}  // namespace game
