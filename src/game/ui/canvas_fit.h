#pragma once
// CanvasFit: keeps a dialog's whole reference layout on screen, whatever the window's shape. On a
// screen narrower than the layout (a tall phone) the canvas fits its width, on a wider one (a
// landscape window) its height, so a card laid out for 1080x1920 is never cut off; on the
// reference shape itself both agree.

#include "engine/core/component.h"

namespace game {

class CanvasFit final : public engine::Behaviour {
 public:
  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
};

}  // namespace game
