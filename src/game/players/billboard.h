#pragma once
// Billboard: turns its object to the main camera's direction each frame, so that floating
// names and bars always face the viewer.

#include "engine/core/component.h"

namespace game {

class Billboard : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace game
