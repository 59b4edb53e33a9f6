/*
 * Plays the chosen sound at the start, then books the object's destruction unless timeMore is
 * negative.
 */
#include "core/destroy_particle.h"

#include "core/modules.h"
#include "platform/device/random.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"

namespace zv {

void DestroyParticle::Start() {
  if (!listSound.empty()) sound = listSound[static_cast<size_t>(Random::Global().Range(0, static_cast<int>(listSound.size())))];
  // The coin burst shares the rising pitch of collected coins.
  if (sound) Modules::PlayAudioClipFree(sound, sound->name() == "EatCoin");
  if (timeMore < 0.0f) return;
  float life = timeMore;
  // Particles lasting 2 seconds with timeMore 0.5 give 2.5 seconds; without a particle system
  // timeMore alone counts.
  if (const auto* particles = gameObject()->GetComponent<ParticleSystem>()) life += particles->duration;
  Invoke("DestroyEffect", life, [this] { gameObject()->world().Destroy(gameObject()); });
}

}  // namespace zv
