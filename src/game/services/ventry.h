#pragma once
// Ventry: the game's one door to the publisher services layer (ads, analytics transport,
// localised texts, the tunable settings document, cross-promotion, rating prompt, local
// notifications, connection check, player identity, use statistics).
//
// Game code calls the static access objects (Ventry::Ads::ShowRewardAd(...)). Behind them sits
// one installed IVentryServices: the app installs LocalVentry, tests install a scripted one.
// With nothing installed every call is a safe no-op that logs once per operation and answers
// the "absent" value; a rewarded-video request still gets its one callback (Failed, at once),
// so no dialog waits forever.
//
// Every call comes from the game loop's thread and none blocks.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/services/analytics_param.h"
#include "game/services/i_ventry_services.h"
#include "game/services/ventry_event.h"
#include "game/services/video_result.h"

namespace engine {
class SceneObject;
}

namespace game {

class ProjectGameSettings;

class Ventry {
 public:
  Ventry() = delete;

  /// Puts `services` behind the facade (nullptr removes the current one). The previous
  /// implementation gets Shutdown once the new one is in place, and is then destroyed.
  static void Install(std::unique_ptr<IVentryServices> services);
  /// The installed implementation, or nullptr.
  static IVentryServices* Installed();

  struct Ads {
    /// Plays a rewarded video for the placement; `rewardAdFinished` receives exactly one result.
    static void ShowRewardAd(std::string_view location, std::function<void(VideoResult)> rewardAdFinished);
    /// True when a rewarded video for the placement can be shown now (true with no services).
    static bool CanShowRewardAd(std::string_view location);
    /// Shows an interstitial; the game passes no callback and carries on at once.
    static void ShowInterstitialAd(std::string_view location, std::function<void()> interstitalFinished = {});
    static void SetBannerAdsEnabled(bool enabled);
  };

  struct Analytics {
    /// Fire and forget; parameters travel in the order given.
    static void SendEvent(std::string_view eventName);
    static void SendEvent(std::string_view eventName, std::string_view paramName, AnalyticsValue paramVal);
    static void SendEvent(std::string_view eventName, const AnalyticsParams& moreParams);
  };

  struct Core {
    /// True lets a round start; on false the layer informs the player itself and calls
    /// `closedCallback` when its pop-up closes.
    static bool CheckForConnectionToPlay(std::function<void()> closedCallback = {});
    /// Whether the internet is reachable now (true with no services).
    static bool IsInternetReachable();
    /// The layer's standard information pop-up; an empty override keeps the standard text.
    static void ShowPopUpInfo(std::function<void()> closedCallback = {},
                              std::string_view overrideBodyText = {});
    /// Schedules a local notification `inMilisecons` from now; a pending one under the same
    /// `cancelKey` is replaced.
    static void CreateLocalPushNotification(double inMilisecons, std::string_view title,
                                            std::string_view messageBody, std::string_view cancelKey);

    /// The use statistics.
    struct UseStats {
      /// Counts one more play (the game calls it on every "OnLevelComplete").
      static void RecordANewPlay();
      /// Plays counted so far on this installation (0 with no services).
      static int PlayCount();
    };
  };

  struct CrossPromotion {
    /// Hands the layer the menu's cross-promotion container; no result.
    static void TryShowCrossPromotionAmbient(engine::SceneObject* containerTransform);
  };

  struct GameSettings {
    /// The current settings root; nullptr with no services. Fetch it again at every read: the
    /// object is replaced when a new document arrives.
    static ProjectGameSettings* GetGameSettings();
    /// Fires after a new settings document has been taken into use (from the frame loop).
    static inline VentryEvent onGameSettingsUpdated;
  };

  struct Localisation {
    /// The display text for `key` in the chosen language; the key itself when it has none.
    static std::string GetLocalisedString(std::string_view key);
  };

  struct Rating {
    static void TryShowRatingPopUp();
  };

  struct Server {
    /// The player's identifier ("" with no services).
    static std::string GetPlayerID();
  };
};

}  // namespace game
