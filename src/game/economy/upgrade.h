#pragma once
// Upgrade: one upgrade track (battery, speed, offline earnings): its level and its effect. For
// now the tuning, the level and the effect; prices, purchases, saving and the button are the
// upgrades issue's to add.

#include <string>

#include "engine/core/reflect.h"

namespace game {

struct Upgrade {
  bool perMapUpgrade = false;       ///< the level is stored per map
  std::string id;                   ///< "Battery", "Speed" or "Money"
  float baseAffect = 0.0f;          ///< effect at level 0 (settings "baseAffect")
  float affectMultiplier = 100.0f;  ///< effect per level (settings "affect")
  int maxLevel = -1;                ///< highest level; 0 or less: no limit (settings "maxLevel")
  int level = 0;                    ///< current level, from the preference store

  /// The effect gained by the levels: `affectMultiplier` x `level`.
  float GetAffect() const { return affectMultiplier * static_cast<float>(level); }

  void Reflect(engine::FieldVisitor& v) {
    v.Field("perMapUpgrade", perMapUpgrade);
    v.Field("id", id);
  }
};

}  // namespace game
