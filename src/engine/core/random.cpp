/*
 * Draws every number from one seeded engine, so results depend on the order of calls as well as on
 * the seed.
 */
#include "engine/core/random.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
  constexpr std::uint64_t kSteps = (1u << 24) - 1;
  // The shift keeps the top 24 of 64 bits; the largest result, 16777215, divides to exactly 1.
  return static_cast<float>(static_cast<double>(engine_() >> 40) / static_cast<double>(kSteps));
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first because the difference can exceed an int: the full int range gives 4294967295.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  std::uniform_int_distribution<std::uint64_t> pick(0, span - 1);
  return static_cast<int>(min + static_cast<std::int64_t>(pick(engine_)));
}

glm::vec3 Random::InsideUnitSphere() {
  while (true) {
    const glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    // Redrawing points outside the ball keeps the density even, which scaling them inwards would
    // not.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec3 Random::OnUnitSphere() {
  while (true) {
    const glm::vec3 p = InsideUnitSphere();
    const float length = glm::length(p);
    // Rejects points too near the centre, where dividing by the length would be inexact or
    // undefined.
    if (length > 1e-4f) return p / length;
  }
}

bool Random::Chance(float probability) {
  return Value() < probability;
}

}  // namespace engine
