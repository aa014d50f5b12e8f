#pragma once
// BreakablePickup: a wall or building that a big enough vacuum breaks open. Its intact model
// (`fullWall`) hides loose pieces (`brokenWall`), each a rigid body with a Pickup; breaking
// hides the model, removes the root's collider and this component, and at the scheduler's next
// step drops the pieces into the world with a small horizontal push.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/world/pickup.h"

namespace game {

class BreakablePickup : public engine::Behaviour {
 public:
  /// Seconds of real time the fresh pieces keep their extra gravity.
  static constexpr float kExtraGravitySeconds = 1.5f;
  /// The extra gravity of fresh pieces.
  static constexpr float kExtraGravity = 10.0f;

  Pickup::SizeClass size = static_cast<Pickup::SizeClass>(0);  ///< class a vacuum needs to break it
  Pickup::SizeClass pieceSize = Pickup::SizeClass::TINY;       ///< class given to every loose piece
  std::string messageOnBreak;                                  ///< shown where it breaks; empty: none
  bool triggerCityAppear = false;                              ///< breaking it reveals the city
  engine::Ref<engine::SceneObject> fullWall;                   ///< the intact model
  std::vector<engine::Ref<engine::SceneObject>> brokenWall;    ///< the loose pieces
  bool broken = false;                                         ///< whether it has been broken

  /// Breaks the object (true) or shows it intact (false).
  virtual void SetBroken(bool isBroken);
  /// SetBroken(true): the authoring command "Test Break (use in play mode!)".
  void TestBreak() { SetBroken(true); }

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;

 private:
  // Runs at the scheduler's next step: activates and pushes the pieces.
  static void ReleasePieces(const std::shared_ptr<std::vector<engine::Ref<engine::SceneObject>>>& pieces);
};

}  // namespace game
