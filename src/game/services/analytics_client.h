#pragma once
// AnalyticsClient: the analytics service client the game reaches directly (beside the
// publisher layer): initialised once at game start, it receives the round's progression events
// Start and Complete, both with first progression level "game". Here the transport is the log
// and a short history that tests and the debug tools read.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace game {

enum class ProgressionStatus { Start, Complete, Fail };

/// "Start", "Complete", "Fail".
std::string_view ToString(ProgressionStatus status);

struct ProgressionEvent {
  ProgressionStatus status = ProgressionStatus::Start;
  std::string level1;  ///< "game"
  std::string level2;  ///< Complete: the final score as text; else ""
};

class AnalyticsClient {
 public:
  /// The history keeps the latest events only, so a soak run does not grow without end.
  static constexpr std::size_t kHistory = 64;

  AnalyticsClient() = delete;

  /// Initialises the client; later calls do nothing.
  static void Initialize();
  static bool initialized();

  /// Sends one progression event. Before Initialize it is still sent, with one warning, since
  /// losing a round's events to a start-up order slip helps nobody.
  static void NewProgressionEvent(ProgressionStatus status, std::string_view level1,
                                  std::string_view level2 = {});

  /// The hook for ad-impression reports. The game registers nothing through it; the client
  /// keeps no listener.
  static void ListenForImpressions(const std::function<void(const std::string&)>& onImpression);

  /// The latest events, oldest first, and how many were sent in all.
  static const std::deque<ProgressionEvent>& history();
  static std::size_t sentCount();

  /// Forgets the initialisation and the history (tests).
  static void Reset();
};

}  // namespace game
