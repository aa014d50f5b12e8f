/*
 * Builds one ordered JSON object per event, sends its text to the debug log and then appends it to
 * the file. The file is opened by the first event that needs it, and a failure to open or write
 * sets a flag that stops all later attempts.
 */
#include "game/services/analytics_log.h"

#include <fmt/format.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"

namespace game {
namespace {

std::string UtcNow() {
  using namespace std::chrono;
  // Seconds and milliseconds come from one clock reading, so they cannot straddle a second's
  // boundary.
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

nlohmann::ordered_json ToJson(std::string_view eventName, const AnalyticsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value.value)) return *text;
  if (const auto* whole = std::get_if<std::int64_t>(&value.value)) return *whole;
  const double real = std::get<double>(value.value);
  if (!std::isfinite(real)) {
    // JSON has no NaN or infinity; null keeps the line readable and shows the gap.
    engine::log::Warn("Analytics event '{}' carries a value that is not a finite number; it is sent as null",
                      eventName);
    return nullptr;
  }
  return real;
}

}  // namespace

AnalyticsLog::AnalyticsLog(const std::filesystem::path& folder) {
  // With no folder file_ stays empty, which Open takes as nothing to write.
  if (!folder.empty()) file_ = folder / kFileName;
}

bool AnalyticsLog::Open() {
  if (out_.is_open()) return true;
  if (failed_ || file_.empty()) return false;
  std::error_code error;
  // The error is not checked here because a folder that could not be made shows up as a failed
  // open just below.
  std::filesystem::create_directories(file_.parent_path(), error);
  // Append mode keeps the events of earlier runs.
  out_.open(file_, std::ios::binary | std::ios::app);
  if (!out_) {
    failed_ = true;
    engine::log::Error("Analytics events cannot be written to {}; events are dropped", file_.string());
    return false;
  }
  return true;
}

void AnalyticsLog::Append(std::string_view eventName, const AnalyticsParams& params, double realtime) {
  nlohmann::ordered_json line;
  line["event"] = std::string(eventName);
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const AnalyticsParam& param : params) {
    if (object.contains(param.name)) {
      engine::log::Warn("Analytics event '{}' names parameter '{}' twice; the later value is sent", eventName,
                        param.name);
    }
    // A repeated name keeps its first position in the object and takes the later value.
    object[param.name] = ToJson(eventName, param.value);
  }
  line["params"] = std::move(object);
  line["time"] = UtcNow();
  line["realtime"] = realtime;
  // Indent -1 keeps the event on a single line, and the replace handler swaps invalid UTF-8 for a
  // substitute character where the default would throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  engine::log::Debug("Analytics: {}", text);
  if (!Open()) return;
  out_ << text << '\n';
  out_.flush();
  if (!out_) {
    failed_ = true;
    // Open tests is_open() before failed_, so the stream must be closed or the next event would
    // try to write again.
    out_.close();
    engine::log::Error("Analytics events cannot be written to {}; events are dropped", file_.string());
    return;
  }
  ++written_;
}

}  // namespace game
