#pragma once
// UpgradeButton: what an upgrade track asks of the menu button that shows it. The upgrade
// panel's button derives from it; a track without a button skips these calls.

#include "engine/core/component.h"

namespace game {

struct Upgrade;

class UpgradeButton : public engine::Behaviour {
 public:
  /// Takes the track to show; called by the track's Init.
  virtual void Init(Upgrade& /*upgrade*/) {}
  /// Shows the track's level and price again.
  virtual void Refresh() {}
  /// Offers the next level for a rewarded video (shown only when a video can be shown).
  virtual void OfferRV() {}
  /// Withdraws a rewarded-video offer.
  virtual void CancelOfferRV() {}
  /// Colours the button as available.
  virtual void ColorAvailable() {}
};

}  // namespace game
