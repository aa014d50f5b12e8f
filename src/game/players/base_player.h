#pragma once
// BasePlayer: what every vacuum of a map shares, human and AI: its state, size class, score and
// growth towards the next class, its floating HUD (name, score, level bar, flag, stars), its hose
// of three trailing segments, eating and being eaten, falling, death and respawn. It registers
// with the game manager and the event bus and reacts to the round's events.
//
// Score and growth are separate counters: the score is the money value of what was swallowed;
// growth (sizeLevel) counts size classes of swallowed things until the class's target is reached
// and the player grows one class.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/match/i_game_event_receiver.h"
#include "game/world/pickup.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
class Image;
class Rigidbody;
class Slider;
class Text;
}  // namespace engine

namespace game {

class PlayerSkin;

class BasePlayer : public engine::Behaviour, public IGameEventReceiver {
 public:
  enum class State : std::int32_t { MENU = 0, PLAYING = 1, GAMEOVER = 2 };

  /// Real seconds between a death and the respawn.
  static constexpr float kRespawnDelay = 5.0f;
  /// A player below this height has fallen out of the map.
  static constexpr float kFallOutHeight = -1.0f;

  float intelligence = 1.0f;        ///< AI skill in 0..1
  State playerState = State::MENU;  ///< movement and suction act only in PLAYING
  int playerLane = 0;               ///< index in the game manager's players at registration
  Pickup::SizeClass sizeClass = Pickup::SizeClass::TINY;        ///< grows without bound; the lookups clamp
  float altMovementPivot = 0.8f;                                ///< tuning value the logic does not read
  float moveSpeed = 400.0f;                                     ///< force scale of movement
  float maxSpeed = 4.2f;                                        ///< tuning value the logic does not read
  float sizeScaleEffect = 0.4f;                                 ///< scale per class when the model is reset
  float expoSizeScale = 2.5f;                                   ///< tuning value the logic does not read
  float expoSizeScaleCurve = 1.0f;                              ///< tuning value the logic does not read
  glm::vec4 color{1.0f};                                        ///< the player's colour, from its skin
  std::vector<engine::Ref<engine::SceneObject>> colorSurfaces;  ///< not read by the logic
  engine::Ref<engine::SceneObject> trailBone1, trailBone2, trailBone3;  ///< hose segments, body outwards
  float trailBone1Distance = 1.0f;                      ///< rest length of segment 1 at scale 1
  float trailBone2Distance = 1.0f;                      ///< rest length of segment 2 at scale 1
  float trailBone3Distance = 0.5f;                      ///< rest length of segment 3 at scale 1
  float trailBoneLerpSpeed = 10.0f;                     ///< follow rate of the segments, per second
  engine::Ref<engine::Animator> middleAnimation;        ///< model animation, state "SizeUp"
  engine::Ref<engine::SceneObject> crown;               ///< crown of the current skin (set by the skin)
  engine::Ref<engine::SceneObject> hud;                 ///< the floating per-player HUD
  engine::Ref<engine::Text> hudPlayerName;              ///< HUD name line
  engine::Ref<engine::Text> hudPlayerScore;             ///< HUD score line
  engine::Ref<engine::SceneObject> hudCrown;            ///< not read by the logic
  engine::Ref<engine::SceneObject> starTemplate;        ///< one star of the HUD's star row
  std::vector<engine::Ref<engine::SceneObject>> stars;  ///< stars shown now
  engine::Ref<engine::Slider> levelBar;                 ///< growth towards the next class, 0..1
  engine::Ref<engine::Text> levelBarText;               ///< growth in percent
  engine::Ref<engine::Image> levelBarFill;              ///< fill of the level bar, tinted with color
  engine::Ref<engine::Image> flag;                      ///< country flag, shown for AI players only
  engine::Ref<engine::Image> levelUpCircle;             ///< growth ring (radial fill)
  engine::Ref<engine::ParticleSystem> psSizeUp;         ///< burst on growing a class
  engine::Ref<engine::SceneObject> playerModel;         ///< the object scaled with the class (own object)
  bool isAI = false;                                    ///< AI players set it before their start-up
  int numPickups = 0;                                   ///< things swallowed this round
  engine::Ref<engine::Rigidbody> body;                  ///< the player's physics body
  engine::Ref<engine::Animator> anim;                   ///< state "Bounce" on eating
  glm::vec3 bodySuctionForce{0.0f};                     ///< pull on the hose end by a rival's nozzle
  glm::vec3 bodySuctionPoint{0.0f};                     ///< that nozzle's position
  float bodySuctionTime = 0.0f;                         ///< game time the pull was last applied
  engine::Ref<PlayerSkin> skin;                         ///< skin component
  float startMoveDistance = 0.0f;                       ///< not read by the logic
  float moveDistance = 0.0f;                            ///< not read by the logic
  float lastPlayerEat = 0.0f;                           ///< game time of the last player eaten
  int playerEatMultiplier = 1;                          ///< chain multiplier of eating players
  bool falling = false;                                 ///< fell into a hole
  bool dead = false;                                    ///< see isDead()
  float lastLeaderboardRefresh = 0.0f;                  ///< game time of the last score-display refresh
  float nextFX = 0.0f;                                  ///< earliest game time of the next eat effect
  int sizeLevel = 0;                                    ///< growth gathered in the current class
  float nextSizeUp = 0.0f;                              ///< not read by the logic
  float lastEatHaptic = 0.0f;                           ///< game time of the last growth tick

