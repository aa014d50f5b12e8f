/*
 * Forwards the static facade calls to the one installed implementation, or gives a fixed default
 * when there is none. Each forwarding call goes through Services, which returns the implementation
 * held in Slot or logs the missing one once per operation name. The defaults let the game go on:
 * availability checks answer true, ad and pop-up callbacks run at once, and plain commands do
 * nothing. Install swaps the implementation and resets the log memory.
 */
#include "game/services/ventry.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace game {

namespace {

// Owns the installed implementation; a function-local static is built on first use, so calls made
// during static initialisation elsewhere find it ready.
std::unique_ptr<IVentryServices>& Slot() {
  static std::unique_ptr<IVentryServices> services;
  return services;
}

// The transparent comparator lets find take a string_view without building a std::string on every
// call.
std::set<std::string, std::less<>>& Reported() {
  static std::set<std::string, std::less<>> reported;
  return reported;
}

// With nothing installed each operation says so once, so a missing install is visible in the
// log without flooding it every frame.
IVentryServices* Services(std::string_view operation) {
  IVentryServices* services = Slot().get();
  if (services == nullptr) {
    auto& reported = Reported();
    if (reported.find(operation) == reported.end()) {
      reported.emplace(operation);
      engine::log::Warn("Ventry: no services installed, {} answers its default", operation);
    }
  }
  return services;
}

}  // namespace

void Ventry::Install(std::unique_ptr<IVentryServices> services) {
  // The new one goes in first: a pending callback answered during Shutdown may already call
  // the facade again and should reach the implementation that now serves.
  std::unique_ptr<IVentryServices> previous = std::exchange(Slot(), std::move(services));
  Reported().clear();  // a later gap without services is reported afresh
  // previous is still alive here, while Slot already holds the new one, or null on removal; it is
  // destroyed when Install returns.
  if (previous) previous->Shutdown();
}

IVentryServices* Ventry::Installed() {
  // Reads the slot directly, so asking never logs.
  return Slot().get();
}

void Ventry::Ads::ShowRewardAd(std::string_view location, std::function<void(VideoResult)> rewardAdFinished) {
  if (auto* s = Services("ShowRewardAd")) {
    s->ShowRewardAd(location, std::move(rewardAdFinished));
  } else if (rewardAdFinished) {
    // Runs inside the call, so the caller must have its state ready before asking for the ad.
    rewardAdFinished(VideoResult::Failed);
  }
}

bool Ventry::Ads::CanShowRewardAd(std::string_view location) {
  auto* s = Services("CanShowRewardAd");
  // With no services this says yes, yet ShowRewardAd then answers Failed, so a true here promises
  // no reward.
  return s == nullptr || s->CanShowRewardAd(location);
}

void Ventry::Ads::ShowInterstitialAd(std::string_view location, std::function<void()> interstitalFinished) {
  if (auto* s = Services("ShowInterstitialAd")) {
    s->ShowInterstitialAd(location, std::move(interstitalFinished));
  } else if (interstitalFinished) {
    interstitalFinished();
  }
}

void Ventry::Ads::SetBannerAdsEnabled(bool enabled) {
  if (auto* s = Services("SetBannerAdsEnabled")) s->SetBannerAdsEnabled(enabled);
}

void Ventry::Analytics::SendEvent(std::string_view eventName) {
  // Both short forms end in the overload taking a parameter list, so only that one consults
  // Services and all share one log entry.
  SendEvent(eventName, AnalyticsParams{});
}

void Ventry::Analytics::SendEvent(std::string_view eventName, std::string_view paramName,
                                  AnalyticsValue paramVal) {
  SendEvent(eventName, AnalyticsParams{{std::string(paramName), std::move(paramVal)}});
}

void Ventry::Analytics::SendEvent(std::string_view eventName, const AnalyticsParams& moreParams) {
  if (auto* s = Services("SendEvent")) s->SendEvent(eventName, moreParams);
}

bool Ventry::Core::CheckForConnectionToPlay(std::function<void()> closedCallback) {
  auto* s = Services("CheckForConnectionToPlay");
  // With no services the round may start and closedCallback is dropped uncalled, as no pop-up was
  // opened.
  return s == nullptr || s->CheckForConnectionToPlay(std::move(closedCallback));
}

bool Ventry::Core::IsInternetReachable() {
  auto* s = Services("IsInternetReachable");
  return s == nullptr || s->IsInternetReachable();
}

void Ventry::Core::ShowPopUpInfo(std::function<void()> closedCallback, std::string_view overrideBodyText) {
  if (auto* s = Services("ShowPopUpInfo")) {
    s->ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
  } else if (closedCallback) {
    closedCallback();
  }
}

void Ventry::Core::CreateLocalPushNotification(double inMilisecons, std::string_view title,
                                               std::string_view messageBody, std::string_view cancelKey) {
  if (auto* s = Services("CreateLocalPushNotification")) {
    s->CreateLocalPushNotification(inMilisecons, title, messageBody, cancelKey);
  }
}

void Ventry::Core::UseStats::RecordANewPlay() {
  if (auto* s = Services("RecordANewPlay")) s->RecordANewPlay();
}

int Ventry::Core::UseStats::PlayCount() {
  auto* s = Services("PlayCount");
  return s == nullptr ? 0 : s->PlayCount();
}

void Ventry::CrossPromotion::TryShowCrossPromotionAmbient(engine::SceneObject* containerTransform) {
  if (auto* s = Services("TryShowCrossPromotionAmbient")) s->TryShowCrossPromotionAmbient(containerTransform);
}

ProjectGameSettings* Ventry::GameSettings::GetGameSettings() {
  auto* s = Services("GetGameSettings");
  return s == nullptr ? nullptr : s->GetGameSettings();
}

std::string Ventry::Localisation::GetLocalisedString(std::string_view key) {
  auto* s = Services("GetLocalisedString");
  // The key is copied into an owned string, so the result does not depend on the caller's view.
  return s == nullptr ? std::string(key) : s->GetLocalisedString(key);
}

void Ventry::Rating::TryShowRatingPopUp() {
  if (auto* s = Services("TryShowRatingPopUp")) s->TryShowRatingPopUp();
}

std::string Ventry::Server::GetPlayerID() {
  auto* s = Services("GetPlayerID");
  return s == nullptr ? std::string() : s->GetPlayerID();
}

}  // namespace game
