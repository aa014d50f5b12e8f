/*
 * Decides where a rival heads and hands it growth and points on a timer. The frame step picks the
 * heading: it steers at a target if there is one, otherwise searches or wanders, and finally
 * checks that the rival is getting somewhere. The physics step turns that heading into force and
 * rotation, so `direction` links the two, and its length acts as the throttle: 1 is full speed,
 * 0.05 creeping, 0 standing. Entering the state supplies the first heading and the first gift
 * time.
 */
#include "game/ai/new_ai.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/ai/ai_node.h"
#include "game/ai/ai_player.h"
#include "game/anim/i_list_extensions.h"
#include "game/match/game_manager.h"
#include "game/players/player.h"
#include "game/world/pickup.h"

namespace game::AI {

namespace {

constexpr int kLargeRivalClass = 5;  // above it a rival wanders to the outside points
constexpr float kTurnRate = 10.0f;

float Now(const AIPlayer& ai) {
  return static_cast<float>(ai.world().time().time());
}

// A vertical or zero vector gives a zero heading instead of a division by zero, whose NaN would
// spread into force and rotation.
glm::vec3 Horizontal(glm::vec3 v) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : glm::vec3(0.0f);
}

// The human's score and class; a map without a human reads as an empty, tiny one.
double HumanScore() {
  return Player::instance ? Player::instance->score() : 0.0;
}
int HumanClass() {
  return Player::instance ? static_cast<int>(Player::instance->sizeClass) : 1;
}

}  // namespace

NewAI::NewAI(engine::Random& random) : decentAIScoringHelp(random.Range(0.6f, 1.1f)) {}

float NewAI::randomCheatTime(AIPlayer& ai) const {
  const float aiScoring = GameManager::instance ? GameManager::instance->aiScoring : 1.0f;
  const float low = (2.0f - aiScoring) * 0.3f;
  // min and max keep the bounds in order whichever side of 0.4 `low` falls: an aiScoring of 1
  // gives 0.3 to 0.4 s, one of 0.5 gives 0.4 to 0.45 s.
  return ai.world().random().Range(std::min(low, 0.4f), std::max(low, 0.4f));
}

void NewAI::enter(AIPlayer& ai, std::string_view /*evt*/, BaseState* /*lastState*/) {
  SetRandomDirection(ai, "Init");
  nextCheatTime = Now(ai) + randomCheatTime(ai);
}

