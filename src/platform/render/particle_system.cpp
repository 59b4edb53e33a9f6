#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"

namespace zv {

ParticleSystem::~ParticleSystem() { RenderRegistry<ParticleSystem>::Remove(slot_); }

bool ParticleSystem::isActive() const {
  const GameObject* go = gameObject();
  return go && go->activeInHierarchy() && !go->isTemplate();
}

float ParticleSystem::Random01() {
  // SplitMix64: small, fast and identical on every platform.
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Play() {
  autoPlayPending_ = false;
  if (emitting_) return;
  rng_ = seed;
  playing_ = emitting_ = true;
  time_ = 0.0f;
  emitDebt_ = 0.0f;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  autoPlayPending_ = false;
  emitting_ = false;
  if (clear) particles_.clear();
  playing_ = !particles_.empty();
}

void ParticleSystem::Emit(int count) {
  const Transform* t = transform();
  const glm::mat4 toWorld = t ? t->localToWorldMatrix() : glm::mat4(1.0f);
  constexpr float kPi = 3.14159265358979f;
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // Direction in a cone around local +z, start point in a sphere.
    const float spread = glm::radians(coneAngle) * std::sqrt(Random01());
    const float around = Random01() * 2.0f * kPi;
    const glm::vec3 dirLocal(std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around),
                             std::cos(spread));
    glm::vec3 offset(Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f);
    offset *= shapeRadius;
    Particle p;
    p.lifetime = std::max(0.01f, startLifetime + Spread(startLifetimeRandom));
    p.size = std::max(0.0f, startSize + Spread(startSizeRandom));
    p.color = startColor;
    const float speed = startSpeed + Spread(startSpeedRandom);
    if (worldSpace) {
      p.position = glm::vec3(toWorld * glm::vec4(offset, 1.0f));
      p.velocity = glm::normalize(glm::vec3(toWorld * glm::vec4(dirLocal, 0.0f))) * speed;
    } else {
      p.position = offset;
      p.velocity = dirLocal * speed;
    }
    particles_.push_back(p);
  }
  if (!particles_.empty()) playing_ = true;
}

void ParticleSystem::Simulate(float dt) {
  if (autoPlayPending_ && playOnAwake) Play();
  autoPlayPending_ = false;
  if (!playing_ || dt <= 0.0f) return;

  // Age and move what is there first, so particles emitted now start at their birth point.
  const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
  size_t alive = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    particles_[alive++] = p;
  }
  particles_.resize(alive);

  if (emitting_) {
    float step = dt;
    while (step > 0.0f) {
      const float untilEnd = duration - time_;
      const float slice = std::min(step, std::max(untilEnd, 0.0f));
      emitDebt_ += emissionRate * slice;
      // A hair of slack so 50 steps of 1/50 s emit a whole second's worth despite rounding.
      const int n = static_cast<int>(emitDebt_ + 1e-4f);
      emitDebt_ -= static_cast<float>(n);
      Emit(n);
      time_ += slice;
      step -= slice;
      if (time_ >= duration - 1e-5f) {
        if (!loop) {
          emitting_ = false;
          break;
        }
        time_ = std::max(time_ - duration, 0.0f);
        Emit(burstCount);
        if (duration <= 0.0f) break;
      }
    }
  }
  playing_ = emitting_ || !particles_.empty();
}

void ParticleSystem::OnAttached() { RenderRegistry<ParticleSystem>::Add(this, slot_); }
void ParticleSystem::OnDetached() { RenderRegistry<ParticleSystem>::Remove(slot_); }

void ParticleSystem::OnActivationChanged() {
  // As with authored effects: an effect that plays on awake replays whenever its object
  // is switched on, and vanishes when switched off.
  if (isActive()) {
    autoPlayPending_ = true;
  } else {
    Stop(true);
  }
}

}  // namespace zv
