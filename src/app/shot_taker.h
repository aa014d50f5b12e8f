#pragma once
// ShotTaker: writes the pictures that ScreenShots has due, from the window's back buffer once
// the frame (the UI included) is drawn. Added last, so it runs after every drawing system.

#include "engine/core/world.h"

namespace engine {
class Renderer;
}

namespace app {

class ShotTaker final : public engine::WorldSystem {
 public:
  ShotTaker(engine::World& world, engine::Renderer* renderer) : world_(world), renderer_(renderer) {}
  void Render() override;

 private:
  engine::World& world_;
  engine::Renderer* renderer_;  // nullptr when headless: nothing is written
  bool warned_ = false;
};

}  // namespace app