  // Properties.
  bool isDead() const { return dead; }
  const std::string& playerName() const { return _playerName; }
  /// Sets the name and the HUD's name line.
  void playerName(const std::string& name);
  /// The colour blended 25 % towards white.
  glm::vec4 lightColor() const;
  /// The money value of what the player swallowed this round.
  double score() const { return _score; }
  void score(double value) { _score = value; }
  engine::Collider* headCollider() const;

  // Score and growth.
  /// Adds to the score and refreshes the displays.
  void AddPoints(int points);
  /// Adds growth; reaching the class's target grows one class and drops any surplus.
  void SizeUp(int amount, bool silent);
  /// The HUD's star row: removes every star, then adds `numStars`.
  void RefreshStars(int numStars);
  /// Adds one star (a copy of the template) and returns it.
  engine::SceneObject* AddStar();
  void ClearStars();

  // Eating, death and respawn.
  /// Whether this player may eat `ply` now.
  bool CanEat(const BasePlayer& ply) const;
  /// Eats `ply` when allowed: points and growth with the chain multiplier, a marker, its death
  /// and its respawn later. True when it was eaten.
  bool ConsumePlayer(BasePlayer* ply);
  /// Dies: shrinks away into the killer (or 3 units down when it fell); the hose goes with it.
  virtual void OnDeath(BasePlayer* killer);
  /// Comes back at the best spawn point, keeping score and class; nothing unless dead.
  virtual void OnRespawn();
  /// One of +x, -x, +z, -z, each with chance 1/4.
  glm::vec3 RandomDirection() const;
  /// A bounce and a haptic tick, at most every 0.1 game seconds.
  void EatEffect(const glm::vec3& hitNormal);

  /// Puts the player back to the start of a round.
  virtual void Reset();

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override {}
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void OnLevelBegin() override;
  void OnLevelProgress() override;
  void OnLevelComplete() override {}
  void OnLevelFail() override {}

 protected:
  /// The frame step shared by every player: fall-out check, hose, scale.
  void FrameStep();
  /// Lays the hose out straight behind `from`, each segment its rest length behind the last.
  void LayOutHose(const glm::vec3& from);
  /// Locks rotation and height, gravity off: the player slides on the ground plane.
  void LockToGround();
  /// Schedules OnRespawn after kRespawnDelay real seconds.
  void ScheduleRespawn();

  std::string _playerName = "Player";
  double _score = 0.0;
  engine::Ref<engine::Collider> _headCollider;

 private:
  void FollowSegment(engine::SceneObject& segment, const glm::vec3& leader, float restLength, float fraction,
                     float height);
  glm::vec3 HeadPosition() const;
};

}  // namespace game
