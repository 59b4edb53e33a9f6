#pragma once
#include <vector>

#include "platform/scene/component.h"
#include "world/track_piece_loader.h"

namespace zv {

// Gives each route its own sky: when the streamed scene changes, the fog, sky and ambient
// colours switch to that route's look, or back to the look the scene started with.
class SceneLookChanger final : public Behaviour {
 public:
  std::vector<SceneLook> listLooks;  // by scene index

  void Start() override;
  void LateUpdate() override;
  // Puts on the look of a scene (the starting look when it has none).
  void Apply(int indexScene);

 private:
  SceneLook origin_;
  int applied_ = -2;
};

}  // namespace zv
