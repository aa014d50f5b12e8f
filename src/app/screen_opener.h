#pragma once
// ScreenOpener: opens one of the menu's screens by name a moment after start, as a player would
// reach it, so it can be looked at or photographed (`vacuvia --open shop`). Names: "settings",
// "shop" (the
// carousel), "shop-list" (the list shop), "silhouette" (a round's silhouette progress),
// "silhouette-full" (the outline complete), "unlock" (a newly unlocked skin).

#include <string>

#include "engine/core/component.h"

namespace app {

class ScreenOpener final : public engine::Behaviour {
 public:
  static constexpr double kDelay = 1.5;  ///< real seconds after start: the menu has settled

  std::string screen;  ///< what to open

  void Update() override;

 private:
  bool done_ = false;
};

}  // namespace app
