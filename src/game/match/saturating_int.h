#pragma once
// A whole number from a settings value: the document may carry any float, and a conversion past
// the int range is undefined (on x86 it wraps to the most negative int). Truncates toward zero.

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

inline int SaturatingInt(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace game
