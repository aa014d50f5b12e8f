/*
 * Pulls things towards the nozzle by applying forces on every physics step to what the latest
 * overlap polls found. FixedUpdate handles pickups first, then players if the match allows it,
 * then cars, each group with its own timestamp and buffer. Because the buffers outlive the step
 * that filled them, each loop skips empty references and checks its objects again before acting. A
 * converted car moves to the pickups' layer, where a later poll can find it like other pickups.
 * HooverCollect does the actual swallowing at the mouth.
 */
#include "game/players/hoover_suck.h"

#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/game_setup.h"
#include "game/match/game_manager.h"
#include "game/players/base_player.h"
#include "game/players/player.h"
#include "game/players/player_ref.h"
#include "game/world/breakable_pickup.h"
#include "game/world/car.h"
#include "game/world/pickup.h"
#include "game/world/pickup_watch.h"

namespace game {

namespace {

constexpr float kDefaultSuctionAreaSize = 0.25f;  // Player's initial value, when there is no human

}  // namespace

void HooverSuck::Reflect(engine::FieldVisitor& v) {
  v.Field("suctionPoint", suctionPoint);
  v.Field("suctionForce", suctionForce);
  v.Field("box", box);
}

void HooverSuck::Start() {
  ply = sceneObject().GetComponentInParent<BasePlayer>();
  if (!box) box = sceneObject().GetComponent<engine::BoxCollider>();
  suctionForce = GameManager::orvaneSettings().gameplaySettings.gameSuctionForce;
  // Kept as a raw pointer that Poll uses unchecked, so FixedUpdate must test it first.
  physics_ = world().GetSystem<engine::PhysicsWorld>();
}

void HooverSuck::SuctionArea(glm::vec3& center, glm::vec3& halfExtents) const {
  const float ownerScale = ply ? ply->transform().localScale().x : 1.0f;
  const float areaSize = Player::instance ? Player::instance->suctionAreaSize : kDefaultSuctionAreaSize;
  // The area grows more slowly than its owner: at scale 2 with an area size of 0.25, k is 1.25,
  // and at scale 1 it is 1 whatever the area size. Rivals use the human's area size too.
  const float k = (ownerScale - 1.0f) * areaSize + 1.0f;
  // The offset is neither turned nor scaled: the area is a world box around the suction object.
  center = transform().position() + (box ? box->center() : glm::vec3(0.0f));
  halfExtents = (box ? box->size() : glm::vec3(1.0f)) * 0.5f * k;
}

template <std::size_t N>
int HooverSuck::Poll(int layer, std::array<engine::Ref<engine::Collider>, N>& into) {
  // All polls share one scratch array of kPickupCapacity entries, so a larger buffer would let the
  // query write past its end.
  static_assert(N <= kPickupCapacity);
  glm::vec3 center, halfExtents;
  SuctionArea(center, halfExtents);
  const int found = physics_->OverlapBox(center, halfExtents, scratch_.data(), static_cast<int>(N),
                                         engine::Layers::Bit(layer));
  // Only the first `found` entries are replaced. Those behind them are left from earlier polls, so
  // readers must stop at the returned count.
  for (int i = 0; i < found; ++i) into[static_cast<std::size_t>(i)] = scratch_[static_cast<std::size_t>(i)];
  return found;
}

void HooverSuck::FixedUpdate() {
  if (!ply || !physics_ || ply->playerState != BasePlayer::State::PLAYING || ply->isDead()) return;
  const float now = static_cast<float>(world().time().time());

  if (now - lastPollTime > kPollSeconds) {
    lastPollTime = now;
    numPolledItems = Poll(Pickup::kPickupsLayer, pickupsPoll);
  }
  PullPickups();

  if (GameManager::instance && GameManager::instance->playersCanEatEachOther) PullPlayers(now);

  if (now - lastCarPoll > kPollSeconds) {
    lastCarPoll = now;
    numCarPoll = Poll(layers::kCar, carPoll);
  }
  ConvertCars();
}

glm::vec3 HooverSuck::HorizontalDirectionTo(const glm::vec3& from) const {
  glm::vec3 d = (suctionPoint ? suctionPoint->transform().position() : transform().position()) - from;
  // Dropping the height keeps the pull flat, so it never lifts an item or presses it down.
  d.y = 0.0f;
  const float length = glm::length(d);
  // Straight above or below the mouth there is no direction to normalise; the zero vector avoids a
  // division by zero and means no pull.
  return length > 1e-6f ? d / length : glm::vec3(0.0f);
}

void HooverSuck::PullPickups() {
  // Read on every step, so a class gained since the last poll already counts for items in the
  // buffer.
  const int reach = static_cast<int>(ply->sizeClass);
  for (int i = 0; i < numPolledItems; ++i) {
    engine::Collider* collider = pickupsPoll[static_cast<std::size_t>(i)].Get();
    if (!collider) continue;
    engine::SceneObject& object = collider->sceneObject();
    auto* body = object.GetComponentInParent<engine::Rigidbody>();
    auto* pickup = object.GetComponentInParent<Pickup>();
    if (body && pickup && pickup->enabled() && static_cast<int>(pickup->size) <= reach) {
      // This preparation happens once per pickup, at the first pull. The body has to stop being
      // kinematic before the force below can move it.
      if (!pickup->sucked) {
        pickup->sucked = true;
        body->SetIsKinematic(false);
        PickupWatch::Of(world()).Resume(*pickup);  // it can fall from now on
        engine::SceneObject& item = pickup->sceneObject();
        // Moves the item up one level, to its parent's parent.
        if (pickup->deParentOnSuck && item.parent()) item.SetParent(item.parent()->parent(), true);
      }
      const glm::vec3 direction = HorizontalDirectionTo(object.transform().position());
      if (direction != glm::vec3(0.0f)) body->AddForce(direction * suctionForce);
      continue;
    }
    // Reached only by objects that didn't qualify as a pickup to pull.
    auto* breakable = object.GetComponentInParent<BreakablePickup>();
    if (breakable && breakable->enabled() && static_cast<int>(breakable->size) <= reach)
      breakable->SetBroken(true);
  }
}

void HooverSuck::PullPlayers(float now) {
  // The caller has already checked that the manager exists.
  GameManager& manager = *GameManager::instance;
  if (now - lastPlayerPoll > kPollSeconds) {
    lastPlayerPoll = now;
    numPlayerPoll = Poll(layers::kPlayer, playerPoll);
    numPlayerPollBodies = Poll(layers::kHoseSegment, playerPollBodies);
  }

  for (int i = 0; i < numPlayerPoll; ++i) {
    engine::Collider* collider = playerPoll[static_cast<std::size_t>(i)].Get();
    if (!collider) continue;
    auto* body = collider->sceneObject().GetComponentInParent<engine::Rigidbody>();
    auto* player = collider->sceneObject().GetComponentInParent<BasePlayer>();
    if (!body || !player || player == ply.Get() || !ply->CanEat(*player)) continue;
    // The pull is 1.2 times the drive the victim's own class and speed give it. With a moveSpeed
    // of 10 and a class speed of 3, the human steers with 30 and is pulled with 36.
    const float force = player->moveSpeed * manager.GetPlayerSpeed(player->sizeClass) * kPlayerPullFactor;
    const glm::vec3 direction = HorizontalDirectionTo(collider->sceneObject().transform().position());
    if (direction != glm::vec3(0.0f)) body->AddForce(direction * force);
  }

  // Lapsed hose pulls are cleared for all players before this step's are set. The limit of 0.5
  // seconds exceeds the poll interval, so a gap between polls doesn't end a pull.
  for (const engine::Ref<BasePlayer>& player : manager.players) {
    if (player && now - player->bodySuctionTime > kHosePullSeconds)
      player->bodySuctionForce = glm::vec3(0.0f);
  }

  for (int i = 0; i < numPlayerPollBodies; ++i) {
    engine::Collider* collider = playerPollBodies[static_cast<std::size_t>(i)].Get();
    if (!collider) continue;
    auto* ref = collider->sceneObject().GetComponent<PlayerRef>();
    BasePlayer* player = ref ? ref->ply.Get() : nullptr;
    if (!player || player == ply.Get() || !ply->CanEat(*player)) continue;
    const glm::vec3 direction = HorizontalDirectionTo(collider->sceneObject().transform().position());
    // With several segments caught, the last one decides the stored direction, while each adds its
    // own force to the body below.
    player->bodySuctionForce = direction;
    player->bodySuctionPoint = suctionPoint ? suctionPoint->transform().position() : transform().position();
    player->bodySuctionTime = now;
    if (player->body) {
      player->body->AddForce(direction * player->moveSpeed * manager.GetPlayerSpeed(player->sizeClass) *
                             kPlayerPullFactor);
    }
  }
}

// A car caught by any suction area leaves the traffic for good and lies still as a pickup; no
// size test applies here.
void HooverSuck::ConvertCars() {
  for (int i = 0; i < numCarPoll; ++i) {
    engine::Collider* collider = carPoll[static_cast<std::size_t>(i)].Get();
    if (!collider) continue;
    engine::SceneObject& object = collider->sceneObject();
    Car* car = object.GetComponent<Car>();
    if (!car) continue;
    if (auto* pickup = object.GetComponent<Pickup>()) {
      object.SetLayer(Pickup::kPickupsLayer);
      pickup->SetEnabled(true);
    }
    // Removed at once, so the next step finds no Car on this collider and skips it, even though
    // the buffer still holds it.
    world().DestroyImmediate(car);
  }
}

}  // namespace game