void NewAI::fixedFrame(AIPlayer& ai) {
  const GameManager* manager = GameManager::instance;
  if (ai.body && manager) ai.body->AddForce(direction * ai.moveSpeed * manager->GetPlayerSpeed(ai.sizeClass));
  const float dt = static_cast<float>(ai.world().time().deltaTime());
  // A step of 0.02 s blends in 20 % of the new heading; from 0.1 s on the clamp completes the turn
  // at once.
  const glm::vec3 forward =
      glm::mix(ai.transform().forward(), direction, std::clamp(dt * kTurnRate, 0.0f, 1.0f));
  // Opposite vectors can cancel out in the blend, and normalising the result would give NaN, so
  // the old rotation stays. quatLookAt aims the local -Z axis, hence the negation to face along
  // +Z.
  if (glm::length(forward) > 1e-4f)
    ai.transform().SetRotation(glm::quatLookAt(-glm::normalize(forward), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void NewAI::frame(AIPlayer& ai) {
  if (ai.isDead()) return;
  const float now = Now(ai);
  if (nextCheatTime < now) ScoreGift(ai, now);
  if (nearestPickup) {
    SteerAtTarget(ai, static_cast<float>(ai.world().time().deltaTime()));
  } else {
    FindPickups(ai);
  }
  // Comes last so that it judges the heading chosen in this frame, including a creep.
  WatchProgress(ai, now);
}

int NewAI::Gift(AIPlayer& ai) const {
  const int sizeClass = static_cast<int>(ai.sizeClass);
  const int low = static_cast<int>(std::ceil(sizeClass * 0.5));
  // Class 4 draws 2 to 5 and class 5 draws 3 to 6; a map factor of 1.5 then turns a 3 into 5.
  const int r = ai.world().random().Range(low, sizeClass + 2);
  const GameMap* map = GameManager::instance ? GameManager::instance->activeMap() : nullptr;
  const float factor = map ? map->intelligenceScaleFactor : 1.0f;
  return static_cast<int>(std::ceil(factor * static_cast<float>(r)));
}

void NewAI::ScoreGift(AIPlayer& ai, float now) {
  GameManager* manager = GameManager::instance;
  const float length = manager ? manager->roundTimer : 0.0f;
  // A positive length implies that there is a manager, so it can be dereferenced here.
  const float left = length > 0.0f ? std::clamp(manager->currentRoundTimer() / length, 0.0f, 1.0f) : 0.0f;
  const double human = HumanScore();
  if (left > 0.5f && ai.score() > human + kLeadLimit) {
    nextCheatTime = now + randomCheatTime(ai);
    return;
  }
  const int own = static_cast<int>(ai.sizeClass);
  const int humanClass = HumanClass();
  const bool onScreen = manager && manager->IsOnScreen(ai.sceneObject());
  if (ai.intelligence > 0.5f) {
    // The next check is booked before the screen test, so a rival in view forfeits this gift
    // instead of receiving it on leaving the view. With the full round left, intelligence 0.8 and
    // a draw of 0.3 s, the wait is 2 x 0.3 x 1.8 = 1.08 s.
    nextCheatTime = now + (left + 1.0f) * randomCheatTime(ai) * (ai.intelligence + 1.0f);
    if (onScreen) return;
    const int g = Gift(ai);
    // Against a human of class 5, a rival of class 3 passes 3g, class 4 passes 2g and class 5
    // passes g.
    ai.SizeUp(own < humanClass - 1 ? 3 * g : own < humanClass ? 2 * g : g, false);
    if (ai.score() < human - kTrailLimit) {
      // A gift of 3 with a multiplier of 0.8 gives 4.8, rounded up to 5 points.
      ai.AddPoints(static_cast<int>(std::ceil(2.0f * static_cast<float>(g) * decentAIScoringHelp)));
    } else {
      ai.AddPoints(g);
    }
    return;
  }
  nextCheatTime = now + (left + 1.0f) * randomCheatTime(ai) * 4.0f;
  if (onScreen) return;
  const int g = Gift(ai);
  ai.SizeUp(own < humanClass - 2 ? 4 * g : own < humanClass ? 2 * g : g, false);
  ai.AddPoints(g);
}

void NewAI::SteerAtTarget(AIPlayer& ai, float dt) {
  const glm::vec3 v = nearestPickup->transform().position() - ai.transform().position();
  direction = Horizontal(v);
  if (glm::length(v) < kCreepDistance) {
    if (glm::dot(ai.transform().forward(), direction) > kCreepFacing && timeHooveringNearby < kCreepSeconds) {
      // The shortened heading also makes `steering` false and restarts the clock in WatchProgress,
      // so a slow creep is not taken for being stuck.
      direction *= kCreepSpeed;
      timeHooveringNearby += dt;
      return;
    }
    GiveUp(ai);
    return;
  }
  if (!ai.IsVisible(nearestPickup->sceneObject())) GiveUp(ai);
}

void NewAI::GiveUp(AIPlayer& ai) {
  nearestPickup = nullptr;
  timeHooveringNearby = 0.0f;
  SetRandomDirection(ai, "GiveUp");
}

void NewAI::FindPickups(AIPlayer& ai) {
  const float now = Now(ai);
  if (!(nextPickupSearchTime < now)) return;
  engine::Random& random = ai.world().random();
  nextPickupSearchTime = now + random.Range(0.5f, 1.0f);

  const auto* physics = ai.world().GetSystem<engine::PhysicsWorld>();
  const int found =
      physics ? physics->OverlapSphere(ai.transform().position(), kSearchRadius, radiusTestCollisions.data(),
                                       kSearchCapacity, engine::Layers::Bit(Pickup::kPickupsLayer))
              : 0;
  nearestPickup = nullptr;
  nearbyPickups.clear();
  float best = std::numeric_limits<float>::max();
  const glm::vec3 at = ai.transform().position();
  for (int i = 0; i < found; ++i) {
    engine::SceneObject& object = radiusTestCollisions[static_cast<std::size_t>(i)]->sceneObject();
    Pickup* pickup = object.GetComponent<Pickup>();
    // The sight test stands last, so it is spent on candidates that pass the cheaper checks.
    if (!pickup || !pickup->enabled() || object.transform().position().y <= 0.0f ||
        static_cast<int>(pickup->size) > static_cast<int>(ai.sizeClass) || !ai.IsVisible(object))
      continue;
    nearbyPickups.emplace_back(pickup);
    const glm::vec3 d = object.transform().position() - at;
    const float squared = glm::dot(d, d);
    if (squared < best) {
      nearestPickup = pickup;
      timeHooveringNearby = 0.0f;
      nextDirectionChange = now + 1.0f;
      best = squared;
    }
  }
  // With one or two finds the old heading lasts until SteerAtTarget replaces it next frame; the
  // time set in the loop keeps the wander branch from stepping in.
  if (nearestPickup && nearbyPickups.size() > 2) {
    nextDirectionChange = now + random.Range(2.0f, 5.0f);
    direction = Horizontal(nearestPickup->transform().position() - at);
  } else if (now > nextDirectionChange) {
    SetRandomDirection(ai, "Search");
  }
}

void NewAI::SetRandomDirection(AIPlayer& ai, const char* /*msg*/) {
  engine::Random& random = ai.world().random();
  const float now = Now(ai);
  nextDirectionChange = now + random.Range(2.0f, 5.0f);
  const glm::vec3 at = ai.transform().position();
  const GameManager* manager = GameManager::instance;

  const engine::SceneObject* chosen = nullptr;
  if (manager && static_cast<int>(ai.sizeClass) > kLargeRivalClass) {
    // Starting at 0 rules out points without suitable pickups; on a tie the earlier point stays.
    int bestCount = 0;
    for (const engine::Ref<engine::SceneObject>& point : manager->aiNodesOutside) {
      const AINode* node = point ? point->GetComponent<AINode>() : nullptr;
      if (!node) continue;
      const int count = node->SuitableNearbyPickups(ai.sizeClass);
      if (count > bestCount) {
        bestCount = count;
        chosen = point.Get();
      }
    }
  } else if (manager) {
    // Shuffles a copy, so the manager's own order is untouched; taking the first visible point
    // then amounts to a random choice among the visible ones.
    std::vector<engine::Ref<engine::SceneObject>> points = manager->aiNodesInside;
    IListExtensions::CustomShuffle(points, random);
    for (const engine::Ref<engine::SceneObject>& point : points) {
      if (point && ai.IsVisible(point->transform().position(), nullptr)) {
        chosen = point.Get();
        break;
      }
    }
  }
  if (chosen) {
    direction = Horizontal(chosen->transform().position() - at);
    return;
  }
  direction = Horizontal(random.OnUnitSphere());
}

// A rival that is steered but gets nowhere (a wall, a thing too big for it) drops its target and
// turns to a new heading, so it never stays pressed against an obstacle.
void NewAI::WatchProgress(AIPlayer& ai, float now) {
  const glm::vec3 at = ai.transform().position();
  if (checkedAt_ < 0.0f || glm::length(direction) < 0.5f) {
    checkedAt_ = now;
    checkedFrom_ = at;
    return;
  }
  if (now - checkedAt_ < kStuckSeconds) return;
  const float travelled = glm::length((at - checkedFrom_) * glm::vec3(1.0f, 0.0f, 1.0f));
  checkedAt_ = now;
  checkedFrom_ = at;
  // A rival of scale 2 must cover 0.6 units between checks; height is left out, so falling does
  // not count as progress.
  if (travelled < 0.3f * ai.transform().localScale().x) {
    nearestPickup = nullptr;
    timeHooveringNearby = 0.0f;
    SetRandomDirection(ai, "Blocked");
    // A heading straight back into the obstacle would not help: turn at least a quarter round.
    if (glm::dot(direction, ai.transform().forward()) > 0.3f)
      direction = glm::vec3(-direction.z, 0.0f, direction.x);
  }
}

}  // namespace game::AI
