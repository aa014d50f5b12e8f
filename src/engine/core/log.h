#pragma once
// The engine's log: one spdlog logger for the whole program, and a capture that tests use
// to assert the exact lines the game writes.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Debug, Info, Warn, Error, Off };

void Write(Level level, std::string_view message);  ///< writes one line at that level

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warn, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

void SetLevel(Level level);                          ///< lines below this level are dropped
Level GetLevel();                                    ///< the current threshold
bool ParseLevel(std::string_view text, Level& out);  ///< "debug", "info", "warn", "error", "off"
void SetConsoleEnabled(bool enabled);                ///< tests silence the console, captures still see lines

/// One captured line: its level and its message text, without time or decoration.
struct Line {
  Level level;
  std::string text;
};

/// Collects every line written while it lives (whatever the console level), for tests.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }  ///< every line so far, in order
  std::vector<std::string> Texts() const;                    ///< just the message texts
  bool Contains(std::string_view text) const;                ///< a line whose text is exactly this
  bool ContainsSubstring(std::string_view part) const;       ///< a line whose text holds this
  std::size_t Count(Level level) const;                      ///< lines written at that level
  void Clear() { lines_.clear(); }

 private:
  friend void Write(Level, std::string_view);
  std::vector<Line> lines_;
  Capture* previous_;
};

}  // namespace engine::log
