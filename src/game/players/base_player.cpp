/*
 * Carries a player from joining the match to leaving it, and moves its hose and scale every frame.
 * Awake and Start register it with the event bus and the manager's list and look up its
 * components; OnDestroy undoes both registrations. Reset restores the state for a new round, while
 * FrameStep does the running work. The `dead` flag links this code to death and respawn: OnDeath
 * sets it, FrameStep stands still while it is set, and OnRespawn clears it.
 */
#include "game/players/base_player.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ai/color_manager.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"
#include "game/players/player_ref.h"
#include "game/players/player_skin.h"

namespace game {

namespace {
constexpr float kHoseHeight = 0.05f;  // segments 2 and 3 ride a hair above the floor
}

// The keys are matched by name. body, anim, skin and playerModel are left out because Start fills
// them from the object itself.
void BasePlayer::Reflect(engine::FieldVisitor& v) {
  v.Field("intelligence", intelligence);
  v.Field("playerState", playerState);
  v.Field("sizeClass", sizeClass);
  v.Field("altMovementPivot", altMovementPivot);
  v.Field("moveSpeed", moveSpeed);
  v.Field("maxSpeed", maxSpeed);
  v.Field("sizeScaleEffect", sizeScaleEffect);
  v.Field("expoSizeScale", expoSizeScale);
  v.Field("expoSizeScaleCurve", expoSizeScaleCurve);
  v.Field("_playerName", _playerName);
  v.Field("color", color);
  v.Field("colorSurfaces", colorSurfaces);
  v.Field("trailBone1", trailBone1);
  v.Field("trailBone2", trailBone2);
  v.Field("trailBone3", trailBone3);
  v.Field("trailBone1Distance", trailBone1Distance);
  v.Field("trailBone2Distance", trailBone2Distance);
  v.Field("trailBone3Distance", trailBone3Distance);
  v.Field("trailBoneLerpSpeed", trailBoneLerpSpeed);
  v.Field("middleAnimation", middleAnimation);
  v.Field("crown", crown);
  v.Field("hud", hud);
  v.Field("hudPlayerName", hudPlayerName);
  v.Field("hudPlayerScore", hudPlayerScore);
  v.Field("hudCrown", hudCrown);
  v.Field("starTemplate", starTemplate);
  v.Field("levelBar", levelBar);
  v.Field("levelBarText", levelBarText);
  v.Field("levelBarFill", levelBarFill);
  v.Field("flag", flag);
  v.Field("levelUpCircle", levelUpCircle);
  v.Field("psSizeUp", psSizeUp);
  v.Field("isAI", isAI);
}

// ---- creation, start-up and the round's events ------------------------------------------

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
      // Returning here keeps the rival out of the players list and leaves its hose in its own
      // subtree.
      world().Destroy(&sceneObject());
      return;
    }
    manager->players.push_back(this);
    // The index is taken once, at joining; erasing an earlier player in OnDestroy does not
    // renumber it.
    playerLane = static_cast<int>(manager->players.size()) - 1;
  }

  engine::SceneObject& self = sceneObject();
  if (engine::SceneObject* head = self.Find("Model/Head"))
    _headCollider = head->GetComponent<engine::Collider>();
  body = self.GetComponent<engine::Rigidbody>();
  anim = self.GetComponent<engine::Animator>();
  skin = self.GetComponent<PlayerSkin>();
  playerState = State::MENU;
  if (starTemplate) starTemplate->SetActive(false);
  // The model is the player's own object, so scaling it scales its whole subtree. The detached
  // hose is outside that subtree, which is why FrameStep handles segment scale separately.
  playerModel = &self;

  // The hose trails freely: its segments leave the player's subtree.
  for (const engine::Ref<engine::SceneObject>& segment : {trailBone1, trailBone2, trailBone3}) {
    if (segment) segment->SetParent(self.parent(), true);
  }
  LayOutHose(transform().position());

  if (trailBone1) {
    PlayerRef* ref = trailBone1->GetComponent<PlayerRef>();
    if (!ref) ref = &trailBone1->AddComponent<PlayerRef>();
    // Leads from the first hose segment back to its player; a PlayerRef already on the segment is
    // reused.
    ref->ply = this;
  }
  // Rivals carry no hose.
  if (isAI) {
    for (const engine::Ref<engine::SceneObject>& segment : {trailBone1, trailBone2, trailBone3}) {
      if (segment) segment->SetActive(false);
    }
  }
}

void BasePlayer::OnEnable() {
  // body is empty until Start has run, so an earlier enable skips this.
  if (body) body->SetVelocity(glm::vec3(0.0f));
}

