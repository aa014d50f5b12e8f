/*
 * Throws particles from an object's placement, moves them under gravity and works out the colour
 * they show. Emit appends to particles_; Simulate ages, moves and removes them, then calls Emit
 * for what `rate` owes. DisplayColor is computed on request and leaves the particle as it was.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
// Hands out consecutive seeds (0x5eed, 0x5eee...), so systems differ from each other, yet waking
// them in the same order gives the same seeds in every run.
std::uint64_t NextSeed() {
  static std::uint64_t seed = 0x5eed;
  return seed++;
}
}  // namespace

void ParticleSystem::Reflect(FieldVisitor& v) {
  v.Field("startColor", startColor);
  v.Field("startLifetime", startLifetime);
  v.Field("startSpeed", startSpeed);
  v.Field("startSize", startSize);
  v.Field("gravityModifier", gravityModifier);
  v.Field("coneAngle", coneAngle);
  v.Field("radius", radius);
  v.Field("rate", rate);
  v.Field("maxParticles", maxParticles);
  v.Field("fadeOut", fadeOut);
  v.Field("material", material);
}

void ParticleSystem::Awake() {
  random_.Seed(NextSeed());
}
void ParticleSystem::OnEnable() {
  EnabledSet<ParticleSystem>::Of().Add(this, slot_);
}
void ParticleSystem::OnDisable() {
  EnabledSet<ParticleSystem>::Of().Remove(slot_);
}
ParticleSystem::~ParticleSystem() {
  EnabledSet<ParticleSystem>::Of().Remove(slot_);
}

void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  const glm::vec3 up = t.up();
  const glm::vec3 right = t.right();
  const glm::vec3 forward = t.forward();
  // 25 degrees gives 0.906, so cosTheta below runs from 1 (straight up) to 0.906; 180 gives -1,
  // the whole sphere.
  const float cosLimit = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
  const int room = std::max(0, maxParticles - particleCount());
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    // A direction uniform over the spherical cap within coneAngle of the up axis.
    const float cosTheta = 1.0f - random_.Value() * (1.0f - cosLimit);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.Value() * glm::two_pi<float>();
    const glm::vec3 direction = up * cosTheta + (right * std::cos(phi) + forward * std::sin(phi)) * sinTheta;
    Particle p;
    p.position = origin + (radius > 0.0f ? random_.InsideUnitSphere() * radius : glm::vec3(0.0f));
    p.velocity = direction * startSpeed;
    p.color = startColor;
    p.size = startSize;
    // The floor keeps DisplayColor from dividing by zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  const glm::vec3 pull{0.0f, -kGravity * gravityModifier * seconds, 0.0f};
  for (Particle& p : particles_) {
    p.age += seconds;
    // Velocity changes before position, so this step's pull already counts in the move.
    p.velocity += pull;
    p.position += p.velocity * seconds;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  // Emitting last lets new particles start at age 0 and fill the room the dead ones left.
  if (rate > 0.0f && isActiveAndEnabled()) {
    // At rate 10 and 0.25 s, 2.5 are owed: 2 go out, 0.5 waits, and the next step sends 3.
    pending_ += rate * seconds;
    const int due = static_cast<int>(pending_);
    pending_ -= static_cast<float>(due);
    Emit(due);
  }
}

glm::vec4 ParticleSystem::DisplayColor(const Particle& particle) const {
  glm::vec4 color = particle.color * material.color();
  if (fadeOut) color.a *= std::clamp(1.0f - particle.age / particle.lifetime, 0.0f, 1.0f);
  return color;
}

}  // namespace engine
