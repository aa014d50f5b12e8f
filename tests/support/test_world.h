#pragma once
// TestWorld: a world on a virtual clock with a captured, silent log. Tests step it frame by
// frame with exact amounts of real time.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"

namespace testing_support {

class TestWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  TestWorld();
  ~TestWorld() override;

  /// Runs `frames` frames of `seconds` real time each.
  void Step(int frames = 1, double seconds = kFrame);
  /// Runs frames of `frameSeconds` until at least `seconds` of real time passed.
  void StepSeconds(double seconds, double frameSeconds = kFrame);

  engine::log::Capture log;
  engine::World world;
  /// An in-memory preference store, fresh for each test.
  engine::Preferences& prefs;
};

/// Path of a file under tests/fixtures.
std::string FixturePath(const std::string& relative);

}  // namespace testing_support
