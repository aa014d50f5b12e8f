// BasePlayer: score, growth and the HUD's star row.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/economy/currency.h"
#include "game/match/game_manager.h"
#include "game/players/base_player.h"
#include "game/services/haptics.h"
#include "game/ui/ui_leaderboard.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

constexpr double kLeaderboardRefreshSeconds = 0.5;
constexpr double kEatHapticSeconds = 0.1;
constexpr int kSizeUpParticles = 2;

// Growth in whole percent of the class's target, rounded up; a target of 0 (a broken settings
// table) reads as full.
int GrowthPercent(int sizeLevel, int target) {
  if (target <= 0) return 100;
  // The cast comes before the division, because 1 / 3 in whole numbers would give 0. Rounding up
  // makes any started growth visible: 1 of 3 is 33.3 and reads as 34.
  return static_cast<int>(std::ceil(static_cast<double>(sizeLevel) / target * 100.0));
}

}  // namespace

// Raises the score first, so that every text below shows the new total. The leaderboard and the
// HUD's money share one timestamp and catch up at the first call after the interval; the growth
// texts and the bar are rewritten on every call.
void BasePlayer::AddPoints(int points) {
  _score += points;

  const float now = static_cast<float>(world().time().time());
  if (now - lastLeaderboardRefresh > kLeaderboardRefreshSeconds) {
    lastLeaderboardRefresh = now;
    if (UILeaderboard::instance) UILeaderboard::instance->Refresh();
    if (!isAI && UIManager::instance && UIManager::instance->hudMoney)
      UIManager::instance->hudMoney->text = Currency::Format(_score, 1, true);
  }

  // Without a manager the target is 1. A level of 3 with a target of 8 fills the bar to 0.375 and
  // prints 38%.
  const int target = GameManager::instance ? GameManager::instance->GetPlayerSizeUpAmount(sizeClass) : 1;
  const float fraction = target > 0 ? std::clamp(static_cast<float>(sizeLevel) / target, 0.0f, 1.0f) : 1.0f;
  const int percent = GrowthPercent(sizeLevel, target);
  if (hudPlayerScore) hudPlayerScore->text = fmt::format("{} pts ({}%)", _score, percent);
  if (levelBar) levelBar->SetValue(fraction);
  if (levelBarText) levelBarText->text = fmt::format("{}%", percent);
}

// Adds growth and, once the target is reached, moves up a class. With a target of 10, level 8 and
// an amount of 5, the level passes through 13, then restarts at 0 in the next class.
void BasePlayer::SizeUp(int amount, bool silent) {
  GameManager* manager = GameManager::instance;
  const int target = manager ? manager->GetPlayerSizeUpAmount(sizeClass) : 1;
  sizeLevel += amount;
  if (levelUpCircle) levelUpCircle->fillAmount = target > 0 ? static_cast<float>(sizeLevel) / target : 1.0f;

  const float now = static_cast<float>(world().time().time());
  if (sizeLevel < target) {
    // The timestamp advances even when the call is silent or the player is an AI; only the haptic
    // itself is held back.
    if (now - lastEatHaptic > kEatHapticSeconds) {
      if (!silent && !isAI) Haptics::Generate(HapticType::Selection);
      lastEatHaptic = now;
    }
    return;
  }

  // One class per call: whatever growth is left over is dropped.
  sizeLevel = 0;
  sizeClass = static_cast<Pickup::SizeClass>(static_cast<int>(sizeClass) + 1);
  if (levelUpCircle) levelUpCircle->fillAmount = 0.0f;
  if (middleAnimation) middleAnimation->Play("SizeUp");
  if (!silent && psSizeUp) psSizeUp->Emit(kSizeUpParticles);
  // The animation and particles above belong to the vacuum and play for rivals too; the rest is
  // feedback for the human alone.
  if (isAI) return;
  if (UIManager::instance && UIManager::instance->sizeUpAnimation)
    UIManager::instance->sizeUpAnimation->Play("Play");
  if (manager) manager->PlaySound(manager->sndLevelUp);
  if (!silent) Haptics::Generate(HapticType::MediumImpact);
}

// Rebuilds the row from nothing, so repeated calls don't add up; zero or less leaves it empty.
void BasePlayer::RefreshStars(int numStars) {
  ClearStars();
  for (int i = 0; i < numStars; ++i) AddStar();
}

engine::SceneObject* BasePlayer::AddStar() {
  if (!starTemplate) return nullptr;
  engine::SceneObject& star = world().Instantiate(*starTemplate, starTemplate->parent());
  // The copy is switched on explicitly, so the template itself may stay inactive.
  star.SetActive(true);
  star.transform().SetLocalScale(glm::vec3(1.0f));
  stars.emplace_back(&star);
  return &star;
}

void BasePlayer::ClearStars() {
  for (const engine::Ref<engine::SceneObject>& star : stars) {
    if (star) world().Destroy(star.Get());
  }
  // The list must be emptied too, or the next rebuild would append to references of destroyed
  // stars.
  stars.clear();
}

}  // namespace game
