#pragma once
// AIPlayer: a rival vacuum. Its steering is delegated to its current state (the wandering and
// hunting behaviour by default), which it runs only while it is playing; it offers its states a
// line-of-sight test, the nearest visible rival and the free distance ahead, and takes a fresh
// name, skin and colour at each round's reset.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "game/ai/base_state.h"
#include "game/players/base_player.h"

namespace game {

class AIPlayer : public BasePlayer {
 public:
  /// Transitions kept in the log.
  static constexpr std::size_t kDebugEventCount = 10;
  /// Layers that block the line of sight: walls and buildings, pickups.
  static constexpr int kSightLayers[] = {12, 13};
  /// Layers that end the free distance ahead.
  static constexpr int kObstacleLayers[] = {8, 9};

  std::vector<std::string> debugEvents;  ///< the last transitions, oldest first
  /// Game seconds of the longest stretch this round that the rival was driven at full speed but
  /// moved slower than kStallSpeed: how long it stayed stuck at worst.
  float longestStall = 0.0f;
  static constexpr float kStallSpeed = 0.3f;

  AI::BaseState* currentState() const { return state.get(); }
  /// A new default state each time it is read.
  virtual std::unique_ptr<AI::BaseState> defaultState() const;

  /// Passes the event to the state; switches when it answers with a successor (returned).
  AI::BaseState* handleEvent(std::string_view evt, engine::SceneObject* subject);
  /// Switches to `newState` unconditionally.
  void ForceState(std::unique_ptr<AI::BaseState> newState);
  /// Whether nothing on the sight layers stands between this rival and `target` (both raised by
  /// 0.5); with `t` given, the first thing struck may be `t` itself.
  bool IsVisible(const glm::vec3& target, const engine::SceneObject* t) const;
  bool IsVisible(const engine::SceneObject& target) const {
    return IsVisible(target.transform().position(), &target);
  }
  /// The nearest other player that is visible, or nullptr.
  BasePlayer* NearestVisiblePlayer() const;
  /// Distance to the first obstacle along `direction`, or the largest finite float.
  float MoveableDistance(const glm::vec3& direction) const;
  /// The state's text, then the transition log.
  std::string debug() const;

  void Reset() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void Log(std::string entry);

  std::unique_ptr<AI::BaseState> state;
  float stall_ = 0.0f;
};

}  // namespace game
