/*
 * Keeps all client state in one process-wide object that the static methods share. Each event is
 * added to a bounded history, counted and written to the log, whether or not Initialize has run.
 */
#include "game/services/analytics_client.h"

#include "engine/core/log.h"

namespace game {
namespace {

struct State {
  bool initialized = false;
  bool warnedUninitialized = false;
  std::deque<ProgressionEvent> history;
  std::size_t sent = 0;
};

// The local static is built on first use, so the state exists however early a caller reaches it.
State& state() {
  static State s;
  return s;
}

}  // namespace

std::string_view ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  // Reached only by a value outside the enumerators.
  return "Start";
}

void AnalyticsClient::Initialize() {
  if (state().initialized) return;
  state().initialized = true;
  engine::log::Info("Analytics client initialised");
}

bool AnalyticsClient::initialized() {
  return state().initialized;
}

void AnalyticsClient::NewProgressionEvent(ProgressionStatus status, std::string_view level1,
                                          std::string_view level2) {
  State& s = state();
  if (!s.initialized && !s.warnedUninitialized) {
    s.warnedUninitialized = true;
    engine::log::Warn("Analytics client used before it was initialised");
  }
  s.history.push_back(ProgressionEvent{status, std::string(level1), std::string(level2)});
  // The count is separate from the history: after 70 events the history holds the last 64 and
  // sentCount gives 70.
  if (s.history.size() > kHistory) s.history.pop_front();
  ++s.sent;
  if (level2.empty()) {
    engine::log::Info("Analytics progression: {} {}", ToString(status), level1);
  } else {
    engine::log::Info("Analytics progression: {} {} {}", ToString(status), level1, level2);
  }
}

void AnalyticsClient::ListenForImpressions(const std::function<void(const std::string&)>& /*onImpression*/) {}

const std::deque<ProgressionEvent>& AnalyticsClient::history() {
  return state().history;
}

std::size_t AnalyticsClient::sentCount() {
  return state().sent;
}

void AnalyticsClient::Reset() {
  // Assigning in place keeps references from history() valid, though now empty, and re-arms the
  // one-time warning.
  state() = State{};
}

}  // namespace game
