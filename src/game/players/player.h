#pragma once
// Player: the human player's vacuum, reached through `instance`. It is steered by dragging on
// the screen, relative to the camera's yaw so that dragging up always moves it away from the
// viewer, and it owns the round camera: chosen from four sides at each map load, following the
// vacuum and backing away as it grows.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/players/base_player.h"

namespace game {

class Player : public BasePlayer {
 public:
  /// The human player of the loaded map, or nullptr.
  static inline Player* instance = nullptr;

  /// Camera height while the camera does not follow the player's own height.
  static constexpr float kCameraHeight = 4.0f;
  /// Pixels the joystick handle moves off its centre.
  static constexpr float kJoystickReach = 12.0f;

  float suctionAreaSize = 0.25f;                ///< how fast every vacuum's suction area grows with scale
  float cameraDistance = 20.0f;                 ///< camera distance at scale 1
  float moveSpeedBoost = 1.0f;                  ///< not read by the logic
  float cameraSettleTime = 0.0f;                ///< not read by the logic
  engine::Ref<engine::SceneObject> camera;      ///< the main camera's object
  float camDist = 0.0f;                         ///< current camera distance
  glm::vec2 clickPos{0.0f};                     ///< where the current touch began, pixels
  glm::vec3 setCameraAngle{45.0f, 0.0f, 0.0f};  ///< target camera angles: pitch 45, yaw 0/90/180/270
  bool first = true;                            ///< not read by the logic

  /// Picks the camera's side at random and places the camera behind the player.
  void CenterCamera();
  /// The world direction of a drag (dx, dy, in screen widths) for a camera yaw in degrees.
  static glm::vec3 DragDirection(float dx, float dy, float yaw);

  void Reset() override;
  void OnDeath(BasePlayer* killer) override;
  void OnRespawn() override;

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void FollowWithCamera(float dt);
  void Steer(float dt);
  void SetJoystick(const glm::vec2& position) const;
};

}  // namespace game
