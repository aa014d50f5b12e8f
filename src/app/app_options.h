#pragma once
// What the command line asks of a run of the program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool headless = false;
  std::int64_t frames = -1;
  double seconds = -1.0;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;  // empty: the user's data folder
  std::string logLevel = "info";
  int scene = 0;                   // build index of the first scene
  std::string screenshot;          // windowed: a PNG of the last frame goes here
  bool autoplay = false;           // a built-in bot plays rounds
  std::string lang;                // language of the texts; empty: the system's
  bool offline = false;            // no connection: no videos, no remote settings
  std::string settingsUrl;         // a remote settings document to fetch
  bool listNotifications = false;  // print the pending local notifications and stop
  std::string map;                 // the round's map (a catalogue id or "playground"); empty: the stored one
  int rounds = -1;                 // stop after this many autoplayed rounds; -1: no limit
  int windowWidth = 0;             // the window's size in screen units; 0: the default
  int windowHeight = 0;
  std::string open;                // a menu screen opened after start (ScreenOpener); empty: none
  bool debug = false;              // open the debug panel (and its corner button and labels)
  std::string shots;               // windowed: a PNG of each screen the first time it opens goes here
};

/// Parses argv. Returns an exit code when the program should stop at once (help, bad usage).
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options);

}  // namespace app
