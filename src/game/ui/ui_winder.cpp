/*
 * Turns pointer movement around a dial into wound turns. OnEnable resets the state and puts the
 * handle at the top; Update then measures the angle from the last accepted direction and, if it
 * passes, advances the totals, the handle, the stage, the trail, the gauge and the readout. A
 * rejected frame only stops the trail.
 */
#include "game/ui/ui_winder.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

void UIWinder::Reflect(engine::FieldVisitor& v) {
  v.Field("value", value);
  v.Field("canWind", canWind);
  v.Field("colors", colors);
  v.Field("windBase", windBase);
  v.Field("windHandle", windHandle);
  v.Field("radius", radius);
  v.Field("hudValue", hudValue);
  v.Field("psBurst", psBurst);
  v.Field("psWindHandle", psWindHandle);
  v.Field("stageAnimator", stageAnimator);
}

float UIWinder::ClockwiseDegrees(glm::vec2 d, glm::vec2 last) {
  const float cross = d.x * last.y - d.y * last.x;  // z of d x last
  // Both inputs must be unit vectors. Rounding can push their dot product just past 1, where acos
  // gives NaN, hence the clamp. From last (0, 1) to d (1, 0) the cross is 1 and the dot 0, giving
  // +90.
  const float dot = std::clamp(glm::dot(d, last), -1.0f, 1.0f);
  const float size = std::acos(dot) * 57.2957795f;
  return cross < 0.0f ? -size : size;
}

std::string UIWinder::Readout(float v) {
  // 1.25 becomes 12.5 tenths, rounds to 12 and prints "1.2"; 1.75 becomes 17.5, rounds to 18 and
  // prints "1.8".
  const double tenths =
      std::nearbyint(static_cast<double>(v) * 10.0);  // the default rounding: halves to even
  std::ostringstream out;
  out << tenths / 10.0;
  return out.str();
}

int UIWinder::ColourIndex(int stage) const {
  // -1 tells Update to use white; with three colours, stage 7 gives index 2.
  if (colors.empty()) return -1;
  return std::min(stage, static_cast<int>(colors.size()) - 1);
}

glm::vec2 UIWinder::Centre() const {
  return windBase ? windBase->screenRect().center() : glm::vec2(0.0f);
}

float UIWinder::Reach() const {
  return windBase ? windBase->screenRect().height() * radius : 0.0f;
}

void UIWinder::PlaceHandle(glm::vec2 direction) {
  if (windHandle) windHandle->SetScreenPosition(Centre() + direction * Reach());
}

void UIWinder::SetTrail(float rate) {
  trailRate_ = rate;
  if (psWindHandle) psWindHandle->rate = rate;
}

void UIWinder::Start() {
  SetTrail(0.0f);
  if (hudValue) hudValue->text.clear();
}

void UIWinder::OnEnable() {
  windRadial_ = windBase ? windBase->sceneObject().GetComponent<engine::Image>() : nullptr;
  // Must match the handle's position, since the next turn is measured from here.
  lastAngle_ = {0.0f, 1.0f};
  PlaceHandle(lastAngle_);
  if (windRadial_) windRadial_->fillAmount = 0.0f;
  if (hudValue) hudValue->text.clear();
  intValue_ = 0;
  value = 0.0f;
  realValue_ = 0.0f;
  lastValue_ = 0.0f;
  // Enabling allows winding even if the scene or other code had set this to false.
  canWind = true;
}

void UIWinder::Update() {
  const auto* input = world().GetSystem<engine::Input>();
  if (!canWind || !input || !input->GetPointer()) {
    SetTrail(0.0f);
    return;
  }
  const glm::vec2 offset = input->pointerPosition() - Centre();
  // At the centre the pointer has no direction, and normalizing a zero vector would divide by
  // zero.
  if (glm::length(offset) < 1e-3f) {
    SetTrail(0.0f);
    return;
  }
  const glm::vec2 d = glm::normalize(offset);
  const float a = ClockwiseDegrees(d, lastAngle_);
  // Written as a negation so that NaN is rejected too. lastAngle_ stays put, so winding resumes
  // once the pointer is less than 90 degrees clockwise of the handle.
  if (!(a > 0.0f && a < 90.0f)) {
    SetTrail(0.0f);
    return;
  }
  // Stages and gauge follow realValue_, readout and trail follow value; writing the public value
  // from outside does not move the stage.
  realValue_ += a / 360.0f;
  value += a / 360.0f;
  lastAngle_ = d;
  PlaceHandle(d);

  // At 7.5 turns, 7.5 / 3 = 2.5 gives stage 2 and, below, a gauge half full.
  const int stage = static_cast<int>(std::floor(realValue_ / kTurnsPerStage));
  const int k = ColourIndex(stage);
  const glm::vec4 colour = k >= 0 ? colors[static_cast<std::size_t>(k)] : glm::vec4(1.0f);
  if (intValue_ < stage) {
    if (psBurst) {
      psBurst->startColor = colour;
      psBurst->Emit(kBurstParticles);
    }
    if (stageAnimator) stageAnimator->Play("Bounce");
    intValue_ = stage;
  }
  if (psWindHandle) psWindHandle->startColor = colour;
  // A 9 degree step is 0.025 turns and gives a rate of 25; steps of 36 degrees or more reach the
  // cap of 100.
  SetTrail(std::clamp((value - lastValue_) * 1000.0f, 0.0f, 100.0f));
  lastValue_ = value;

  if (windRadial_) {
    const float turns = realValue_ / kTurnsPerStage;
    windRadial_->fillAmount = turns - std::floor(turns);
    windRadial_->color = colour;
  }
  if (hudValue) hudValue->text = Readout(value);
}

}  // namespace game
