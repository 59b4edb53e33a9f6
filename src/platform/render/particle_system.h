#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/material.h"
#include "platform/render/render_registry.h"
#include "platform/scene/component.h"

namespace zv {

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  glm::vec4 color{1.0f};
};

// Sparks, coin glitter and dust: emitted in a cone along the object's forward, moved by
// gravity, drawn as camera-facing quads. Seeded, so a replay shows the same particles.
// Stepped by the renderer's animation pass with scaled time.
class ParticleSystem final : public Component {
 public:
  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other) = default;
  ~ParticleSystem() override;

  float duration = 1.0f;
  bool loop = true;
  bool playOnAwake = true;
  int burstCount = 0;           // emitted at the start of every cycle
  float emissionRate = 10.0f;   // per second while emitting
  float startLifetime = 1.0f;
  float startLifetimeRandom = 0.0f;  // +- seconds
  float startSpeed = 5.0f;
  float startSpeedRandom = 0.0f;
  float startSize = 0.5f;
  float startSizeRandom = 0.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour at the end of a particle's life
  float endSizeFactor = 1.0f;
  float gravityModifier = 0.0f;  // x 9.81 downwards
  float coneAngle = 25.0f;       // degrees around forward
  float shapeRadius = 0.0f;      // emission from a sphere of this radius
  bool worldSpace = true;        // particles stay behind when the emitter moves
  int maxParticles = 500;
  uint32_t seed = 1;
  std::shared_ptr<Material> material;

  void Play();
  // Stops emitting; live particles fade out unless cleared.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // Playing: emitting or particles still alive.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

  void Simulate(float dt);
  bool isActive() const;

  void OnAttached() override;
  void OnDetached() override;
  void OnActivationChanged() override;
  RegistrySlot& registrySlot() { return slot_; }

 private:
  float Random01();
  float Spread(float range) { return range == 0.0f ? 0.0f : (Random01() * 2.0f - 1.0f) * range; }

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool autoPlayPending_ = true;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  uint64_t rng_ = 1;
  RegistrySlot slot_;
};

}  // namespace zv
