#pragma once
// IListExtensions::CustomShuffle: an in-place forward Fisher-Yates shuffle of any list with
// random access, drawing from the world's random source (seedable, so runs repeat).

#include <cstddef>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/world.h"

namespace game {

struct IListExtensions {
  /// For i from 0 to n - 2, swaps element i with one drawn uniformly from i to n - 1.
  template <class List>
  static void CustomShuffle(List& ts, engine::Random& random) {
    const std::size_t n = ts.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const auto j = static_cast<std::size_t>(random.Range(static_cast<int>(i), static_cast<int>(n)));
      using std::swap;
      swap(ts[i], ts[j]);
    }
  }

  /// The same with the current world's random source (a fixed-seed one when there is no world).
  template <class List>
  static void CustomShuffle(List& ts) {
    engine::World* world = engine::World::Current();
    CustomShuffle(ts, world ? world->random() : FallbackRandom());
  }

 private:
  static engine::Random& FallbackRandom() {
    static engine::Random random;
    return random;
  }
};

}  // namespace game
