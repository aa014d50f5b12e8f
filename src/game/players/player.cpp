/*
 * Adds to BasePlayer what only the human has: steering by dragging, a following camera, the level
 * stars and the grey screen after death. Each physics step runs the shared movement, then the
 * camera, then the steering, and all of it pauses while falling. Camera and steering both read
 * setCameraAngle, which keeps a drag relative to what the screen shows. The static instance is set
 * in Awake and read by the nozzle's components, so they must cope with its absence after
 * OnDestroy.
 */
#include "game/players/player.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/level_manager.h"
#include "game/economy/skin_manager.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"
#include "game/players/player_skin.h"
#include "game/services/ventry.h"
#include "game/ui/comfort_settings.h"
#include "game/ui/ui_manager.h"
#include "game/world/greyscale.h"

namespace game {

namespace {

constexpr float kCameraRate = 5.0f;     // how fast the camera closes on its target, per second
constexpr float kZoomRate = 1.0f;       // how fast the camera distance eases, per second
constexpr float kZoomPerScale = 0.75f;  // camera distance gained per unit of scale above 1
constexpr float kTurnRate = 10.0f;      // how fast the vacuum turns to the drag, per second
constexpr int kRespawnCountdown = 5;

}  // namespace

void Player::Reflect(engine::FieldVisitor& v) {
  BasePlayer::Reflect(v);
  v.Field("suctionAreaSize", suctionAreaSize);
  v.Field("cameraDistance", cameraDistance);
  v.Field("moveSpeedBoost", moveSpeedBoost);
  v.Field("cameraSettleTime", cameraSettleTime);
  v.Field("setCameraAngle", setCameraAngle);
}

void Player::Awake() {
  instance = this;
  EventManager::ReceiveEvents(*this);
}

void Player::OnDestroy() {
  // Only the current instance clears these; if another Player has taken over, its pointer and
  // level callback survive.
  if (instance == this) {
    instance = nullptr;
    LevelManager::onLevelUp = nullptr;
  }
  BasePlayer::OnDestroy();
}

void Player::Start() {
  BasePlayer::Start();
  if (engine::Camera* main = engine::Camera::main(world())) camera = &main->sceneObject();
  // Starts at the base distance, so that the zoom eases from there.
  camDist = cameraDistance;
  // The HUD's stars show the player's level as it rises.
  LevelManager::onLevelUp = [](int level) {
    // The callback captures nothing and looks up the instance when called, so it can't reach a
    // destroyed player.
    if (instance) instance->RefreshStars(level);
  };
}

void Player::Update() {
  // A touch that begins in a frame without a physics step must still set the drag's origin.
  if (auto* input = world().GetSystem<engine::Input>(); input && input->GetPointerDown())
    clickPos = input->pointerPressPosition();
  FrameStep();
}

void Player::CenterCamera() {
  static constexpr float kYaws[] = {0.0f, 90.0f, 180.0f, 270.0f};
  // The yaw must be exactly one of these four values, because DragDirection compares them for
  // equality.
  setCameraAngle = glm::vec3(45.0f, kYaws[world().random().Range(0, 4)], 0.0f);
  if (!camera) return;
  engine::Transform& cam = camera->transform();
  // The rotation is set before the position, which is computed from the new forward direction.
  // Unlike FollowWithCamera this jumps there without easing.
  cam.SetEulerAngles(setCameraAngle);
  const glm::vec3 p = transform().position();
  cam.SetPosition(glm::vec3(p.x, kCameraHeight, p.z) - cam.forward() * camDist);
}

void Player::FixedUpdate() {
  if (falling) return;
  BasePlayer::FixedUpdate();
  const float dt = static_cast<float>(world().time().deltaTime());
  FollowWithCamera(dt);
  Steer(dt);
}

void Player::FollowWithCamera(float dt) {
  if (!camera) return;
  engine::Transform& cam = camera->transform();
  if (playerState == State::GAMEOVER) return;  // the camera stays where the round ended

  const float scale = transform().localScale().x;
  const float zoom = GameManager::orvaneSettings().gameplaySettings.gameCameraZoomModifier;
  // At scale 1 this is the plain cameraDistance; at scale 2 with a zoom modifier of 1 it is 1.75
  // times that.
  const float wanted = cameraDistance * ((scale - 1.0f) * kZoomPerScale * zoom + 1.0f);
  const bool bouncy = GameManager::instance && GameManager::instance->useBouncyCamera;
  // The camera that does not bounce (reduced motion) also eases its zoom more gently.
  const float zoomRate = bouncy ? kZoomRate : kZoomRate * ComfortSettings::kReducedZoomRate;
  camDist = glm::mix(camDist, wanted, std::clamp(dt * zoomRate, 0.0f, 1.0f));

  const glm::vec3 p = transform().position();
  // The fixed height keeps the vacuum's vertical movement out of the view when the camera doesn't
  // bounce.
  const glm::vec3 anchor = bouncy ? p : glm::vec3(p.x, kCameraHeight, p.z);
  const glm::quat targetRotation = engine::QuatFromEuler(setCameraAngle);
  // Uses the camera's present direction, not the target one, so the vacuum stays near the middle
  // of the view while the camera is still turning.
  const glm::vec3 targetPosition = anchor - cam.forward() * camDist;

  // The clamp lets a long step land on the target at most, never beyond it.
  const float fraction = std::clamp(kCameraRate * dt, 0.0f, 1.0f);
  cam.SetPositionAndRotation(glm::mix(cam.position(), targetPosition, fraction),
                             glm::slerp(cam.rotation(), targetRotation, fraction));
}

// Turns a screen drag into a ground direction by the camera's yaw. At yaw 90 an upward drag (0, 1)
// becomes (1, 0, 0). Yaws other than 90, 180 and 270 count as 0. The result has length 1, so a
// longer drag doesn't push harder, or is zero without a drag.
glm::vec3 Player::DragDirection(float dx, float dy, float yaw) {
  glm::vec3 direction;
  if (yaw == 180.0f) {
    direction = {-dx, 0.0f, -dy};
  } else if (yaw == 90.0f) {
    direction = {dy, 0.0f, -dx};
  } else if (yaw == 270.0f) {
    direction = {-dy, 0.0f, dx};
  } else {
    direction = {dx, 0.0f, dy};
  }
  const float length = glm::length(direction);
  return length > 0.0f ? direction / length : glm::vec3(0.0f);
}

void Player::Steer(float dt) {
  auto* input = world().GetSystem<engine::Input>();
  if (!input) return;
  if (input->GetPointerDown()) clickPos = input->pointerPressPosition();
  if (!input->GetPointer()) {
    SetJoystick(glm::vec2(0.0f));
    return;
  }
  if (playerState != State::PLAYING) return;  // the joystick keeps its last position

  // At least 1, so a screen without size can't cause a division by zero.
  const float width = static_cast<float>(std::max(engine::Screen::width(), 1));
  const glm::vec2 drag = (input->pointerPosition() - clickPos) / width;
  const glm::vec3 direction = DragDirection(drag.x, drag.y, setCameraAngle.y);
  if (body && GameManager::instance)
    body->AddForce(direction * moveSpeed * GameManager::instance->GetPlayerSpeed(sizeClass));

  const glm::vec3 forward =
      glm::mix(transform().forward(), direction, std::clamp(dt * kTurnRate, 0.0f, 1.0f));
  // Opposite directions can cancel out in the mix, leaving nothing to normalise; the old rotation
  // then stays. quatLookAt points the -Z axis along its argument, so the negation makes +Z face
  // the drag.
  if (glm::length(forward) > 1e-4f)
    transform().SetRotation(glm::quatLookAt(-glm::normalize(forward), glm::vec3(0.0f, 1.0f, 0.0f)));

  const float dragLength = glm::length(drag);
  // The handle sits at full reach for any drag, showing its direction but not its length.
  SetJoystick(dragLength > 0.0f ? drag / dragLength * kJoystickReach : glm::vec2(0.0f));
}

void Player::SetJoystick(const glm::vec2& position) const {
  if (UIManager::instance && UIManager::instance->joystickHandle)
    UIManager::instance->joystickHandle->anchoredPosition = position;
}

// Name, colour and skin are in place before the shared reset runs, and the stars are rebuilt after
// it. Without a level manager one star is shown.
void Player::Reset() {
  playerName(Ventry::Localisation::GetLocalisedString("IN_GAME_PLAYER_NAME"));
  const HooverCharacter* active = SkinManager::instance ? SkinManager::instance->activeSkin() : nullptr;
  if (active) color = active->color;
  if (!skin) skin = sceneObject().GetComponent<PlayerSkin>();
  if (skin && active) skin->SetSkin(active->name, false);
  BasePlayer::Reset();
  RefreshStars(LevelManager::instance ? LevelManager::instance->level() : 1);
}

void Player::OnDeath(BasePlayer* killer) {
  BasePlayer::OnDeath(killer);
  // The check prevents a second Greyscale from piling up, since OnRespawn removes just one.
  if (camera && !camera->GetComponent<Greyscale>()) camera->AddComponent<Greyscale>();
  if (UIManager::instance) UIManager::instance->ShowCountdown(kRespawnCountdown, nullptr, "Respawning");
}

void Player::OnRespawn() {
  BasePlayer::OnRespawn();
  if (camera) {
    if (auto* grey = camera->GetComponent<Greyscale>()) world().DestroyImmediate(grey);
  }
}

}  // namespace game
