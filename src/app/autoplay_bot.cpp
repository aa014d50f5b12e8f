#include "app/autoplay_bot.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"

namespace app {

void AutoplayBot::Awake() {
  world().DontDestroyOnLoad(sceneObject());
  game::EventManager::ReceiveEvents(*this);
  phaseStart_ = world().time().realtimeSinceStartup();
  engine::log::Info("Autoplay: the bot plays");
}

void AutoplayBot::OnDestroy() {
  game::EventManager::StopReceiveEvents(*this);
}

void AutoplayBot::Update() {
  const double now = world().time().realtimeSinceStartup();
  const double inPhase = now - phaseStart_;
  switch (phase_) {
    case Phase::AtMenu:
    case Phase::AfterRound: {
      const double pause = phase_ == Phase::AtMenu ? kMenuPause : kAfterRoundPause;
      if (inPhase < pause || !game::GameManager::instance) return;
      ++roundsStarted_;
      engine::log::Info("Autoplay: round {} starts", roundsStarted_);
      phase_ = Phase::Loading;
      phaseStart_ = now;
      game::GameManager::instance->StartGame(false);  // what the menu's play button does
      return;
    }
    case Phase::Loading:
      // A round that never begins (no connection, a map that will not load) is tried again.
      if (inPhase >= kBeginTimeout) {
        engine::log::Warn("Autoplay: round {} did not begin within {} s; trying again", roundsStarted_,
                          kBeginTimeout);
        phase_ = Phase::AfterRound;
        phaseStart_ = now;
      }
      return;
    case Phase::InRound:
      Steer();
      return;
  }
}

void AutoplayBot::OnLevelBegin() {
  phase_ = Phase::InRound;
  phaseStart_ = world().time().realtimeSinceStartup();
}

void AutoplayBot::RoundEnded(bool won) {
  ++roundsFinished_;
  engine::log::Info("Autoplay: round {} ended, {}", roundsFinished_, won ? "won" : "lost");
  if (dragging_) {
    if (auto* input = world().GetSystem<engine::Input>()) input->PushPointerUp(input->pointerPosition());
    dragging_ = false;
  }
  phase_ = Phase::AfterRound;
  phaseStart_ = world().time().realtimeSinceStartup();
}

void AutoplayBot::Steer() {
  auto* input = world().GetSystem<engine::Input>();
  if (!input) return;
  // A finger held near the middle of the screen, circling: the vacuum sweeps round and round.
  const glm::vec2 size = glm::vec2(engine::Screen::size());
  const glm::vec2 centre = size * 0.5f;
  const double angle = (world().time().realtimeSinceStartup() - phaseStart_) / kSteerTurnSeconds * 2.0 * M_PI;
  const glm::vec2 at = centre + glm::vec2(std::cos(angle), std::sin(angle)) * (0.25f * size.x);
  if (!dragging_) {
    input->PushPointerDown(centre);
    dragging_ = true;
  }
  input->PushPointerMove(at);
}

}  // namespace app
