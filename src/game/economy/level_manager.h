#pragma once
// LevelManager: the player's account level and experience, and two plain stored counters
// (score, coins). Each is read and written straight through the preference store. Experience
// fills a bar toward the next level; a write of `xp` raises the level by at most one, and
// reaching levels 2, 3, 5, 7 and 10 completes the level achievements. Every finished round
// gives experience, more the more of the map the player swallowed.

#include <functional>

#include "engine/core/component.h"
#include "game/match/i_game_event_receiver.h"

namespace game {

class LevelManager : public engine::Behaviour, public IGameEventReceiver {
 public:
  static inline LevelManager* instance = nullptr;
  /// Called with the new level after a level-up; the human player shows that many stars.
  static inline std::function<void(int level)> onLevelUp;

  int maxLevel = 8;        ///< scene: the level at which levelDelta reaches 1
  int lastXP = 0;          ///< the experience before the latest write of xp (the menu bar animates from it)
  int scoreThisRound = 0;  ///< cleared when a round begins

  int level() const;  ///< "level", 1 when absent
  void level(int value);
  int xp() const;  ///< "xp": experience within the current level
  /// Stores a new experience total; a total that covers the current level's need levels up once,
  /// keeping the surplus.
  void xp(int value);
  int score() const;  ///< "score"
  void score(int value);
  int coins() const;  ///< "coins"
  void coins(int value);
  /// level / maxLevel, clamped to 0..1.
  float levelDelta() const;
  /// Experience needed to complete level lvl (lvl x 10 + 20); -1 stands for the current level.
  int xp2level(int lvl) const;

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  /// Experience a finished round gives: kRoundBaseXP, kClassXP for every size class grown past
  /// the first (how far the vacuum got), and up to kRoundShareXP for the share of the map's
  /// things swallowed (rounded; nothing for it when the map counts none). A first round that
  /// reaches class 4 levels up.
  static int RoundExperience(int pickups, int totalPickups, int sizeClass);
  static constexpr int kRoundBaseXP = 12;
  static constexpr int kClassXP = 6;
  static constexpr int kRoundShareXP = 20;

  void OnLevelBegin() override { scoreThisRound = 0; }
  /// The round's end: the human player's round is added to the experience (RoundExperience).
  void OnLevelProgress() override;
  void OnLevelComplete() override {}
  void OnLevelFail() override {}
};

}  // namespace game
