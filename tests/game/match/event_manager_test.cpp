/*
 * Checks how game events are broadcast to registered receivers. Recorders write each call to a
 * shared journal, and the tests compare that journal with the expected order: registration order,
 * with a receiver called once for each time it registered. Hooks inside the handlers bring in the
 * hard cases, a broadcast started during another one and receivers destroyed in the middle of one.
 * The receiver list belongs to EventManager and not to a test, so each test takes its recorders
 * off again.
 */
#include "game/match/event_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace game {
namespace {

// Writes "<name>.<event>" to a shared journal; an optional hook runs inside the handler.
class Recorder final : public IGameEventReceiver {
 public:
  // The journal is held by reference and shared between recorders, so it must outlive them.
  Recorder(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}

  std::function<void(std::string_view)> onEvent;

  void OnLevelBegin() override { Note(kOnLevelBegin); }
  void OnLevelProgress() override { Note(kOnLevelProgress); }
  void OnLevelComplete() override { Note(kOnLevelComplete); }
  void OnLevelFail() override { Note(kOnLevelFail); }

 private:
  void Note(std::string_view event) {
    // The entry is written before the hook runs, so whatever the hook sets off, such as a nested
    // broadcast, appears after it in the journal.
    journal_.push_back(name_ + "." + std::string(event));
    if (onEvent) onEvent(event);
  }
  std::string name_;
  std::vector<std::string>& journal_;
};

class EventManagerTest : public testing_support::TestWorld {
 protected:
  std::vector<std::string> journal;
};

TEST_F(EventManagerTest, EveryEventReachesEachRegistrationInOrder) {
  Recorder a("a", journal), b("b", journal);
  EventManager::ReceiveEvents(a);
  EventManager::ReceiveEvents(b);
  // A second registration of the same receiver is kept, not merged with the first, so "a" is
  // called twice for each event, before and after "b".
  EventManager::ReceiveEvents(a);

  for (std::string_view event : {kOnLevelBegin, kOnLevelProgress, kOnLevelComplete, kOnLevelFail}) {
    journal.clear();
    EXPECT_TRUE(EventManager::Event(event));
    const std::string e(event);
    EXPECT_EQ(journal, (std::vector<std::string>{"a." + e, "b." + e, "a." + e}));
  }

  // One removal takes the first registration only.
  EventManager::StopReceiveEvents(a);
  journal.clear();
  EventManager::Event(kOnLevelBegin);
  EXPECT_EQ(journal, (std::vector<std::string>{"b.OnLevelBegin", "a.OnLevelBegin"}));

  EventManager::StopReceiveEvents(a);
  EventManager::StopReceiveEvents(a);  // absent now: nothing happens
  EventManager::StopReceiveEvents(b);
  // Two removals were needed for "a", one for each registration.
  EXPECT_TRUE(EventManager::receivers().empty());
}

TEST_F(EventManagerTest, ANestedBroadcastRunsToItsEndBeforeTheOuterOneGoesOn) {
  Recorder sender("sender", journal), later("later", journal);
  sender.onEvent = [](std::string_view event) {
    // The check on the event name ends the nesting: the inner broadcast calls this hook again with
    // OnLevelComplete, which sends nothing further.
    if (event == kOnLevelProgress) EventManager::Event(kOnLevelComplete);
  };
  EventManager::ReceiveEvents(sender);
  EventManager::ReceiveEvents(later);

  EventManager::Event(kOnLevelProgress);
  // The inner event reaches both receivers before "later" hears of the outer one. A receiver late
  // in the list can therefore see the completion before the progress that led to it.
  EXPECT_EQ(journal, (std::vector<std::string>{"sender.OnLevelProgress", "sender.OnLevelComplete",
                                               "later.OnLevelComplete", "later.OnLevelProgress"}));
  EventManager::StopReceiveEvents(sender);
  EventManager::StopReceiveEvents(later);
}

TEST_F(EventManagerTest, AnUnknownEventNameReachesNobodyAndIsReported) {
  Recorder a("a", journal);
  EventManager::ReceiveEvents(a);
  // Names are matched exactly, so a small first letter is enough to make the event unknown. The
  // result is false, and the log lists the names that receivers take.
  EXPECT_FALSE(EventManager::Event("onLevelBegin"));
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(
      log.Contains("Game event \"onLevelBegin\" is unknown (receivers take OnLevelBegin, OnLevelProgress, "
                   "OnLevelComplete, "
                   "OnLevelFail); nobody receives it"));
  EventManager::StopReceiveEvents(a);
}

TEST_F(EventManagerTest, AReceiverDestroyedDuringABroadcastIsNeitherCalledNorSkippedPast) {
  // These two are held by pointer so that the hook can destroy them while the broadcast is still
  // running.
  auto first = std::make_unique<Recorder>("first", journal);
  auto doomed = std::make_unique<Recorder>("doomed", journal);
  Recorder killer("killer", journal), last("last", journal);
  // "killer" destroys one receiver before it in the list and one after it.
  killer.onEvent = [&](std::string_view) {
    // "first" has already had its call when it goes. Its removal must not move the walk past a
    // receiver still waiting, and "doomed" must not be called once it is gone, so "last" is the
    // next to be reached.
    first.reset();
    doomed.reset();
  };
  EventManager::ReceiveEvents(*first);
  EventManager::ReceiveEvents(killer);
  EventManager::ReceiveEvents(*doomed);
  EventManager::ReceiveEvents(last);

  EventManager::Event(kOnLevelFail);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"first.OnLevelFail", "killer.OnLevelFail", "last.OnLevelFail"}));
  // Four were registered and two remain: destroying a receiver takes it off the list without a
  // call to StopReceiveEvents.
  EXPECT_EQ(EventManager::receivers().size(), 2u);
  EventManager::StopReceiveEvents(killer);
  EventManager::StopReceiveEvents(last);
}

}  // namespace
}  // namespace game
