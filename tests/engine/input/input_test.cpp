// The Input system fed by scripted events on a virtual clock: each transition lasts exactly one
// frame, quick taps are spread so they are seen, and nothing arrives before its time.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "support/test_world.h"

namespace {

using engine::Input;
using engine::Key;

class InputTest : public testing_support::TestWorld {
 protected:
  // The world is built in the base class, so the Input system can be added here and the reference
  // bound to it.
  InputTest() : input(world.AddSystem<Input>(world)) {}

  // Down is true in the frame of the press and up in the frame of the release. Held starts with
  // down and is already false when up is true.
  struct Expect {
    bool down, held, up;
    glm::vec2 position;
  };
  // Runs one frame per row and checks the pointer state after each.
  void ExpectFrames(const std::vector<Expect>& frames) {
    // Rows count from the call, not from the start of the test: after Step(10), row 0 is frame 10.
    for (std::size_t i = 0; i < frames.size(); ++i) {
      Step();
      const Expect& e = frames[i];
      EXPECT_EQ(input.GetPointerDown(), e.down) << "frame " << i;
      EXPECT_EQ(input.GetPointer(), e.held) << "frame " << i;
      EXPECT_EQ(input.GetPointerUp(), e.up) << "frame " << i;
      EXPECT_EQ(input.pointerPosition(), e.position) << "frame " << i;
    }
  }

  Input& input;
};

// Frame k (from 0) runs at real time (k + 1) / 60.
constexpr double Frame(int k) {
  return (k + 1) / 60.0;
}

// The position stays where the release left it, as the last row shows.
TEST_F(InputTest, DownHeldAndUpEachLastTheirFrames) {
  input.script()
      .PointerDown(Frame(1), {10, 20})
      .PointerMove(Frame(2), {15, 25})
      .PointerMove(Frame(3), {30, 40})
      .PointerUp(Frame(4), {31, 41});
  ExpectFrames({
      {false, false, false, {0, 0}},
      {true, true, false, {10, 20}},
      {false, true, false, {15, 25}},
      {false, true, false, {30, 40}},
      {false, false, true, {31, 41}},
      {false, false, false, {31, 41}},
  });
}

// Both events are applied in one frame: the current position takes the move, while the press
// position stays at the point that was pressed.
TEST_F(InputTest, APressKeepsItsPositionWhenThePointerMovesOnInTheSameFrame) {
  input.PushPointerDown({10, 20});
  input.PushPointerMove({200, 300});
  Step();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(200, 300));
  EXPECT_EQ(input.pointerPressPosition(), glm::vec2(10, 20));
  input.PushPointerMove({250, 300});
  Step();
  EXPECT_EQ(input.pointerPressPosition(), glm::vec2(10, 20));  // until the next press
}

// Press and release fall due together, so the release is held back a frame. The second tap lies
// 0.001 s before frame 2 and after frame 1, so frame 2 is the first to see it.
TEST_F(InputTest, ATapWithinOneFrameIsHeldForOneFrameBeforeItsRelease) {
  input.script().Tap(Frame(0), {5, 6}).Tap(Frame(2) - 0.001, {7, 8});
  ExpectFrames({
      {true, true, false, {5, 6}},
      {false, false, true, {5, 6}},
      {true, true, false, {7, 8}},
      {false, false, true, {7, 8}},
      {false, false, false, {7, 8}},
  });
}

// Release and new press are both due at frame 1. The press moves to frame 2 and takes its position
// with it, so frame 1 still reports {2, 2}.
TEST_F(InputTest, APressRightAfterAReleaseWaitsForTheNextFrame) {
  input.script().PointerDown(Frame(0), {1, 1}).PointerUp(Frame(1), {2, 2}).PointerDown(Frame(1), {3, 3});
  ExpectFrames({
      {true, true, false, {1, 1}},
      {false, false, true, {2, 2}},
      {true, true, false, {3, 3}},
      {false, true, false, {3, 3}},
  });
}

// The second press gives no new down and does not move the position to {50, 50}; the one release
// ends the hold.
TEST_F(InputTest, ASecondPressWhileHeldIsNotThePrimaryPointer) {
  input.script().PointerDown(Frame(0), {1, 1}).PointerDown(Frame(1), {50, 50}).PointerUp(Frame(2), {1, 1});
  ExpectFrames({
      {true, true, false, {1, 1}},
      {false, true, false, {1, 1}},
      {false, false, true, {1, 1}},
  });
}

// Pushed events wait in the same way as scripted ones: the state does not change until a frame
// runs.
TEST_F(InputTest, LiveEventsApplyAtTheNextFrame) {
  input.PushPointerDown({100, 200});
  EXPECT_FALSE(input.GetPointerDown());
  ExpectFrames({{true, true, false, {100, 200}}, {false, true, false, {100, 200}}});
  input.PushPointerUp({100, 210});
  ExpectFrames({{false, false, true, {100, 210}}});
}

// The second KeyDown comes while the key is held, so GetKeyDown stays false and GetKey stays true.
TEST_F(InputTest, KeysGoDownOnceAndRepeatsAreIgnored) {
  input.script().KeyDown(Frame(0), Key::F12).KeyDown(Frame(1), Key::F12).KeyUp(Frame(2), Key::F12);
  Step();
  EXPECT_TRUE(input.GetKeyDown(Key::F12));
  EXPECT_TRUE(input.GetKey(Key::F12));
  EXPECT_FALSE(input.GetKeyDown(Key::F11));
  Step();
  EXPECT_FALSE(input.GetKeyDown(Key::F12));
  EXPECT_TRUE(input.GetKey(Key::F12));
  Step();
  EXPECT_TRUE(input.GetKeyUp(Key::F12));
  EXPECT_FALSE(input.GetKey(Key::F12));
  Step();
  EXPECT_FALSE(input.GetKeyUp(Key::F12));
}

// No release is scripted: the pause itself causes one, seen in the next frame, so a drag is not
// left hanging.
TEST_F(InputTest, GoingToTheBackgroundReleasesTheHeldPointer) {
  input.script().PointerDown(Frame(0), {9, 9});
  Step(2);
  ASSERT_TRUE(input.GetPointer());
  world.ApplicationPause(true);
  Step();
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_FALSE(input.GetPointer());
}

// The 6 events are a press, 4 moves and a release. Each move covers a quarter of the way, {10,
// 20}, and the last one shares frame 14 with the release. After frames 0 to 9 all 6 are still
// queued.
TEST_F(InputTest, ScriptedDragMovesEvenlyAndEventsNeverArriveEarly) {
  input.script().Drag(Frame(10), Frame(14), {0, 0}, {40, 80}, 4);
  Step(10);
  EXPECT_FALSE(input.GetPointer());
  EXPECT_EQ(input.script().size(), 6u);
  ExpectFrames({
      {true, true, false, {0, 0}},
      {false, true, false, {10, 20}},
      {false, true, false, {20, 40}},
      {false, true, false, {30, 60}},
      {false, false, true, {40, 80}},
  });
  EXPECT_TRUE(input.script().empty());
}

// Names are matched with their case, and one that does not match gives Key::Unknown.
TEST(KeyNameTest, NamesMapToKeys) {
  EXPECT_EQ(engine::KeyFromName("F11"), Key::F11);
  EXPECT_EQ(engine::KeyFromName("Escape"), Key::Escape);
  EXPECT_EQ(engine::KeyFromName("f11"), Key::Unknown);
}

}  // namespace
