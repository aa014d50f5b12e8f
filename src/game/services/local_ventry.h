#pragma once
// LocalVentry: the publisher services layer as the app runs it on a desktop, behaving like the
// phone SDK where the game can tell:
// - rewarded videos are a simulated full-screen overlay that plays for a few seconds of real
//   time (it runs while the game is paused) and can be skipped; each request gets exactly one
//   result, always from the frame loop and never inside the ShowRewardAd call itself;
// - interstitials are a shorter overlay; the banner is a flag;
// - analytics events go to analytics.jsonl in the data folder (AnalyticsLog);
// - texts come from assets/localization/<language>.json (LocalisationTable);
// - the settings document is the shipped one, or the remote one (RemoteGameSettings);
// - local notifications, the player identifier and the play count live in the preference store;
// - pop-ups (information, rating) and the cross-promotion slot are plain state that the UI
//   draws.
// A VentryDriver on a persistent object advances it each frame.

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "game/services/analytics_log.h"
#include "game/services/i_ventry_services.h"
#include "game/services/localisation_table.h"
#include "game/services/notification_store.h"
#include "game/services/remote_game_settings.h"

namespace engine {
class Preferences;
class SceneObject;
class World;
}  // namespace engine

namespace game {

class VentryDriver;

struct LocalVentryOptions {
  std::filesystem::path dataDir;          ///< analytics.jsonl and settings_cache.json; empty: no files
  std::string language;                   ///< the --lang value; empty: from LC_ALL / LC_MESSAGES / LANG
  std::string settingsUrl;                ///< the remote settings document; empty: the shipped one only
  bool offline = false;                   ///< --offline: no connection, no fetch, no videos
  std::filesystem::path localisationDir;  ///< empty: <assets>/localization
  std::filesystem::path shippedSettings;  ///< empty: <assets>/settings/game_settings.json
  double rewardedVideoSeconds = 5.0;      ///< real seconds a rewarded video plays
  double interstitialSeconds = 2.0;       ///< real seconds an interstitial shows
  double settingsTimeoutSeconds = 10.0;   ///< the remote settings fetch gives up after this long
};

class LocalVentry final : public IVentryServices {
 public:
  /// Preference keys of this layer.
  static constexpr const char* kPlayerIdKey = "ventry.player.id";
  static constexpr const char* kPlaysKey = "ventry.plays";

  /// Sets up the layer for `world`: reads the texts and the settings document, starts the
  /// settings fetch, makes the player identifier on first run, and puts its driver on a
  /// persistent object of the world.
  LocalVentry(engine::World& world, LocalVentryOptions options);
  ~LocalVentry() override;
  LocalVentry(const LocalVentry&) = delete;
  LocalVentry& operator=(const LocalVentry&) = delete;

  /// The installed implementation when it is a LocalVentry (for the UI that draws its overlays).
  static LocalVentry* Current();

  // IVentryServices.
  void Shutdown() override;
  void ShowRewardAd(std::string_view location, std::function<void(VideoResult)> rewardAdFinished) override;
  bool CanShowRewardAd(std::string_view location) override;
  void ShowInterstitialAd(std::string_view location, std::function<void()> interstitalFinished) override;
  void SetBannerAdsEnabled(bool enabled) override;
  void SendEvent(std::string_view eventName, const AnalyticsParams& moreParams) override;
  bool CheckForConnectionToPlay(std::function<void()> closedCallback) override;
  bool IsInternetReachable() override;
  void ShowPopUpInfo(std::function<void()> closedCallback, std::string_view overrideBodyText) override;
  void CreateLocalPushNotification(double inMilisecons, std::string_view title, std::string_view messageBody,
                                   std::string_view cancelKey) override;
  void RecordANewPlay() override;
  int PlayCount() override;
  void TryShowCrossPromotionAmbient(engine::SceneObject* containerTransform) override;
  ProjectGameSettings* GetGameSettings() override;
  std::string GetLocalisedString(std::string_view key) override;
  void TryShowRatingPopUp() override;
  std::string GetPlayerID() override;

  // The rewarded-video overlay.
  bool IsRewardedVideoShowing() const { return video_.showing; }
  /// Real seconds a rewarded video plays.
  double rewardedVideoSeconds() const { return options_.rewardedVideoSeconds; }
  /// 0 at the start of the video, 1 when it has played to the end; 0 when none is showing.
  float RewardedVideoProgress() const;
  const std::string& RewardedVideoLocation() const { return video_.location; }
  /// The player skips the video: its result is Skipped. Nothing when none is showing.
  void SkipRewardedVideo();

  // The interstitial overlay and the banner.
  bool IsInterstitialShowing() const { return interstitial_.showing; }
  bool bannerAdsEnabled() const { return bannerAdsEnabled_; }

  // The information pop-up: requests queue up; closing one shows the next.
  bool IsPopUpShowing() const { return !popUps_.empty(); }
  /// The text of the pop-up on screen ("" when none).
  std::string PopUpText() const;
  /// The player closes the pop-up on screen; its closed callback runs.
  void ClosePopUp();

  // The rating prompt.
  bool IsRatingPopUpShowing() const { return ratingShowing_; }
  /// How many times the game asked for the rating prompt in this run.
  int ratingRequests() const { return ratingRequests_; }
  void CloseRatingPopUp() { ratingShowing_ = false; }

  /// The container the game handed the cross-promotion slot (nullptr before, or once destroyed).
  engine::SceneObject* crossPromotionContainer() const;

  /// The pending local notifications (for the command-line listing).
  std::vector<LocalNotification> PendingNotifications() const;

  /// Switches offline mode; the connection check, reachability and videos follow at once.
  void SetOffline(bool offline) { offline_ = offline; }
  bool offline() const { return offline_; }

  const std::string& language() const { return localisation_.language(); }
  const RemoteGameSettings& gameSettings() const { return *settings_; }
  const AnalyticsLog& analyticsLog() const { return analytics_; }

  /// One frame step (the driver calls it): delivers decided video results, ends overlays whose
  /// real time is up, and moves the settings fetch on.
  void Tick();

 private:
  friend class VentryDriver;

  struct RewardedVideo {
    bool showing = false;
    std::string location;
    double startedAt = 0.0;  // real seconds since startup
    std::function<void(VideoResult)> callback;
  };
  struct Interstitial {
    bool showing = false;
    std::string location;
    double startedAt = 0.0;
    std::function<void()> callback;
  };
  struct PopUp {
    std::string text;
    std::function<void()> closed;
  };

  /// The world is going away with the driver: nothing may be called into it any more.
  void OnDriverDestroyed();
  engine::Preferences* Prefs() const;
  double Now() const;
  void EndRewardedVideo(VideoResult result);
  void Answer(std::function<void(VideoResult)> callback, VideoResult result);
  void CheckPlacement(std::string_view location);
  void EnsurePlayerId();

  engine::World* world_;
  LocalVentryOptions options_;
  engine::Ref<VentryDriver> driver_;
  bool offline_;
  AnalyticsLog analytics_;
  LocalisationTable localisation_;
  std::unique_ptr<RemoteGameSettings> settings_;
  RewardedVideo video_;
  std::vector<std::pair<std::function<void(VideoResult)>, VideoResult>>
      decided_;  // answered at the next Tick
  Interstitial interstitial_;
  bool bannerAdsEnabled_ = true;
  std::deque<PopUp> popUps_;
  bool ratingShowing_ = false;
  int ratingRequests_ = 0;
  engine::Ref<engine::SceneObject> crossPromotion_;
  std::string playerId_;
  std::set<std::string, std::less<>> unknownPlacements_;
};

}  // namespace game