void BasePlayer::OnDestroy() {
  EventManager::StopReceiveEvents(*this);
  if (GameManager* manager = GameManager::instance) {
    const auto found = std::find(manager->players.begin(), manager->players.end(), this);
    // The player may be absent from the list, as a rival removed in Start is, and erasing end()
    // would be undefined.
    if (found != manager->players.end()) manager->players.erase(found);
  }
}

void BasePlayer::OnLevelBegin() {
  _score = 0.0;
  if (body) body->SetIsKinematic(false);
  if (hud) hud->SetActive(true);
}

void BasePlayer::OnLevelProgress() {
  // The base OnRespawn leaves playerState alone, so a revived player stays in GAMEOVER. A respawn
  // still scheduled from the earlier death then finds `dead` cleared and does nothing.
  playerState = State::GAMEOVER;
  OnRespawn();  // a player dead at time-up comes back at once
}

// ---- properties -------------------------------------------------------------------------

void BasePlayer::playerName(const std::string& name) {
  _playerName = name;
  if (hudPlayerName) hudPlayerName->text = name;
}

glm::vec4 BasePlayer::lightColor() const {
  // Each channel, alpha included, moves a quarter of the way to 1: 0.4 becomes 0.4 * 0.75 + 0.25 =
  // 0.55.
  return glm::mix(color, glm::vec4(1.0f), 0.25f);
}

engine::Collider* BasePlayer::headCollider() const {
  return _headCollider.Get();
}

// ---- reset and the hose layout -----------------------------------------------------------

void BasePlayer::Reset() {
  playerState = State::MENU;
  falling = false;
  dead = false;

  // A fall switches gravity on and releases the height lock, so both have to be put back before
  // the new round.
  LockToGround();
  if (body) body->SetVelocity(glm::vec3(0.0f));

  numPickups = 0;
  _score = 0.0;

  if (levelUpCircle) levelUpCircle->color = color;
  if (hudPlayerName) hudPlayerName->color = color;
  if (levelBarFill) levelBarFill->color = color;
  if (hudPlayerScore) hudPlayerScore->text = "0 pts";
  if (hudPlayerName) hudPlayerName->text = _playerName;
  if (levelBar) levelBar->SetValue(0.0f);
  if (levelBarText) levelBarText->text = "0%";
  if (levelUpCircle) levelUpCircle->fillAmount = 0.0f;
  if (flag) {
    flag->sceneObject().SetActive(isAI);
    if (ColorManager::instance) flag->sprite = ColorManager::instance->uniqueRandomFlag();
  }

  sizeClass = Pickup::SizeClass::TINY;
  sizeLevel = 0;
  if (playerModel) {
    // Reads sizeClass, so it has to come after the return to TINY. The scale is set at once here,
    // whereas FrameStep eases towards the manager's size for the class.
    const float scale = sizeScaleEffect * static_cast<float>(sizeClass) + 1.0f;
    playerModel->transform().SetLocalScale(glm::vec3(scale));
  }

  const glm::vec3 direction = RandomDirection();
  // quatLookAt points local -z along its argument, so the negated direction turns +z towards
  // `direction`.
  transform().SetRotation(glm::quatLookAt(-direction, glm::vec3(0.0f, 1.0f, 0.0f)));

  // Has to follow the turn above, because LayOutHose reads the forward vector to find where
  // "behind" is.
  LayOutHose(HeadPosition());
  const glm::vec3 forward = transform().forward();
  if (trailBone1) {
    engine::Transform& t = trailBone1->transform();
    // LayOutHose keeps the height of its starting point, and the head may sit above the floor, so
    // the height is set separately.
    t.SetPosition(glm::vec3(t.position().x, 0.0f, t.position().z));
    t.SetRotation(glm::quatLookAt(forward, glm::vec3(0.0f, 1.0f, 0.0f)));  // faces the rear
  }
  for (const engine::Ref<engine::SceneObject>& segment : {trailBone2, trailBone3}) {
    if (!segment) continue;
    engine::Transform& t = segment->transform();
    t.SetPosition(glm::vec3(t.position().x, kHoseHeight, t.position().z));
    t.SetRotation(glm::quatLookAt(-forward, glm::vec3(0.0f, 1.0f, 0.0f)));  // faces forward
  }
}

void BasePlayer::LayOutHose(const glm::vec3& from) {
  const glm::vec3 forward = transform().forward();
  glm::vec3 at = from;
  const float lengths[] = {trailBone1Distance, trailBone2Distance, trailBone3Distance};
  const engine::Ref<engine::SceneObject>* segments[] = {&trailBone1, &trailBone2, &trailBone3};
  for (int i = 0; i < 3; ++i) {
    // The point advances even when a segment is missing, so the others keep their places. With
    // lengths 1, 1 and 0.5 the segments land 1, 2 and 2.5 units behind `from`.
    at -= forward * lengths[i];
    if (*segments[i]) (*segments[i])->transform().SetPosition(at);
  }
}

