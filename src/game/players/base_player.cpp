#include "game/players/base_player.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"

namespace game {

void BasePlayer::Reflect(engine::FieldVisitor& v) {
  v.Field("intelligence", intelligence);
  v.Field("sizeClass", sizeClass);
  v.Field("hud", hud);
  v.Field("isAI", isAI);
}

void BasePlayer::Awake() {
  EventManager::ReceiveEvents(*this);
}

void BasePlayer::Start() {
  GameManager* manager = GameManager::instance;
  if (!manager) {
    engine::log::Warn("Player '{}' found no game manager to join; it takes no part in rounds", name());
  } else {
    // A round without rivals: AI players leave the map as they start.
    if (!manager->isMultiplayer && isAI) {
      world().Destroy(&sceneObject());
      return;
    }
    manager->players.push_back(this);
    playerLane = static_cast<int>(manager->players.size()) - 1;
  }
  playerState = State::MENU;
}

void BasePlayer::OnDestroy() {
  EventManager::StopReceiveEvents(*this);
  if (GameManager* manager = GameManager::instance) {
    const auto found = std::find(manager->players.begin(), manager->players.end(), this);
    if (found != manager->players.end()) manager->players.erase(found);
  }
}

void BasePlayer::OnLevelBegin() {
  _score = 0.0;
  if (hud) hud->SetActive(true);
}

void BasePlayer::OnLevelProgress() {
  playerState = State::GAMEOVER;
  // The respawn of a player that was dead at the end (OnRespawn) joins here with death and respawn.
}

}  // namespace game
