/*
 * Restarts the particle system of the chosen side, and does nothing if that object or its system
 * is absent.
 */
#include "hero/play_sparks_skis.h"

#include "platform/render/particle_system.h"

namespace zv {

void PlaySparksSkis::PlayParticle(bool leftSide) {
  GameObject* side = leftSide ? parLeft.get() : parRight.get();
  auto* sparks = side ? side->GetComponent<ParticleSystem>() : nullptr;
  if (!sparks) return;
  sparks->Stop(true);
  sparks->Play();
}

}  // namespace zv
