/*
 * Rounds chain through one flag and one deadline: a round's end sets both, and Update, polling
 * each frame, clears the flag before it starts the next round, so one end gives one start.
 */
#include "app/quick_play.h"

#include "engine/core/world.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"

namespace app {

void QuickPlay::Awake() {
  world().DontDestroyOnLoad(sceneObject());
  game::EventManager::ReceiveEvents(*this);
}

void QuickPlay::OnDestroy() {
  game::EventManager::StopReceiveEvents(*this);
}

void QuickPlay::Update() {
  if (!waiting_ || world().time().realtimeSinceStartup() < dueAt_ || !game::GameManager::instance) return;
  waiting_ = false;
  game::GameManager::instance->StartGame(false);
}

void QuickPlay::RoundEnded() {
  waiting_ = true;
  dueAt_ = world().time().realtimeSinceStartup() + kAfterRoundPause;
}

}  // namespace app
