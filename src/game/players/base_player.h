#pragma once
// BasePlayer: what every vacuum of a map shares, human and AI. This holds the part of the player
// that the round needs: its state, size class, score and pickup count, its registration with
// the game manager and the event bus, and its reactions to the round's events. Growth, the HUD,
// the hose and the model's scale are the player-core issue's to add.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/match/i_game_event_receiver.h"
#include "game/world/pickup.h"

namespace game {

class BasePlayer : public engine::Behaviour, public IGameEventReceiver {
 public:
  enum class State : std::int32_t { MENU = 0, PLAYING = 1, GAMEOVER = 2 };

  float intelligence = 1.0f;        ///< AI skill in 0..1
  State playerState = State::MENU;  ///< movement and suction act only in PLAYING
  int playerLane = 0;               ///< index in the game manager's players at registration
  Pickup::SizeClass sizeClass = Pickup::SizeClass::TINY;  ///< current size class
  engine::Ref<engine::SceneObject> hud;                   ///< the floating per-player HUD
  bool isAI = false;                                      ///< AI players set it before their start-up
  int numPickups = 0;                                     ///< things swallowed this round

  /// The money value of what the player swallowed this round.
  double score() const { return _score; }
  void score(double value) { _score = value; }

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnLevelBegin() override;
  void OnLevelProgress() override;
  void OnLevelComplete() override {}
  void OnLevelFail() override {}

 protected:
  double _score = 0.0;
};

}  // namespace game
