#pragma once
// HooverCollect: the mouth of a vacuum's nozzle, a small trigger volume. A pickup of the owner's
// class or smaller that enters it is swallowed: it shrinks into the mouth and gives its money
// value as points and its class as growth. A rival's hose that enters it is a kill.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class BasePlayer;
class Pickup;

class HooverCollect : public engine::Behaviour {
 public:
  /// Marker texts are shown in English only when a pickup carries its own messages.
  static constexpr const char* kEnglishCollect = "Collect";
  /// A rival leading by more than this in the first half of the round gains nothing.
  static constexpr double kRivalLeadLimit = 200.0;

  engine::Ref<BasePlayer> ply;  ///< the owner, the nearest player among the parents

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Swallow(engine::SceneObject& item, Pickup& pickup);
  void ShowMarker(const glm::vec3& at, const Pickup& pickup, int points) const;
  bool RivalGainsNothing() const;
};

}  // namespace game
