#pragma once
// ScriptedVentry: a publisher services layer for tests. It records every call in order,
// answers rewarded videos with a scripted result (at once, or when the test says), switches
// connectivity, and serves a given settings document.
//
//   testing_support::ScopedScriptedVentry ventry;   // installs, and uninstalls at the end
//   ventry->rewardResult = game::VideoResult::Skipped;
//   ... game code calls game::Ventry::Ads::ShowRewardAd(...) ...
//   EXPECT_EQ(ventry->Count("ShowRewardAd"), 1);

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/i_ventry_services.h"
#include "game/services/ventry.h"

namespace game {
class LocalisationTable;
}

namespace testing_support {

/// One recorded call: the operation and its arguments.
struct ScriptedVentryCall {
  std::string operation;           ///< "ShowRewardAd", "SendEvent", "CreateLocalPushNotification", ...
  std::vector<std::string> texts;  ///< text arguments in order (location, event name, title, key...)
  game::AnalyticsParams params;    ///< SendEvent: the parameters
  double number = 0.0;             ///< CreateLocalPushNotification: the delay in milliseconds
  bool flag = false;               ///< SetBannerAdsEnabled: the value
};

class ScriptedVentry final : public game::IVentryServices {
 public:
  ScriptedVentry();
  ~ScriptedVentry() override;

  // The script.
  game::VideoResult rewardResult = game::VideoResult::Finished;  ///< what a rewarded video answers
  bool answerRewardAdsAtOnce = true;                             ///< false: requests wait for AnswerRewardAd
  bool canShowRewardAd = true;                                   ///< CanShowRewardAd's answer while connected
  std::string playerId = "scripted-player";

  /// Connectivity: offline, the connection check answers false, rewarded videos answer
  /// FailedNoInternet and CanShowRewardAd false.
  void SetConnected(bool connected) { connected_ = connected; }
  bool connected() const { return connected_; }

  /// Serves `document` as the settings root from now on; with `notify` the update listeners
  /// fire, as when a remote document arrives.
  void ServeSettings(const nlohmann::json& document, bool notify = true);
  /// GetGameSettings answers nullptr (the "absent" settings).
  void ServeNoSettings();

  /// The text for a key; keys without one answer the key itself, or the English table's text
  /// after UseEnglishTable.
  void SetText(std::string key, std::string text) { texts_[std::move(key)] = std::move(text); }
  void UseEnglishTable();

  /// Answers the oldest waiting rewarded video; false when none waits.
  bool AnswerRewardAd(game::VideoResult result);
  std::size_t pendingRewardAds() const { return pending_.size(); }

  // What was called.
  const std::vector<ScriptedVentryCall>& calls() const { return calls_; }
  std::vector<ScriptedVentryCall> CallsTo(std::string_view operation) const;
  int Count(std::string_view operation) const;
  /// The operation names in call order.
  std::vector<std::string> Operations() const;
  /// Every closed callback handed to ShowPopUpInfo or CheckForConnectionToPlay, runs the oldest.
  bool ClosePopUp();
  engine::SceneObject* crossPromotionContainer() const { return crossPromotion_; }
  int plays() const { return plays_; }

  // IVentryServices.
  void Shutdown() override;
  void ShowRewardAd(std::string_view location,
                    std::function<void(game::VideoResult)> rewardAdFinished) override;
  bool CanShowRewardAd(std::string_view location) override;
  void ShowInterstitialAd(std::string_view location, std::function<void()> interstitalFinished) override;
  void SetBannerAdsEnabled(bool enabled) override;
  void SendEvent(std::string_view eventName, const game::AnalyticsParams& moreParams) override;
  bool CheckForConnectionToPlay(std::function<void()> closedCallback) override;
  bool IsInternetReachable() override;
  void ShowPopUpInfo(std::function<void()> closedCallback, std::string_view overrideBodyText) override;
  void CreateLocalPushNotification(double inMilisecons, std::string_view title, std::string_view messageBody,
                                   std::string_view cancelKey) override;
  void RecordANewPlay() override;
  int PlayCount() override;
  void TryShowCrossPromotionAmbient(engine::SceneObject* containerTransform) override;
  game::ProjectGameSettings* GetGameSettings() override;
  std::string GetLocalisedString(std::string_view key) override;
  void TryShowRatingPopUp() override;
  std::string GetPlayerID() override;

 private:
  ScriptedVentryCall& Record(std::string operation, std::vector<std::string> texts = {});

  std::vector<ScriptedVentryCall> calls_;
  std::vector<std::function<void(game::VideoResult)>> pending_;
  std::vector<std::function<void()>> popUpCallbacks_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::unique_ptr<game::LocalisationTable> english_;
  std::unique_ptr<game::ProjectGameSettings> settings_;
  std::unique_ptr<game::ProjectGameSettings> retired_;
  engine::SceneObject* crossPromotion_ = nullptr;
  bool connected_ = true;
  int plays_ = 0;
};

/// Installs a fresh ScriptedVentry for the life of the object and removes it again.
class ScopedScriptedVentry {
 public:
  ScopedScriptedVentry();
  ~ScopedScriptedVentry();
  ScopedScriptedVentry(const ScopedScriptedVentry&) = delete;
  ScopedScriptedVentry& operator=(const ScopedScriptedVentry&) = delete;

  ScriptedVentry* operator->() const { return ventry_; }
  ScriptedVentry& operator*() const { return *ventry_; }

 private:
  ScriptedVentry* ventry_;
};

}  // namespace testing_support
