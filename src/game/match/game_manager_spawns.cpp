// GameManager: spawn selection, proximity queries and pickup values.

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/match/game_manager.h"
#include "game/match/saturating_int.h"
#include "game/match/spawn_point.h"
#include "game/players/base_player.h"
#include "game/world/house.h"
#include "game/world/pickup.h"

namespace game {

namespace {

// Answers where a player should appear, who or what is near a position, whether an object is in
// view, and what a pickup is worth. The spawn queries work on one list, the house's or the
// manager's own, and skip references that have died. FindBestSpawn builds on the player proximity
// query and falls back to a random point, so it returns nullptr only when no live point exists.
// Distances are compared squared throughout.
constexpr int kDistantSpawnClass = static_cast<int>(Pickup::SizeClass::MASSIVE);

// Leaves out the square root, which doesn't change the order: an offset of 3 and 4 gives 25
// instead of 5. The result must not be mixed with plain distances.
float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

// Nearest first; among equal distances the element later in `items` comes first: a stable sort
// by descending distance, reversed as a whole.
template <class T>
std::vector<T*> ByDistance(std::vector<T*> items, const glm::vec3& pos, const T* ignoring) {
  // With A and B at equal distance and C nearer, the sort gives A, B, C and the reversal C, B, A.
  // A plain ascending stable sort would give C, A, B and so change who wins a tie.
  std::stable_sort(items.begin(), items.end(), [&pos](const T* a, const T* b) {
    return SquaredDistance(a->transform().position(), pos) > SquaredDistance(b->transform().position(), pos);
  });
  std::reverse(items.begin(), items.end());
  if (ignoring) {
    if (auto found = std::find(items.begin(), items.end(), ignoring); found != items.end())
      items.erase(found);
  }
  return items;
}

}  // namespace

// Returns the list itself, so what OnLoadComplete inserts lands in the house's own `spawns`. The
// reference must not be kept beyond the house's life.
std::vector<engine::Ref<SpawnPoint>>& GameManager::activeLevelPlayerSpawns() {
  return House::instance ? House::instance->spawns : noSpawns_;
}

const std::vector<engine::Ref<SpawnPoint>>& GameManager::activeLevelPlayerSpawns() const {
  return House::instance ? House::instance->spawns : noSpawns_;
}

std::vector<BasePlayer*> GameManager::PlayersByDistance(const glm::vec3& pos,
                                                        const BasePlayer* ignoring) const {
  std::vector<BasePlayer*> source;
  source.reserve(players.size());
  for (const engine::Ref<BasePlayer>& player : players) {
    if (player) source.push_back(player.Get());
  }
  return ByDistance(std::move(source), pos, ignoring);
}

BasePlayer* GameManager::FindNearestPlayer(const glm::vec3& pos, const BasePlayer* ignoring) const {
  // Sorts the whole roster to take its front, which keeps the tie rule: of two equally near
  // players, the one registered later is returned.
  const std::vector<BasePlayer*> nearest = PlayersByDistance(pos, ignoring);
  return nearest.empty() ? nullptr : nearest.front();
}

std::vector<SpawnPoint*> GameManager::SpawnsByDistance(const glm::vec3& pos,
                                                       const SpawnPoint* ignoring) const {
  std::vector<SpawnPoint*> source;
  source.reserve(activeLevelPlayerSpawns().size());
  for (const engine::Ref<SpawnPoint>& spawn : activeLevelPlayerSpawns()) {
    if (spawn) source.push_back(spawn.Get());
  }
  return ByDistance(std::move(source), pos, ignoring);
}

SpawnPoint* GameManager::randomSpawn() const {
  // Dead references are filtered out before the draw, so they can't skew the odds or be returned.
  std::vector<SpawnPoint*> live;
  for (const engine::Ref<SpawnPoint>& spawn : activeLevelPlayerSpawns()) {
    if (spawn) live.push_back(spawn.Get());
  }
  if (live.empty()) return nullptr;
  return live[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(live.size())))];
}

SpawnPoint* GameManager::FindBestSpawn(const BasePlayer& forPly, bool randomStartSpawn) const {
  if (randomStartSpawn) {
    std::vector<SpawnPoint*> starts;
    for (const engine::Ref<SpawnPoint>& spawn : activeLevelPlayerSpawns()) {
      if (spawn && !spawn->distant) starts.push_back(spawn.Get());
    }
    if (starts.empty()) return randomSpawn();
    return starts[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(starts.size())))];
  }

  SpawnPoint* best = nullptr;
  // Starting at 0 with a strict comparison rules out a point another player stands exactly on, and
  // keeps the earlier of two equal points.
  float bestDistance = 0.0f;
  const bool bigEnoughOutside = static_cast<int>(forPly.sizeClass) >= kDistantSpawnClass;
  for (const engine::Ref<SpawnPoint>& spawn : activeLevelPlayerSpawns()) {
    if (!spawn) continue;
    const glm::vec3 at = spawn->transform().position();
    // The player being placed is ignored, or its own old position would count against points near
    // it. Inactive and dead players still count.
    const BasePlayer* nearest = FindNearestPlayer(at, &forPly);
    // With no other player every point scores 0, none beats the start value, and the choice
    // becomes random.
    const float d = nearest ? SquaredDistance(nearest->transform().position(), at) : 0.0f;
    // Once the walls are down, a player below the required class has no eligible point and gets a
    // random one. Among eligible points whose nearest players are at squared distances 9 and 25,
    // the second wins.
    const bool eligible = houseWallsBroken ? spawn->distant && bigEnoughOutside : !spawn->distant;
    if (d > bestDistance && eligible) {
      best = spawn.Get();
      bestDistance = d;
    }
  }
  return best ? best : randomSpawn();
}

bool GameManager::IsOnScreen(const engine::SceneObject& target) const {
  const engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::main(world());
  if (!camera) return false;
  const glm::vec3 viewport = camera->WorldToViewportPoint(target.transform().position());
  // Depth is tested because a point behind the camera can still project into the 0 to 1 range.
  // Only the object's position counts, so a large object whose origin lies just outside the view
  // is reported as off screen.
  return viewport.z > 0.0f && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f &&
         viewport.y <= 1.0f;
}

int GameManager::GetPickupValue(const Pickup& p) {
  const GameplayCostSettings& costs = orvaneSettings().gameplaySettings.costSettings;
  const OrvaneMinMaxSetting* range = nullptr;
  if (p.isCar) {
    range = &costs.pickupValueCars;
  } else if (p.isPerson) {
    range = &costs.pickupValuePeople;
  } else {
    const OrvaneMinMaxSetting* byClass[] = {
        &costs.pickupValueTiny,          &costs.pickupValueSmall,          &costs.pickupValueMedium,
        &costs.pickupValueLarge,         &costs.pickupValueHuge,           &costs.pickupValueMassive,
        &costs.pickupValueSmallBuilding, &costs.pickupValueMediumBuilding, &costs.pickupValueSkyscraper};
    // Classes count from 1, so class 3 picks entry 2, the medium range. The table's order must
    // follow the size classes; class 0 gives -1 and is worth nothing.
    const int index = static_cast<int>(p.size) - 1;
    if (index >= 0 && index < static_cast<int>(std::size(byClass))) range = byClass[index];
  }
  if (!range) return 0;
  // Accepts a range entered the wrong way round: 10 to 4 is drawn as 4 to 10.
  const float lo = std::min(range->min, range->max);
  const float hi = std::max(range->min, range->max);
  return SaturatingInt(p.world().random().Range(lo, hi));
}

}  // namespace game
