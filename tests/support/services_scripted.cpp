/*
 * Stands in for the services layer: apart from Shutdown, each service override first notes its
 * call through Record, then answers from state the test has set. Callbacks either run on the spot
 * or wait in one of two queues, one for rewarded videos and one for pop-ups, which the test
 * releases oldest first. ScopedScriptedVentry hands the object to game::Ventry and keeps a plain
 * pointer to it for the test.
 */
#include "support/services_scripted.h"

#include <algorithm>

#include "engine/assets/asset_paths.h"
#include "game/services/localisation_table.h"
#include "game/settings/project_game_settings.h"

namespace testing_support {

using game::VideoResult;

ScriptedVentry::ScriptedVentry() : settings_(game::ProjectGameSettings::Defaults()) {}

// Defined here because the header only forward declares LocalisationTable, and destroying its
// unique_ptr needs the complete type.
ScriptedVentry::~ScriptedVentry() = default;

// The reference points into calls_, so it holds only until the next Record, which may move the
// vector's storage. Callers fill in params, number or flag in the same statement for that reason.
ScriptedVentryCall& ScriptedVentry::Record(std::string operation, std::vector<std::string> texts) {
  calls_.push_back(ScriptedVentryCall{std::move(operation), std::move(texts), {}, 0.0, false});
  return calls_.back();
}

void ScriptedVentry::ServeSettings(const nlohmann::json& document, bool notify) {
  // The replaced settings stay alive in retired_, so a pointer from an earlier GetGameSettings
  // survives one swap. The next swap destroys them.
  retired_ = std::move(settings_);
  settings_ = game::ProjectGameSettings::FromJson(document);
  // Fires after the swap, so a listener that calls GetGameSettings gets the new document.
  if (notify) game::Ventry::GameSettings::onGameSettingsUpdated.Invoke();
}

void ScriptedVentry::ServeNoSettings() {
  retired_ = std::move(settings_);
  settings_.reset();
}

void ScriptedVentry::UseEnglishTable() {
  english_ = std::make_unique<game::LocalisationTable>();
  english_->Load(engine::AssetRoot() / "localization", game::LocalisationTable::kEnglish);
}

bool ScriptedVentry::AnswerRewardAd(VideoResult result) {
  if (pending_.empty()) return false;
  auto callback = std::move(pending_.front());
  // The entry leaves the queue before its callback runs, because the callback may itself request
  // another video and change pending_. An empty callback still uses up one answer and returns
  // true.
  pending_.erase(pending_.begin());
  if (callback) callback(result);
  return true;
}

std::vector<ScriptedVentryCall> ScriptedVentry::CallsTo(std::string_view operation) const {
  std::vector<ScriptedVentryCall> out;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
               [&](const ScriptedVentryCall& call) { return call.operation == operation; });
  return out;
}

int ScriptedVentry::Count(std::string_view operation) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const ScriptedVentryCall& call) {
    return call.operation == operation;
  }));
}

std::vector<std::string> ScriptedVentry::Operations() const {
  std::vector<std::string> out;
  for (const auto& call : calls_) out.push_back(call.operation);
  return out;
}

bool ScriptedVentry::ClosePopUp() {
  if (popUpCallbacks_.empty()) return false;
  auto callback = std::move(popUpCallbacks_.front());
  popUpCallbacks_.erase(popUpCallbacks_.begin());
  if (callback) callback();
  return true;
}

// The loop runs until the queue is empty, so a request that a callback adds to the queue meanwhile
// is answered Failed too.
void ScriptedVentry::Shutdown() {
  // Callers wait for exactly one answer; whatever still waits hears Failed.
  while (AnswerRewardAd(VideoResult::Failed)) {
  }
}