glm::vec3 BasePlayer::HeadPosition() const {
  // A model without a "Model/Head" child falls back to the player's own position.
  if (engine::SceneObject* head = sceneObject().Find("Model/Head")) return head->transform().position();
  return transform().position();
}

void BasePlayer::LockToGround() {
  if (!body) return;
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation |
                       engine::RigidbodyConstraints::FreezePositionY);
  body->SetUseGravity(false);
}

// ---- the frame step ----------------------------------------------------------------------

void BasePlayer::Update() {
  // A derived player that overrides Update has to call FrameStep itself to keep the fall check,
  // hose and scaling.
  FrameStep();
}

void BasePlayer::FrameStep() {
  // OnDeath starts a shrink on this object; easing the scale below would work against it.
  if (dead) return;
  if (transform().position().y < kFallOutHeight) {
    // Passing itself as killer makes the player sink below its own position instead of shrinking
    // into a rival.
    OnDeath(this);
    ScheduleRespawn();
    return;
  }

  const float dt = static_cast<float>(world().time().deltaTime());
  // The fraction of the gap closed this frame: 0.02 s at rate 10 gives 0.2. The clamp stops a long
  // frame from overshooting the target.
  const float follow = std::clamp(dt * trailBoneLerpSpeed, 0.0f, 1.0f);
  const glm::vec3 position = transform().position();
  if (trailBone1) {
    FollowSegment(*trailBone1, position, trailBone1Distance, follow, 0.0f);
    // The pull is added after the follow step, so it acts on the segment's new position. At 0.02 s
    // a frame adds 0.2 of the force vector. The force is not cleared here, so it acts again next
    // frame unless it is zeroed elsewhere.
    if (bodySuctionForce != glm::vec3(0.0f)) {
      engine::Transform& t = trailBone1->transform();
      bodySuctionPoint.y = t.position().y;
      const float pull = std::clamp(dt * 10.0f, 0.0f, 1.0f);
      const glm::vec3 moved = glm::mix(t.position(), t.position() + bodySuctionForce, pull);
      t.SetPosition(glm::vec3(moved.x, 0.0f, moved.z));
    }
  }
  // Segments are handled from the body outwards, so each follows its leader's position from this
  // same frame.
  if (trailBone2 && trailBone1)
    FollowSegment(*trailBone2, trailBone1->transform().position(), trailBone2Distance, follow, kHoseHeight);
  if (trailBone3 && trailBone2)
    FollowSegment(*trailBone3, trailBone2->transform().position(), trailBone3Distance, follow, kHoseHeight);

  if (!playerModel) return;
  const float grow = std::clamp(dt * 5.0f, 0.0f, 1.0f);
  engine::Transform& model = playerModel->transform();
  // The size comes from the manager's lookup for the class; without a manager the model eases to
  // scale 1.
  const float target = GameManager::instance ? GameManager::instance->GetPlayerSize(sizeClass) : 1.0f;
  model.SetLocalScale(glm::mix(model.localScale(), glm::vec3(target), grow));
  if (trailBone1) {
    engine::Transform& t = trailBone1->transform();
    // Segment 1 eases towards the model's scale and so lags behind it, while segment 3 below
    // copies it directly.
    t.SetLocalScale(glm::mix(t.localScale(), model.localScale(), grow));
  }
  if (trailBone3) trailBone3->transform().SetLocalScale(model.localScale());
}

// A segment keeps its rest length (times the model's scale) behind its leader, turning to look
// away from it; it only moves while it is farther than its rest length at scale 1.
void BasePlayer::FollowSegment(engine::SceneObject& segment, const glm::vec3& leader, float restLength,
                               float fraction, float height) {
  engine::Transform& t = segment.transform();
  glm::vec3 d = t.position() - leader;
  d.y = 0.0f;
  const float length = glm::length(d);
  if (length > restLength) {
    const glm::vec3 direction = d / length;
    const float scale = playerModel ? playerModel->transform().localScale().x : 1.0f;
    // With rest length 1, scale 1.4 and a distance of 3, the target lies 1.4 from the leader; a
    // fraction of 0.2 brings the segment to 2.68.
    const glm::vec3 target = leader + direction * restLength * scale;
    t.SetPosition(glm::mix(t.position(), target, fraction));
    const glm::quat look = glm::quatLookAt(-direction, glm::vec3(0.0f, 1.0f, 0.0f));
    t.SetRotation(glm::slerp(t.rotation(), look, fraction));
  }
  const glm::vec3 p = t.position();
  // Applied even when the segment did not move, since the target takes its height from the leader.
  t.SetPosition(glm::vec3(p.x, height, p.z));
}

}  // namespace game
