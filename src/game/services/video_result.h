#pragma once
// VideoResult: the outcome of one rewarded-video request. Only Finished grants a reward; every
// other value is the caller's no-reward path.

#include <string_view>

namespace game {

enum class VideoResult { Failed = 0, FailedNoInternet = 1, Skipped = 2, Finished = 3 };

/// "Failed", "FailedNoInternet", "Skipped", "Finished" (for log lines and tests).
constexpr std::string_view ToString(VideoResult result) {
  switch (result) {
    case VideoResult::Failed:
      return "Failed";
    case VideoResult::FailedNoInternet:
      return "FailedNoInternet";
    case VideoResult::Skipped:
      return "Skipped";
    case VideoResult::Finished:
      return "Finished";
  }
  return "Failed";
}

}  // namespace game