void ScriptedVentry::ShowRewardAd(std::string_view location,
                                  std::function<void(VideoResult)> rewardAdFinished) {
  Record("ShowRewardAd", {std::string(location)});
  // Being offline takes precedence over answerRewardAdsAtOnce: the request is answered immediately
  // and is not queued.
  if (!connected_) {
    if (rewardAdFinished) rewardAdFinished(VideoResult::FailedNoInternet);
    return;
  }
  if (answerRewardAdsAtOnce) {
    if (rewardAdFinished) rewardAdFinished(rewardResult);
    return;
  }
  pending_.push_back(std::move(rewardAdFinished));
}

bool ScriptedVentry::CanShowRewardAd(std::string_view location) {
  Record("CanShowRewardAd", {std::string(location)});
  return connected_ && canShowRewardAd;
}

void ScriptedVentry::ShowInterstitialAd(std::string_view location,
                                        std::function<void()> interstitalFinished) {
  Record("ShowInterstitialAd", {std::string(location)});
  if (interstitalFinished) interstitalFinished();
}

void ScriptedVentry::SetBannerAdsEnabled(bool enabled) {
  Record("SetBannerAdsEnabled").flag = enabled;
}

void ScriptedVentry::SendEvent(std::string_view eventName, const game::AnalyticsParams& moreParams) {
  Record("SendEvent", {std::string(eventName)}).params = moreParams;
}

bool ScriptedVentry::CheckForConnectionToPlay(std::function<void()> closedCallback) {
  Record("CheckForConnectionToPlay");
  // The callback is kept for ClosePopUp only when offline. While connected it is dropped without
  // being run.
  if (!connected_) popUpCallbacks_.push_back(std::move(closedCallback));
  return connected_;
}

bool ScriptedVentry::IsInternetReachable() {
  Record("IsInternetReachable");
  return connected_;
}

void ScriptedVentry::ShowPopUpInfo(std::function<void()> closedCallback, std::string_view overrideBodyText) {
  Record("ShowPopUpInfo", {std::string(overrideBodyText)});
  popUpCallbacks_.push_back(std::move(closedCallback));
}

void ScriptedVentry::CreateLocalPushNotification(double inMilisecons, std::string_view title,
                                                 std::string_view messageBody, std::string_view cancelKey) {
  Record("CreateLocalPushNotification",
         {std::string(title), std::string(messageBody), std::string(cancelKey)})
      .number = inMilisecons;
}

void ScriptedVentry::RecordANewPlay() {
  Record("RecordANewPlay");
  ++plays_;
}

int ScriptedVentry::PlayCount() {
  Record("PlayCount");
  return plays_;
}

void ScriptedVentry::TryShowCrossPromotionAmbient(engine::SceneObject* containerTransform) {
  Record("TryShowCrossPromotionAmbient");
  crossPromotion_ = containerTransform;
}

game::ProjectGameSettings* ScriptedVentry::GetGameSettings() {
  Record("GetGameSettings");
  return settings_.get();
}

std::string ScriptedVentry::GetLocalisedString(std::string_view key) {
  Record("GetLocalisedString", {std::string(key)});
  // A text from SetText wins over the English table, and the key itself is the last resort. The
  // map's std::less<> allows the lookup by string_view.
  if (auto it = texts_.find(key); it != texts_.end()) return it->second;
  if (english_) return english_->Get(key);
  return std::string(key);
}

void ScriptedVentry::TryShowRatingPopUp() {
  Record("TryShowRatingPopUp");
}

std::string ScriptedVentry::GetPlayerID() {
  Record("GetPlayerID");
  return playerId;
}

ScopedScriptedVentry::ScopedScriptedVentry() {
  auto ventry = std::make_unique<ScriptedVentry>();
  // The pointer is taken before the move, since Install receives the ownership.
  ventry_ = ventry.get();
  game::Ventry::Install(std::move(ventry));
}

ScopedScriptedVentry::~ScopedScriptedVentry() {
  // Uninstalls only its own object, so a layer that a test installed in its place stays.
  if (game::Ventry::Installed() == ventry_) game::Ventry::Install(nullptr);
}

}  // namespace testing_support
