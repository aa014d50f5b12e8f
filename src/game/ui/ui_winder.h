#pragma once
// UIWinder: a wind-up control. The player drags a handle around a dial's centre the way a
// clock's hands turn; every accepted bit of the turn adds to `value` (one full turn = 1.0). A
// radial gauge fills over every three turns and restarts, each three turns are a stage with its
// own colour (the last colour past the end of `colors`), a new stage bursts, and a readout shows
// the turns to one decimal. A move against a clock's hands, or a jump of 90 degrees or more in
// one frame, winds nothing and leaves the handle where it is. Enabling the control resets it.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class Canvas;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIWinder final : public engine::Behaviour {
 public:
  static constexpr float kTurnsPerStage = 3.0f;
  static constexpr int kBurstParticles = 50;

  float value = 0.0f;                             ///< turns wound since the control was enabled
  bool canWind = true;                            ///< winding is allowed
  std::vector<glm::vec4> colors;                  ///< scene: the colour of each stage
  engine::Ref<engine::RectTransform> windBase;    ///< scene: the dial; its centre is the pivot of the turn
  engine::Ref<engine::RectTransform> windHandle;  ///< scene: the handle
  float radius = 0.8f;                 ///< handle distance from the centre, a fraction of the dial's height
  engine::Ref<engine::Text> hudValue;  ///< scene: the readout
  engine::Ref<engine::ParticleSystem> psBurst;       ///< scene, optional: the burst at each new stage
  engine::Ref<engine::ParticleSystem> psWindHandle;  ///< scene, optional: the trail at the handle
  engine::Ref<engine::Animator> stageAnimator;       ///< scene, optional: plays "Bounce" at each new stage

  float realValue() const { return realValue_; }
  int intValue() const { return intValue_; }      ///< the last stage reached
  float trailRate() const { return trailRate_; }  ///< the trail's emission, particles per second
  /// The signed angle in degrees from `d` to `last` (screen x right, y up): positive when the
  /// turn from `last` to `d` goes the way a clock's hands do.
  static float ClockwiseDegrees(glm::vec2 d, glm::vec2 last);
  /// The readout for a value: tenths, halves to the even neighbour ("1.3", "0", "12").
  static std::string Readout(float value);
  /// The stage colour index for a stage: the stage, at most the last colour.
  int ColourIndex(int stage) const;

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  glm::vec2 Centre() const;
  float Reach() const;  // the handle's distance from the centre, pixels
  void PlaceHandle(glm::vec2 direction);
  void SetTrail(float rate);

  float realValue_ = 0.0f;
  int intValue_ = 0;
  float lastValue_ = 0.0f;
  glm::vec2 lastAngle_{0.0f, 1.0f};
  float trailRate_ = 0.0f;
  engine::Ref<engine::Image> windRadial_;  // the gauge, the image on the dial
};

}  // namespace game
