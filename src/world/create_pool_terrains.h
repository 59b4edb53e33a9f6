#pragma once
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

// One scene's sequence of piece codes, in streaming order (authored).
struct ListCodeTerrain {
  std::vector<std::string> listTerrain;
};

// One scene's piece instances: entry k was built for code k of that scene's sequence (null
// where no template had the code).
struct ListUseTerrain {
  std::vector<Ref<GameObject>> listTerrain;
};

// Builds every piece instance the track will ever show, one per physics step during loading,
// so the progress bar moves smoothly and play never creates a piece. The pool object
// (Modules::poolTerrains) lives across scene loads; its maker keeps it with DontDestroyOnLoad.
class CreatePoolTerrains final : public Behaviour {
 public:
  std::vector<Ref<GameObject>> listTypeTerrain;
  std::vector<ListCodeTerrain> listSceneTerrain;
  std::vector<ListUseTerrain> listUseTerrain;
  int totalObject = 0;
  int runTime = 0;
  bool mesStart = false;
  int indexI = 0;
  int indexJ = 0;
  std::vector<Ref<GameObject>> listTerrainNow;

  void CallStart();
  // Share of the instances built, 0 to 1. Before building starts it is 0; a pool with
  // nothing to build is complete at once (1).
  float GetPercent() const;
  bool IsComplete() const { return mesStart && runTime >= totalObject; }
  void FixedUpdate() override;

  // The first template carrying that code, or null.
  GameObject* FindTemplate(const std::string& code) const;

  void VisitRefs(RefVisitor& v) override {
    v(listTypeTerrain);
    v(listTerrainNow);
    for (ListUseTerrain& scene : listUseTerrain) v(scene.listTerrain);
  }

 private:
  void BuildOne();
  // Scenes with an empty sequence get their (empty) instance list straight away, so the
  // instance lists stay in scene-index order and building never reads past a sequence.
  void SkipEmptyScenes();
};

}  // namespace zv
