#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

// One track piece: its code and length, the pieces that may stand in for it, and the
// contents that are put back and started afresh each time the piece is reused.
class TerrainInformation final : public Behaviour {
 public:
  std::string codeTerrain = "A00";
  float lengthTerrain = 5.0f;
  std::vector<std::string> listTerrainRan;
  int percentRan = 0;
  bool supportMenu = true;
  Ref<GameObject> objectTwoSide;
  Ref<GameObject> containDisplays;
  Ref<GameObject> containInsteads;
  Ref<GameObject> coinDisplays;
  Ref<GameObject> coinInsteads;
  std::vector<Ref<GameObject>> listObjectChilds;

  std::vector<Ref<GameObject>> listDisplays;
  std::vector<Ref<GameObject>> listInsteads;
  std::vector<glm::vec3> listOriginPointDisplays;
  std::vector<glm::vec3> listOriginPointInsteads;
  int runReset = 0;
  int typeReset = 0;
  bool startReset = false;
  int handelPerTime = 10;

  // Collects the display and alternative objects and their authored places; once per
  // instance, right after the pool makes it.
  void GetStart();
  // Puts the contents back: at once, or with handleSafe over the next frames.
  void Restart(bool handleSafe);
  void Update() override;

  void VisitRefs(RefVisitor& v) override {
    v(objectTwoSide);
    v(containDisplays);
    v(containInsteads);
    v(coinDisplays);
    v(coinInsteads);
    v(listObjectChilds);
    v(listDisplays);
    v(listInsteads);
  }

  // Authoring aids: moving obstacles first, then front to back.
  void SortListDisplays();
  void SortListInsteads();

 private:
  void ResetInstead(size_t index);
  void ResetDisplay(size_t index);
};

}  // namespace zv
