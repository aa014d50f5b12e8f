#pragma once
// PlayerSkin: shows one skin on a vacuum model. For now it records which skin it was asked to
// show; building the head, trailing model, hose and wire is the skins issue's to add.

#include <string>

#include "engine/core/component.h"

namespace game {

class PlayerSkin : public engine::Behaviour {
 public:
  /// Shows the named skin; `forceInit` runs the one-time set-up first when it has not run.
  void SetSkin(const std::string& skinName, bool forceInit);

  /// The skin last asked for ("" before any).
  const std::string& shownSkin() const { return shownSkin_; }

 private:
  std::string shownSkin_;
};

}  // namespace game
