/*
 * Swaps an intact wall for loose pieces, once. Start shows the wall whole and settles the class
 * needed to break it. SetBroken(true) hides the model, removes the collider and this component,
 * and schedules ReleasePieces, which pushes the pieces and later ends their extra gravity. The
 * delayed steps share a copied list and never touch the component, which may be gone by then.
 */
#include "game/world/breakable_pickup.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/match/c_invoker.h"
#include "game/match/game_manager.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {
constexpr int kMessageFontSize = 84;
constexpr int kPushRange = 10;  // pushes are whole numbers from -10 to 9
}  // namespace

void BreakablePickup::Reflect(engine::FieldVisitor& v) {
  v.Field("size", size);
  v.Field("pieceSize", pieceSize);
  v.Field("messageOnBreak", messageOnBreak);
  v.Field("triggerCityAppear", triggerCityAppear);
  v.Field("fullWall", fullWall);
  v.Field("brokenWall", brokenWall);
  v.Field("broken", broken);
  v.Action("TestBreak", [this] { TestBreak(); });
}

void BreakablePickup::Start() {
  // Overrides any authored `broken` value and hides pieces left active in the scene.
  SetBroken(false);
  // MASSIVE acts as a marker here and is replaced: a map value of 3 gives class 3, while 0 or no
  // active map falls back to the settings.
  if (size == Pickup::SizeClass::MASSIVE) {
    // Five vacuums sharing one house eat it bare sooner than one: a map where rivals play may
    // open its house at a lower class than the settings give.
    const GameMap* map = GameManager::instance ? GameManager::instance->activeMap() : nullptr;
    const int wallClass = map && map->houseWallClass > 0
                              ? map->houseWallClass
                              : GameManager::orvaneSettings().gameplaySettings.wallSizeClassModifier;
    size = static_cast<Pickup::SizeClass>(wallClass);
  }
}

void BreakablePickup::SetBroken(bool isBroken) {
  // Only resets the flag and visibility; it does not bring back a collider or component removed by
  // a break.
  if (!isBroken) {
    broken = false;
    if (fullWall) fullWall->SetActive(true);
    for (const engine::Ref<engine::SceneObject>& piece : brokenWall) {
      if (piece) piece->SetActive(false);
    }
    return;
  }
  if (broken) return;  // the component is on its way out; one break only
  broken = true;
  engine::log::Debug("Breakable '{}' broke", name());
  if (!messageOnBreak.empty() && UIManager::instance) {
    UIManager::instance->CreatePickupMarker(transform().position(), messageOnBreak, glm::vec4(1.0f),
                                            kMessageFontSize);
  }
  if (fullWall) fullWall->SetActive(false);
  engine::World& w = world();
  if (auto* collider = sceneObject().GetComponent<engine::Collider>()) w.Destroy(collider);
  // The lines below still read members, so they rely on Destroy leaving this object usable until
  // the call returns.
  w.Destroy(this);

  // The pieces outlive this component: the delayed calls hold their own list.
  auto pieces = std::make_shared<std::vector<engine::Ref<engine::SceneObject>>>(brokenWall);
  CInvoker::InvokeDelayed([pieces] { ReleasePieces(pieces); }, 0.0f);

  GameManager* manager = GameManager::instance;
  // The flag lives on the manager, so only the first such wall to break reveals the city; it is
  // set even when there is no city object.
  if (triggerCityAppear && manager && !manager->houseWallsBroken) {
    manager->houseWallsBroken = true;
    if (engine::SceneObject* city = manager->city()) city->SetActive(true);
  }
}

void BreakablePickup::ReleasePieces(
    const std::shared_ptr<std::vector<engine::Ref<engine::SceneObject>>>& pieces) {
  // Pieces can vanish between the break and this step, so each reference is tested.
  for (const engine::Ref<engine::SceneObject>& piece : *pieces) {
    if (!piece) continue;
    piece->SetActive(true);
    engine::Random& random = piece->world().random();
    // The two axes are drawn separately and the vertical part is 0, so a piece may get (-10, 9) or
    // no push at all.
    const int x = random.Range(-kPushRange, kPushRange);
    const int z = random.Range(-kPushRange, kPushRange);
    if (auto* body = piece->GetComponent<engine::Rigidbody>())
      body->AddForce(glm::vec3(static_cast<float>(x), 0.0f, static_cast<float>(z)));
    if (auto* pickup = piece->GetComponent<Pickup>()) {
      pickup->sucked = true;
      pickup->extraGravity = kExtraGravity;
    }
  }
  // Capturing the shared pointer keeps the list alive for the 1.5 seconds. Each piece and its
  // Pickup are looked up again, as some may be gone by then.
  CInvoker::InvokeDelayed(
      [pieces] {
        for (const engine::Ref<engine::SceneObject>& piece : *pieces) {
          if (!piece) continue;
          if (auto* pickup = piece->GetComponent<Pickup>()) pickup->extraGravity = 0.0f;
        }
      },
      kExtraGravitySeconds);
}

}  // namespace game
