#pragma once
// FloatingMarker: a score text over the world that rises, fades out and removes itself. It counts
// real time, so markers leave on time while the game is paused.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Graphic;
}

namespace game {

class FloatingMarker : public engine::Behaviour {
 public:
  float lifetime = 1.0f;  ///< real seconds from appearing to gone
  float rise = 160.0f;    ///< canvas units it climbs over its life
  float fadeFrom = 0.5f;  ///< share of its life after which it starts fading

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  std::vector<engine::Ref<engine::Graphic>> graphics_;  // faded together
  double born_ = 0.0;
  float baseY_ = 0.0f;
};

}  // namespace game
