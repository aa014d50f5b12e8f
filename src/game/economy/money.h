#pragma once
// Money: the player's one balance, a double kept as text under "money.new" in the preference
// store and read through at every access (nothing caches it). Every purchase, reward and offline
// payout goes through it; each change is announced on `onMoneyChanged` unless asked not to.
//
// A stored text that is not a finite number reads as 0 (one log line per such text) and stays
// in the store untouched until the player earns or spends.

#include <string>
#include <string_view>

#include "game/services/ventry_event.h"

namespace engine {
class Preferences;
}

namespace game {

class Money {
 public:
  Money() = delete;

  /// The integer key of the wallet before "money.new" (migrated and deleted).
  static constexpr const char* kLegacyKey = "money";

  /// Raised after every change made without `noEvent`.
  static inline VentryEvent onMoneyChanged;

  /// The balance: the legacy integer "money" is taken over (and deleted) first.
  static double amount();
  /// Stores amount() + amt (negative to spend); callers test CanAfford before spending.
  static void Add(double amt, bool noEvent = false);
  /// Stores amt as the balance.
  static void Set(double amt, bool noEvent = false);
  /// True when amt is at most the balance.
  static bool CanAfford(double amt);

  // The same on an explicit store; the forms above use the current world's.
  static double amount(engine::Preferences& prefs);
  static void Add(engine::Preferences& prefs, double amt, bool noEvent = false);
  static void Set(engine::Preferences& prefs, double amt, bool noEvent = false);

  /// The text a balance is stored as: general format, up to 15 significant digits.
  static std::string ToStoredText(double value);
  /// Parses a stored balance; false for text that is not one whole finite number.
  static bool ParseStoredText(std::string_view text, double& value);
};

}  // namespace game
