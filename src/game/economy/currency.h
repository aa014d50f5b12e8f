#pragma once
// Currency: short texts for large numbers (money, scores, prices) with magnitude suffixes:
// 1250 is "$1.2k", 35000000 is "$35M". Separators are the invariant (English) ones.

#include <array>
#include <string>
#include <string_view>

namespace game {

class Currency {
 public:
  Currency() = delete;

  /// The suffix at index n stands for 10 to the power 3 x (n + 1).
  static constexpr std::array<std::string_view, 20> suffixes = {"k",   "M",   "B",   "T",   "Qd",  "Qi", "Sx",
                                                                "Sp",  "Oc",  "No",  "Dc",  "Ud",  "Dd", "Td",
                                                                "Qud", "Qid", "Sxd", "Spd", "Ocd", "Nod"};

  /// The display text: from 1,000 on, the value scaled to its largest suffix with
  /// `decimalPlaces` decimals (halves to even), the suffix appended; below it "$" and the value
  /// rounded to a whole number with group separators.
  static std::string Format(double value, double decimalPlaces, bool withSymbol);
  /// The suffix Format would choose, or "" below 1,000.
  static std::string GetSuffix(double value);
  /// The factor a suffix stands for; 1 for a string that is no suffix.
  static double GetSuffixMultiplier(std::string_view suffix);
  /// A whole number with group separators and no decimals, halves away from zero ("n0").
  static std::string FormatWhole(double value);
  /// A number in the general format: up to 15 significant digits, no trailing zeros.
  static std::string FormatGeneral(double value);
};

}  // namespace game
