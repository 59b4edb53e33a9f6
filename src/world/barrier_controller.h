#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

// Decides at every piece reset whether an obstacle appears or gives way to its alternative,
// drives oncoming vehicles once they are in range, hides obstacles far behind the hero, and
// sounds the horn and lights once per reset when a vehicle nears the hero's lane.
class BarrierController final : public Behaviour {
 public:
  float lengthBarrier = 1.0f;
  int percentShow = 100;
  float speedMove = 0.0f;  // per physics step, times Modules::speedGame; negative: oncoming
  Ref<GameObject> objectOther;
  float farMoreHide = 0.0f;
  Ref<GameObject> listLights;
  AudioClip::Ptr audioHorn;
  int percentPlay = 100;
  float distancePlay = 70.0f;
  bool statusPlay = false;
  bool startNow = false;

  void CallStart();
  void ResetBarrier() { startNow = false; }
  void FixedUpdate() override;
  void VisitRefs(RefVisitor& v) override {
    v(objectOther);
    v(listLights);
  }

  float RearZ() const;
};

// Shows an alternative and starts it: an obstacle or a pickup starts itself; a group starts
// each of its direct children as a pickup (a row of coins).
void StartAlternative(GameObject& other);
// Whether a track object whose rear is at z may show in the current phase of the game: in the
// menu and the start animation the stretch right in front of the hero stays clear; on a bonus
// road everything shows.
bool PassesStateGate(float rearZ);
// The start routine of a display object: its obstacle first, else its pickup.
void StartTrackObject(GameObject& object);

}  // namespace zv
