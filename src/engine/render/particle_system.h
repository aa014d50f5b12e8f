#pragma once
// ParticleSystem: short-lived coloured points thrown from the object, drawn as round
// camera-facing billboards. Emit(N) throws N at once; `rate` emits continuously. The renderer
// advances every system once per frame (after LateUpdate); without a renderer (headless)
// nothing moves, and Simulate can be called directly.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/render/enabled_set.h"
#include "engine/render/material.h"

namespace engine {

/// One live particle.
struct Particle {
  glm::vec3 position{0.0f};  ///< world space
  glm::vec3 velocity{0.0f};  ///< units per second
  glm::vec4 color{1.0f};     ///< its start colour (the alpha fades out when `fadeOut`)
  float size = 0.3f;         ///< diameter in world units
  float age = 0.0f;          ///< seconds since it was emitted
  float lifetime = 1.0f;     ///< seconds it lives
};

class ParticleSystem final : public Behaviour {
 public:
  glm::vec4 startColor{1.0f};    ///< colour of new particles
  float startLifetime = 1.0f;    ///< seconds each particle lives
  float startSpeed = 5.0f;       ///< speed of new particles
  float startSize = 0.3f;        ///< diameter of new particles
  float gravityModifier = 1.0f;  ///< multiples of 9.81 units/s² pulling down
  float coneAngle = 25.0f;       ///< degrees around the object's up axis the particles fly in (180: all ways)
  float radius = 0.0f;           ///< particles start within this distance of the object
  float rate = 0.0f;             ///< particles emitted per second while enabled
  int maxParticles = 1000;       ///< emissions past this many live particles are dropped
  bool fadeOut = true;           ///< the alpha falls to 0 over each particle's life
  Material material{"Lines"};    ///< blended flat colour

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~ParticleSystem() override;

  /// Throws `count` particles now, from the object's current placement.
  void Emit(int count);
  /// Advances every particle by `seconds` (and emits by `rate`); dead ones are removed.
  void Simulate(float seconds);
  /// Removes every particle.
  void Clear() { particles_.clear(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// The colour a particle shows now (its start colour, faded by age when `fadeOut`).
  glm::vec4 DisplayColor(const Particle& particle) const;

 private:
  std::vector<Particle> particles_;
  Random random_;         // its own source, so effects never shift the game's random sequence
  float pending_ = 0.0f;  // fractional particles owed by `rate`
  EnabledSlot slot_;
};

}  // namespace engine
