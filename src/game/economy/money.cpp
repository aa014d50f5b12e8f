/*
 * Keeps the money balance as decimal text in the preference store and parses it afresh on each
 * read. The overloads that take a store do the work; the others find the current world's store and
 * forward to them, and without a world they read 0 or write nothing. Add and Set both end in
 * Store, which writes the text and then raises onMoneyChanged unless noEvent is set.
 */
#include "game/economy/money.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"

namespace game {

namespace {

constexpr const char* kBalanceKey = "money.new";

// The bad text last reported, so that a balance read every frame logs it once.
std::string& ReportedBadText() {
  static std::string text;
  return text;
}

engine::Preferences* CurrentPrefs() {
  engine::World* world = engine::World::Current();
  return world ? &engine::PlayerPrefs(*world) : nullptr;
}

void Store(engine::Preferences& prefs, double value, bool noEvent) {
  prefs.SetString(kBalanceKey, Money::ToStoredText(value));
  // Forgetting the reported text lets the same bad text be logged again if it turns up after a
  // valid write.
  ReportedBadText().clear();
  // Raised after the write, so a listener that calls amount() gets the new balance.
  if (!noEvent) Money::onMoneyChanged.Invoke();
}

}  // namespace

std::string Money::ToStoredText(double value) {
  std::array<char, 64> buffer{};
  // At most 15 significant digits survive: 1234567890123456 is stored as 1.23456789012346e+15,
  // which ParseStoredText reads back.
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
  return std::string(buffer.data(), result.ptr);
}

bool Money::ParseStoredText(std::string_view text, double& value) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // from_chars accepts a leading minus but not a plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double parsed = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole text must be a number, so "12abc" fails, and so do the infinities and NaN that
  // from_chars would accept. On failure value keeps what it had.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(parsed))
    return false;
  value = parsed;
  return true;
}

double Money::amount(engine::Preferences& prefs) {
  // Moves a balance from the legacy key on the first read. A positive one replaces the text under
  // the current key, so the legacy key must then go, or each read would undo later changes.
  if (prefs.HasKey(Money::kLegacyKey)) {
    const int legacy = prefs.GetInt(Money::kLegacyKey, 0);
    if (legacy > 0) prefs.SetString(kBalanceKey, std::to_string(legacy));
    prefs.DeleteKey(Money::kLegacyKey);
  }
  const std::string text = prefs.GetString(kBalanceKey, "0");
  double value = 0.0;
  if (ParseStoredText(text, value)) {
    ReportedBadText().clear();
    return value;
  }
  if (ReportedBadText() != text) {
    ReportedBadText() = text;
    engine::log::Warn(
        "The stored balance \"{}\" is not a number; it counts as 0 until money is earned or spent", text);
  }
  return 0.0;
}

void Money::Add(engine::Preferences& prefs, double amt, bool noEvent) {
  // Reading through amount first applies the legacy move and counts unreadable text as 0, which
  // this write then replaces. A negative amt lowers the balance.
  Store(prefs, amount(prefs) + amt, noEvent);
}

void Money::Set(engine::Preferences& prefs, double amt, bool noEvent) {
  Store(prefs, amt, noEvent);
}

double Money::amount() {
  engine::Preferences* prefs = CurrentPrefs();
  return prefs ? amount(*prefs) : 0.0;
}

void Money::Add(double amt, bool noEvent) {
  if (engine::Preferences* prefs = CurrentPrefs()) Add(*prefs, amt, noEvent);
}

void Money::Set(double amt, bool noEvent) {
  if (engine::Preferences* prefs = CurrentPrefs()) Set(*prefs, amt, noEvent);
}

bool Money::CanAfford(double amt) {
  // A price equal to the balance is affordable; without a world the balance is 0.
  return amt <= amount();
}

}  // namespace game
