/*
 * Sorts what enters the mouth's trigger into edible pickups, hoses and things to ignore. A pickup
 * goes through Swallow, which takes it out of play, starts its shrinking, then either gives the
 * human feedback or checks whether a rival may gain. Growth and points go to the owner last. The
 * owner is looked up once in Awake, and without one, or while it is dead, nothing is eaten.
 */
#include "game/players/hoover_collect.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/anim/anim_scale.h"
#include "game/economy/achievement_manager.h"
#include "game/economy/currency.h"
#include "game/game_setup.h"
#include "game/match/game_manager.h"
#include "game/players/base_player.h"
#include "game/players/player.h"
#include "game/players/player_ref.h"
#include "game/services/ventry.h"
#include "game/ui/ui_manager.h"
#include "game/world/pickup.h"

namespace game {

namespace {


constexpr const char* kPeopleAchievements[] = {"people100", "people500", "people1000", "people5000"};
constexpr const char* kCarAchievements[] = {"cars100", "cars500", "cars1000", "cars5000"};
constexpr const char* kEatAchievements[] = {"eat1000", "eat2500", "eat5000", "eat10000", "eat100000"};

template <std::size_t N>
void Advance(const char* const (&ids)[N]) {
  if (!AchievementManager::instance) return;
  // Each milestone keeps its own progress, so one eaten person advances all four people
  // achievements by 1.
  for (const char* id : ids) AchievementManager::instance->AddAchievementProgress(id, 1);
}

}  // namespace

void HooverCollect::Awake() {
  ply = sceneObject().GetComponentInParent<BasePlayer>();
}

void HooverCollect::OnTriggerEnter(engine::Collider& other) {
  if (!ply || ply->isDead()) return;

  engine::SceneObject& entering = other.sceneObject();
  auto* body = entering.GetComponentInParent<engine::Rigidbody>();
  auto* pickup = entering.GetComponentInParent<Pickup>();
  // The layer tested is that of the rigidbody's object, the same one Swallow changes. A second
  // collider of an item already swallowed therefore fails here and is not paid twice.
  if (body && pickup && body->sceneObject().layer() == Pickup::kPickupsLayer && pickup->enabled() &&
      static_cast<int>(pickup->size) <= static_cast<int>(ply->sizeClass)) {
    Swallow(body->sceneObject(), *pickup);
    return;
  }

  if (entering.layer() != layers::kHoseSegment) return;
  if (auto* ref = entering.GetComponent<PlayerRef>(); ref && ref->ply) ply->ConsumePlayer(ref->ply.Get());
}

void HooverCollect::Swallow(engine::SceneObject& item, Pickup& pickup) {
  item.SetLayer(layers::kDefault);  // nothing polls or swallows it again
  const int points = pickup.GetMoneyValue();
  item.AddComponent<AnimScale>().Animate(transform().position());
  // A pickup whose class number is 3 gives 3 growth, or 1 with forceOnePoint; the points are
  // unaffected.
  const int growth = pickup.forceOnePoint ? 1 : static_cast<int>(pickup.size);

  BasePlayer& owner = *ply;
  if (!owner.isAI) {
    ShowMarker(item.transform().position(), pickup, points);
    if (pickup.isPerson) Advance(kPeopleAchievements);
    if (pickup.isCar) Advance(kCarAchievements);
    Advance(kEatAchievements);
    if (GameManager* manager = GameManager::instance) manager->PlaySound(manager->sndPickup);
  } else if (RivalGainsNothing()) {
    return;  // the pickup is gone all the same
  }

  // SizeUp has to precede AddPoints, which draws the growth bar from the level and class that
  // SizeUp changes. A pickup that doesn't count toward size still gives points and raises the
  // pickup count.
  if (!pickup.dontCountTowardSizeUp) owner.SizeUp(growth, false);
  owner.AddPoints(points);
  ++owner.numPickups;
}

void HooverCollect::ShowMarker(const glm::vec3& at, const Pickup& pickup, int points) const {
  if (!UIManager::instance) return;
  std::string text = Currency::Format(points, 1, true);
  if (!pickup.customMessages.empty()) {
    // The messages are English: other languages see no marker at all.
    const auto index =
        static_cast<std::size_t>(world().random().Range(0, static_cast<int>(pickup.customMessages.size())));
    if (Ventry::Localisation::GetLocalisedString("COLLECT_DIALOG_SINGLE") != kEnglishCollect) return;
    text += " " + pickup.customMessages[index];
  }
  UIManager::instance->CreatePickupMarker(at, text, glm::vec4(1.0f), UIManager::kMarkerFontSize);
}

// In the first half of the round a rival far ahead of the human eats without gaining, so that
// the human can catch up.
bool HooverCollect::RivalGainsNothing() const {
  // With 70 of 120 seconds left the share is 0.58, so a rival at 350 against the human's 100 gains
  // nothing. At exactly 60 seconds, or with a lead of exactly 200, it gains as usual.
  const GameManager* manager = GameManager::instance;
  if (!manager || !Player::instance || manager->roundTimer <= 0.0f) return false;
  const float remaining = std::clamp(manager->currentRoundTimer() / manager->roundTimer, 0.0f, 1.0f);
  return remaining > 0.5f && ply->score() > Player::instance->score() + kRivalLeadLimit;
}

}  // namespace game
