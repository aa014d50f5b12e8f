// BasePlayer: who may eat whom, eating a player, falling, death and respawn.

#include <vector>

#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/anim/anim_scale.h"
#include "game/game_setup.h"
#include "game/match/c_invoker.h"
#include "game/match/game_manager.h"
#include "game/match/spawn_point.h"
#include "game/players/base_player.h"
#include "game/services/haptics.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

constexpr float kChainSeconds = 3.0f;  // eating again within this keeps the chain going
constexpr int kPointsPerPlayer = 10;   // times the chain multiplier
constexpr float kEatFxSeconds = 0.1f;  // shortest gap between two eat effects
constexpr float kSinkDepth = 3.0f;     // a player that fell shrinks away this far below itself

}  // namespace

bool BasePlayer::CanEat(const BasePlayer& ply) const {
  if (&ply == this || dead || ply.dead) return false;
  const int e = static_cast<int>(sizeClass);
  const int v = static_cast<int>(ply.sizeClass);
  const bool strict = GameManager::instance && GameManager::instance->onlyEatPlayersSmaller;
  // The human is hard to eat: a rival must be two classes bigger either way.
  if (strict) return ply.isAI ? e > v : e > v + 1;
  return ply.isAI ? e >= v : e >= v + 2;
}

bool BasePlayer::ConsumePlayer(BasePlayer* ply) {
  if (!ply || !CanEat(*ply)) return false;
  const float now = static_cast<float>(world().time().time());
  const bool chain = now - lastPlayerEat < kChainSeconds;
  playerEatMultiplier = chain ? playerEatMultiplier + 1 : 1;

  const int reward = playerEatMultiplier * kPointsPerPlayer;
  AddPoints(reward);
  SizeUp(reward, false);
  if (UIManager::instance) {
    UIManager::instance->CreatePickupMarker(
        transform().position(), fmt::format("+{}{}", reward, chain ? " Multi Suck!" : " Sucked Up!"),
        glm::vec4(1.0f), UIManager::kMarkerFontSize);
  }
  lastPlayerEat = now;

  ply->OnDeath(this);
  ply->ScheduleRespawn();
  return true;
}

void BasePlayer::OnDeath(BasePlayer* killer) {
  dead = true;
  const glm::vec3 into = killer && killer != this
                             ? killer->transform().position()
                             : transform().position() - glm::vec3(0.0f, kSinkDepth, 0.0f);
  sceneObject().AddComponent<AnimScale>().AnimateNoDestroy(into);
  for (const engine::Ref<engine::SceneObject>& segment : {trailBone2, trailBone3}) {
    if (segment) segment->SetParent(&sceneObject(), true);
  }
}

void BasePlayer::OnRespawn() {
  if (!dead) return;
  dead = false;
  // A shrink still under way (death just before the round ended) must not finish the job.
  std::vector<AnimScale*> shrinking;
  sceneObject().GetComponents(shrinking);
  for (AnimScale* tween : shrinking) world().DestroyImmediate(tween);

  engine::Transform& t = transform();
  if (GameManager* manager = GameManager::instance) {
    if (SpawnPoint* spawn = manager->FindBestSpawn(*this, false))
      t.SetPosition(spawn->transform().position());
  }
  t.SetPosition(glm::vec3(t.position().x, 0.0f, t.position().z));
  t.SetRotation(glm::quatLookAt(-RandomDirection(), glm::vec3(0.0f, 1.0f, 0.0f)));

  if (playerModel) {
    const float scale = sizeScaleEffect * static_cast<float>(sizeClass) + 1.0f;
    playerModel->transform().SetLocalScale(glm::vec3(scale));
  }
  for (const engine::Ref<engine::SceneObject>& segment : {trailBone2, trailBone3}) {
    if (segment) segment->SetParent(sceneObject().parent(), true);
  }
  LayOutHose(HeadPosition());

  falling = false;
  LockToGround();
}

glm::vec3 BasePlayer::RandomDirection() const {
  static constexpr glm::vec3 kDirections[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  return kDirections[world().random().Range(0, 4)];
}

void BasePlayer::EatEffect(const glm::vec3& /*hitNormal*/) {
  const float now = static_cast<float>(world().time().time());
  if (now < nextFX) return;
  nextFX = now + kEatFxSeconds;
  if (anim) anim->Play("Bounce");
  if (!isAI && playerState == State::PLAYING) Haptics::Generate(HapticType::MediumImpact);
}

// A hole or the map's edge: the player drops out of the ground plane and dies below it.
void BasePlayer::OnTriggerEnter(engine::Collider& other) {
  if (other.sceneObject().layer() != layers::kFall) return;
  if (body) {
    body->SetUseGravity(true);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  }
  falling = true;
}

void BasePlayer::ScheduleRespawn() {
  engine::Ref<BasePlayer> self(this);
  CInvoker::InvokeDelayed(
      [self] {
        if (self) self->OnRespawn();
      },
      kRespawnDelay);
}

}  // namespace game
