/*
 * Runs a computer-controlled player through a state object it owns. Update and FixedUpdate drive
 * the current state while the player is PLAYING, and handleEvent and ForceState swap it, calling
 * exit on the old state before enter on the new one. The sight and distance queries cast rays for
 * decisions about where to go.
 */
#include "game/ai/ai_player.h"

#include <algorithm>
#include <limits>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ai/color_manager.h"
#include "game/ai/new_ai.h"
#include "game/economy/skin_manager.h"
#include "game/match/game_manager.h"
#include "game/players/player_skin.h"

namespace game {

namespace {

constexpr float kEyeHeight = 0.5f;
constexpr int kMaxRankStars = 9;

engine::LayerMask Mask(const int (&layers)[2]) {
  return engine::Layers::Bit(layers[0]) | engine::Layers::Bit(layers[1]);
}

}  // namespace

std::unique_ptr<AI::BaseState> AIPlayer::defaultState() const {
  return std::make_unique<AI::NewAI>(world().random());
}

void AIPlayer::Awake() {
  // Set before the base Awake, so base code that reads it already sees an AI.
  isAI = true;
  BasePlayer::Awake();
}

void AIPlayer::Start() {
  isAI = true;
  // A state installed before Start is kept instead of being replaced by the default.
  if (!state) state = defaultState();
  state->enter(*this, "Init", nullptr);
  BasePlayer::Start();
}

void AIPlayer::Update() {
  if (playerState != State::PLAYING) return;
  FrameStep();
  if (state) state->frame(*this);
}

void AIPlayer::FixedUpdate() {
  if (playerState != State::PLAYING || !state) return;
  state->fixedFrame(*this);
  const glm::vec3 v = body ? body->velocity() : glm::vec3(0.0f);
  // Vertical speed is left out, so falling does not count as progress. Without a body the velocity
  // is zero, which counts as stalled while the state steers.
  const bool stalled = !dead && state->steering() && glm::length(glm::vec3(v.x, 0.0f, v.z)) < kStallSpeed;
  // Only an unbroken stall adds up: ten stalled steps of 0.02 s give 0.2, and one moving step
  // returns it to 0.
  stall_ = stalled ? stall_ + static_cast<float>(world().time().deltaTime()) : 0.0f;
  longestStall = std::max(longestStall, stall_);
}

AI::BaseState* AIPlayer::handleEvent(std::string_view evt, engine::SceneObject* subject) {
  if (!state) return nullptr;
  std::unique_ptr<AI::BaseState> next = state->handleEvent(*this, evt, subject);
  if (!next) return nullptr;
  // The old state stays alive in `previous` until enter and the log line have used it. During its
  // exit `state` is null, so an event raised there is dropped.
  std::unique_ptr<AI::BaseState> previous = std::move(state);
  previous->exit(*this);
  state = std::move(next);
  state->enter(*this, evt, previous.get());
  Log(previous->className() + " => " + std::string(evt) + " => " + state->className());
  return state.get();
}

void AIPlayer::ForceState(std::unique_ptr<AI::BaseState> newState) {
  if (!newState) return;
  std::unique_ptr<AI::BaseState> previous = std::move(state);
  if (previous) previous->exit(*this);
  state = std::move(newState);
  state->enter(*this, "ForceState", previous.get());
  Log("ForceState() => " + state->debug());
}

void AIPlayer::Log(std::string entry) {
  debugEvents.push_back(std::move(entry));
  // One entry is added per call, so removing the oldest one is enough to hold the limit.
  if (debugEvents.size() > kDebugEventCount) debugEvents.erase(debugEvents.begin());
}

std::string AIPlayer::debug() const {
  std::string text = state ? state->debug() : std::string();
  text += "\n\nEvents:\n";
  for (const std::string& entry : debugEvents) text += entry + "\n";
  return text;
}

bool AIPlayer::IsVisible(const glm::vec3& target, const engine::SceneObject* t) const {
  const auto* physics = world().GetSystem<engine::PhysicsWorld>();
  if (!physics) return true;
  const glm::vec3 origin = transform().position() + glm::vec3(0.0f, kEyeHeight, 0.0f);
  const glm::vec3 aim = target + glm::vec3(0.0f, kEyeHeight, 0.0f);
  const float distance = glm::distance(origin, aim);
  // Coinciding points would make the division below divide by zero.
  if (distance <= 0.0f) return true;
  engine::RaycastHit hit;
  if (!physics->Raycast(origin, (aim - origin) / distance, hit, distance, Mask(kSightLayers))) return true;
  // A hit on the target itself still means it is seen; with no target object given, any hit blocks
  // the view.
  return t && hit.sceneObject == t;
}

BasePlayer* AIPlayer::NearestVisiblePlayer() const {
  const GameManager* manager = GameManager::instance;
  if (!manager) return nullptr;
  // Returns the first visible player, so the result is the nearest only if the list comes nearest
  // first.
  for (BasePlayer* player : manager->PlayersByDistance(transform().position(), this)) {
    if (player && IsVisible(player->sceneObject())) return player;
  }
  return nullptr;
}

float AIPlayer::MoveableDistance(const glm::vec3& direction) const {
  const auto* physics = world().GetSystem<engine::PhysicsWorld>();
  // The direction may have any length, as it is normalised here. A zero direction, no physics or
  // no hit gives the largest float, meaning unobstructed.
  const float length = glm::length(direction);
  engine::RaycastHit hit;
  if (!physics || length <= 0.0f ||
      !physics->Raycast(transform().position(), direction / length, hit, engine::PhysicsWorld::kInfinity,
                        Mask(kObstacleLayers)))
    return std::numeric_limits<float>::max();
  return hit.distance;
}

void AIPlayer::Reset() {
  longestStall = stall_ = 0.0f;
  if (ColorManager::instance) playerName(ColorManager::instance->uniqueRandomName());
  RefreshStars(world().random().Range(1, kMaxRankStars + 1));
  if (hudPlayerScore) hudPlayerScore->SetEnabled(false);
  if (levelBar) levelBar->sceneObject().SetActive(false);
  intelligence = 1.0f;

  std::optional<HooverCharacter> drawn;
  if (SkinManager::instance) drawn = SkinManager::instance->uniqueRandomSkin();
  if (!skin) skin = sceneObject().GetComponent<PlayerSkin>();
  // If no skin was drawn, the current colour and skin stay as they are.
  if (drawn) {
    color = drawn->color;
    if (skin) skin->SetSkin(drawn->name, false);
  }
  // The base reset runs last, with the new name, stars and colour already in place.
  BasePlayer::Reset();
}

}  // namespace game
