/*
 * Sends each line through Write, which first copies it to the live captures and then, if the
 * console switch and the threshold allow, hands it to a spdlog logger on stderr. The threshold,
 * the switch and the innermost capture share one state, built on first use.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine::log {
namespace {

struct State {
  std::shared_ptr<spdlog::logger> console;
  Level level = Level::Info;
  bool consoleEnabled = true;
  Capture* capture = nullptr;  // innermost live capture; captures nest like a stack
};

State& GetState() {
  static State state = [] {
    State s;
    s.console = spdlog::stderr_color_st("vacuvia");
    s.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    // Lets the logger pass every level, so the level in State is the one threshold and SetLevel
    // need not touch spdlog.
    s.console->set_level(spdlog::level::trace);
    return s;
  }();
  return state;
}

spdlog::level::level_enum ToSpdlog(Level level) {
  switch (level) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warn:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
    case Level::Off:
      return spdlog::level::off;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view message) {
  State& state = GetState();
  // Walks from the innermost capture outwards, before the console test, so nested captures each
  // get the line even when the console drops it.
  for (Capture* capture = state.capture; capture; capture = capture->previous_) {
    capture->lines_.push_back(Line{level, std::string(message)});
  }
  // Relies on the enum running from least to most severe: with the threshold at Warn (2), Info (1)
  // is dropped and Error (3) passes.
  if (state.consoleEnabled && level >= state.level && level != Level::Off) {
    state.console->log(ToSpdlog(level), message);
  }
}

void SetLevel(Level level) {
  GetState().level = level;
}
Level GetLevel() {
  return GetState().level;
}
void SetConsoleEnabled(bool enabled) {
  GetState().consoleEnabled = enabled;
}

// Matches exact lower-case text only; on failure `out` keeps the value it had.
bool ParseLevel(std::string_view text, Level& out) {
  static constexpr std::pair<std::string_view, Level> kNames[] = {{"debug", Level::Debug},
                                                                  {"info", Level::Info},
                                                                  {"warn", Level::Warn},
                                                                  {"error", Level::Error},
                                                                  {"off", Level::Off}};
  for (const auto& [name, level] : kNames) {
    if (name == text) {
      out = level;
      return true;
    }
  }
  return false;
}

Capture::Capture() : previous_(GetState().capture) {
  GetState().capture = this;
}

// Puts back the capture that was innermost before this one, so captures must end in the reverse
// order of their creation, as scoped locals do.
Capture::~Capture() {
  GetState().capture = previous_;
}

std::vector<std::string> Capture::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(lines_.size());
  for (const Line& line : lines_) texts.push_back(line.text);
  return texts;
}

bool Capture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; });
}

bool Capture::ContainsSubstring(std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(part) != std::string::npos; });
}

std::size_t Capture::Count(Level level) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace engine::log
