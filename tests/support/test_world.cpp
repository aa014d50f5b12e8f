/*
 * Steps an engine world by hand for tests, with console logging switched off while the fixture
 * lives.
 */
#include "support/test_world.h"

namespace testing_support {

TestWorld::TestWorld()
    : prefs(world.AddSystem<engine::PreferenceStore>(engine::Preferences::OpenInMemory()).preferences()) {
  engine::log::SetConsoleEnabled(false);
}

TestWorld::~TestWorld() {
  engine::log::SetConsoleEnabled(true);
}

void TestWorld::Step(int frames, double seconds) {
  for (int i = 0; i < frames; ++i) world.RunFrame(seconds);
}

void TestWorld::StepSeconds(double seconds, double frameSeconds) {
  // The 1e-9 absorbs rounding: sixty frames of 1/60 s reach a target of one second without a
  // sixty-first.
  const double end = world.time().realtimeSinceStartup() + seconds - 1e-9;
  while (world.time().realtimeSinceStartup() < end) world.RunFrame(frameSeconds);
}

std::string FixturePath(const std::string& relative) {
  return std::string(VACUVIA_FIXTURES) + "/" + relative;
}

}  // namespace testing_support
