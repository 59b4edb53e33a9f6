#pragma once
// A one-shot effect (pickup burst and the like): plays its sound once and removes itself
// when its particles have run out.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace zv {

class DestroyParticle final : public Behaviour {
 public:
  AudioClip::Ptr sound;
  // When not empty, one of these is picked at random instead of sound.
  std::vector<AudioClip::Ptr> listSound;
  // Seconds the object stays after its particles; negative keeps it.
  float timeMore = 0.0f;

  void Start() override;
};

}  // namespace zv
