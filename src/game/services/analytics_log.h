#pragma once
// AnalyticsLog: the local analytics transport. Each event becomes one JSON line of
// analytics.jsonl in the data folder, flushed before Append returns, so a crash loses no event
// that was already sent:
//   {"event":"upgrade_purchased","params":{"upgrade_id":"speed","upgrade_cost":120.0,...},
//    "time":"2024-05-01T12:00:00.123Z","realtime":42.5}
// "params" keeps the order the game sent; "time" is the wall clock (UTC), "realtime" the
// seconds of real time since the app started.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "game/services/analytics_param.h"

namespace game {

class AnalyticsLog {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  /// Appends to `folder`/analytics.jsonl, making the folder when needed. An empty folder
  /// writes nothing (events only reach the debug log).
  explicit AnalyticsLog(const std::filesystem::path& folder);

  /// Writes one event line and flushes it. A file that cannot be written is logged once and
  /// later events are dropped.
  void Append(std::string_view eventName, const AnalyticsParams& params, double realtime);

  const std::filesystem::path& file() const { return file_; }
  /// Events written to the file so far.
  std::size_t written() const { return written_; }

 private:
  bool Open();

  std::filesystem::path file_;
  std::ofstream out_;
  std::size_t written_ = 0;
  bool failed_ = false;
};

}  // namespace game
