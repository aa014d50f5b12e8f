#pragma once
// ScreenShots: one picture of the window the first time each screen opens (the program's
// --shots folder). A screen only announces itself; the program decides whether and where a
// picture is written, so the announcement costs nothing in a normal run.
//
// To announce a screen, either
//   - call ScreenShots::Opened("shop") where it opens (its Show, OnEnable, ...), or
//   - put the scene component {"type": "ScreenShotOnEnable", "screen": "shop"} on the screen's
//     root object: it announces the screen each time the object becomes active (optional
//     "settleSeconds" for a screen whose look comes later than its Show).
// The picture is <folder>/<screen>.png, taken `settleSeconds` of real time later (once a Show
// animation has played), and only for the first announcement of each name in a run.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace game {

class ScreenShots {
 public:
  /// Real seconds between the announcement and the picture: a dialog's Show has played out.
  static constexpr double kSettleSeconds = 0.6;

  /// The screen `screen` has just opened. Ignored unless shots are on, and after the first time.
  static void Opened(std::string_view screen, double settleSeconds = kSettleSeconds);

  /// Turns shots on into `folder` (made when missing); the clock is the world's real time.
  static void Enable(std::filesystem::path folder);
  /// Turns shots off and forgets every screen seen.
  static void Disable();
  static bool enabled();
  static const std::filesystem::path& folder();
  /// The file a screen's picture goes to.
  static std::filesystem::path PathFor(std::string_view screen);
  /// The screens announced so far, in order (each once).
  static const std::vector<std::string>& announced();
  /// Whether a picture has been announced and not yet taken (a screen should stay as it is).
  static bool waiting();
  /// Takes the screens whose picture is due at real time `now`, in announcement order.
  static std::vector<std::string> TakeDue(double now);
};

/// Announces `screen` to ScreenShots each time its object becomes active.
class ScreenShotOnEnable final : public engine::Behaviour {
 public:
  std::string screen;                                  ///< the picture's name, without ".png"
  double settleSeconds = ScreenShots::kSettleSeconds;  ///< real seconds from opening to the picture

  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;
};

}  // namespace game
