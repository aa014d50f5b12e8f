#pragma once
// IVentryServices: what an implementation of the publisher services layer provides. The
// static facade Ventry forwards each call unchanged; LocalVentry is the app's implementation,
// tests install a scripted one.

#include <functional>
#include <string>
#include <string_view>

#include "game/services/analytics_param.h"
#include "game/services/video_result.h"

namespace engine {
class SceneObject;
}

namespace game {

class ProjectGameSettings;

class IVentryServices {
 public:
  virtual ~IVentryServices() = default;

  /// Called by Ventry::Install just before this implementation is replaced or removed: the
  /// place to answer still-pending requests (a rewarded video gets Failed), because callers
  /// wait for exactly one answer.
  virtual void Shutdown() {}

  // Ads.
  virtual void ShowRewardAd(std::string_view location, std::function<void(VideoResult)> rewardAdFinished) = 0;
  virtual bool CanShowRewardAd(std::string_view location) = 0;
  virtual void ShowInterstitialAd(std::string_view location, std::function<void()> interstitalFinished) = 0;
  virtual void SetBannerAdsEnabled(bool enabled) = 0;

  // Analytics transport.
  virtual void SendEvent(std::string_view eventName, const AnalyticsParams& moreParams) = 0;

  // Core.
  virtual bool CheckForConnectionToPlay(std::function<void()> closedCallback) = 0;
  virtual bool IsInternetReachable() = 0;
  virtual void ShowPopUpInfo(std::function<void()> closedCallback, std::string_view overrideBodyText) = 0;
  virtual void CreateLocalPushNotification(double inMilisecons, std::string_view title,
                                           std::string_view messageBody, std::string_view cancelKey) = 0;
  virtual void RecordANewPlay() = 0;
  virtual int PlayCount() = 0;

  // Cross-promotion.
  virtual void TryShowCrossPromotionAmbient(engine::SceneObject* containerTransform) = 0;

  // Tunable settings: the current root, owned by the implementation.
  virtual ProjectGameSettings* GetGameSettings() = 0;

  // Localisation.
  virtual std::string GetLocalisedString(std::string_view key) = 0;

  // Rating.
  virtual void TryShowRatingPopUp() = 0;

  // Server.
  virtual std::string GetPlayerID() = 0;
};

}  // namespace game
