#pragma once
// The one seedable source of random numbers, with the ranges the game uses: floats include
// both ends, integers exclude the upper end.

#include <cstdint>
#include <glm/vec3.hpp>
#include <random>
#include <utility>
#include <vector>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { Seed(seed); }

  void Seed(std::uint64_t seed);  ///< restarts the sequence
  std::uint64_t seed() const { return seed_; }

  float Value();                      ///< in [0, 1], both ends included
  float Range(float min, float max);  ///< in [min, max], both ends included
  int Range(int min, int max);        ///< in [min, max); min when max <= min
  glm::vec3 InsideUnitSphere();       ///< a point in the ball of radius 1
  glm::vec3 OnUnitSphere();           ///< a point on the sphere of radius 1
  bool Chance(float probability);     ///< true with this probability (0..1)

  /// Puts the elements in a uniformly random order.
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      const int j = Range(0, static_cast<int>(i));
      std::swap(items[i - 1], items[static_cast<std::size_t>(j)]);
    }
  }

 private:
  std::mt19937_64 engine_;
  std::uint64_t seed_ = 0;
};

}  // namespace engine
