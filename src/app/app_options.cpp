/*
 * Declares the program's switches with CLI11 and fills an AppOptions from argv. Each option is
 * bound to a variable by reference, so parsing writes the values in place and a switch that is not
 * given leaves the struct's default standing. Values that need more than a plain binding, the
 * seed's presence and the window size, are worked out after a successful parse.
 */
#include "app/app_options.h"

#include <sstream>

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options) {
  CLI::App cli{"Vacuvia 3D: steer a vacuum cleaner that swallows a house and then a city."};
  cli.add_flag("--headless", options.headless, "Run with no window, GL or audio, on a virtual clock");
  // The check sees only values the user typed, so the default of -1 stays usable as "no limit"
  // although typing -1 is refused.
  cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", options.seconds, "Stop after S seconds of (virtual, when headless) time")
      ->check(CLI::NonNegativeNumber);
  auto* seed = cli.add_option("--seed", options.seed, "Seed of the random source (default: from the clock)");
  cli.add_option("--data-dir", options.dataDir, "Folder for the preference store and other player data");
  cli.add_option("--log-level", options.logLevel, "debug, info, warn, error or off")
      ->check(CLI::IsMember({"debug", "info", "warn", "error", "off"}));
  cli.add_option("--scene", options.scene, "Build index of the first scene")->check(CLI::NonNegativeNumber);
  cli.add_option(
      "--screenshot", options.screenshot,
      "Windowed: write a PNG of what the window shows after the last frame (with --frames or --seconds)");
  cli.add_flag("--autoplay", options.autoplay,
               "Let the built-in bot play rounds (with --headless: a soak test)");
  cli.add_option("--lang", options.lang, "Language of the texts (en, de); default: the system language");
  cli.add_flag("--offline", options.offline, "Play with no connection: no videos, no remote settings");
  cli.add_option("--settings-url", options.settingsUrl,
                 "Fetch the tunable settings document from this address");
  cli.add_flag("--list-notifications", options.listNotifications,
               "Print the pending local notifications of the data folder and stop");
  cli.add_option("--map", options.map,
                 "Play rounds on this map: a catalogue id (city, airport, ...) or the test map playground");
  cli.add_option("--rounds", options.rounds, "Stop after N autoplayed rounds")->check(CLI::PositiveNumber);
  // Bound by reference like the fields, so it has to live until the parse below is done.
  std::string windowSize;
  cli.add_option("--window-size", windowSize, "The window's size, WIDTHxHEIGHT (e.g. 1080x1920)")
      ->check([](const std::string& text) -> std::string {
        int w = 0, h = 0;
        char x = 0;
        // An empty string tells CLI11 the value is valid; other text becomes the error message.
        // "1080x1920" yields three conversions, while "1080 x1920" puts the space in x and stops
        // at two.
        return std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) == 3 && x == 'x' && w > 0 && h > 0
                   ? ""
                   : "expected WIDTHxHEIGHT";
      });
  cli.add_flag("--debug", options.debug,
               "Open the debug panel: reset progress, unlock skins, set money; labels over the scene");
  cli.add_option("--open", options.open,
                 "Open a menu screen a moment after start: settings, drawer (the gear's), maps, shop, shop-list, silhouette, silhouette-full, unlock")
      ->check(CLI::IsMember({"settings", "drawer", "maps", "shop", "shop-list", "silhouette", "silhouette-full", "unlock"}));
  cli.add_option("--shots", options.shots,
                 "Windowed: save one PNG into DIR the first time each screen opens (main-menu.png, ...)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help also arrives here as a ParseError. It exits with 0, which still fills the optional, so
    // the caller must test for presence, not for a nonzero code.
    return cli.exit(error);
  }
  // Counting occurrences keeps an explicit "--seed 0" apart from no seed at all.
  options.seedGiven = seed->count() > 0;
  if (!windowSize.empty()) {
    char x = 0;
    // The result needs no test, since the option's check has already matched this same format.
    std::sscanf(windowSize.c_str(), "%d%c%d", &options.windowWidth, &x, &options.windowHeight);
  }
  return std::nullopt;
}

}  // namespace app
