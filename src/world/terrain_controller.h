#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "world/create_pool_terrains.h"

namespace zv {

class TerrainInformation;

// Streams the track towards the hero: every frame the shown pieces move towards -z by the
// game speed, the rearmost one is retired once far enough behind and the next one of the
// scene's sequence is appended at the far end. Also keeps the run's score, the speed ramp,
// the bonus-road lead-in (laid backwards, then turned round), the slide after a fatal crash,
// and the point where the track resumes at the next start. Sits on the main camera.
//
// The move runs in LateUpdate: by then the hero and every other behaviour have done their
// per-frame work, so the track moves last, as the rest of the frame expects.
class TerrainController final : public Behaviour {
 public:
  int indexScenesNow = 0;
  std::vector<int> listIndexScenesNormal;
  std::vector<int> listIndexScenesBonus;
  int maxShowTerrainFront = 4;
  int maxShowTerrainBack = 4;
  int originMaxShowFront = 4;
  int originMaxShowBack = 4;
  int runFront = 1;
  std::vector<Ref<GameObject>> listShowTerrain;
  int runCodeTerrain = 0;
  float pointCodeTerrain = 0.0f;
  std::string listCodeTerrain;
  float numEditSpeed = 0.75f;
  float pointBySpeed = 1.0f;
  float timeChangeSpeed = 3.0f;
  float stepSpeedMove = 0.001f;
  float destanShowMore = 15.0f;
  Ref<GameObject> effectAvatar;
  Ref<GameObject> containEffectAvatar;
  Ref<CreatePoolTerrains> poolTerrains;
  float oldSpeedGame = 1.0f;
  int oldIndexScenesNow = -1;
  float pointFirst = 0.0f;
  float distanEffect = 3.0f;
  float speedEffect = 0.25f;
  float oldTimeEffect = 0.0f;
  float oldTimeLoad = 0.0f;

  // The controller on the main camera (or the only one in the world), or null.
  static TerrainController* Find();

  void Start() override;
  void LateUpdate() override;

  void ResetTerrain();
  // The main page resets the track by name ("ResetTerrain") at every return to the menu.
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void SetBonusScene();
  void SetNewScene(int indexScene);
  void AddNewTerrain(bool handleSafe);
  // Scene, sequence index, z and hero height to resume from.
  glm::vec4 GetPointRunTerrain();
  void GetListCodeTerrainNow();
  void UpdateSpeedMap();
  void UpdateSpeedBack();

  // The score as the HUD shows it: rounded, at least seven digits.
  static std::string FormatScore(float score);

  void VisitRefs(RefVisitor& v) override {
    v(listShowTerrain);
    v(effectAvatar);
    v(containEffectAvatar);
    v(poolTerrains);
  }

 private:
  CreatePoolTerrains* Pool();
  void HideShownPieces();
  void RunGameOverEffect();
  void TurnBonusRoadRound(bool handleSafe);
  // Substitute for the default piece at runCodeTerrain, or null to use the default.
  GameObject* ChooseSubstitute(const TerrainInformation& info, const std::vector<Ref<GameObject>>& instances);
  // The opponent ladder's check for passed opponents (online leaderboards).
  void CheckOvertakenOpponent();
};

// The dump's "track" section: the scene and the shown pieces' codes and z.
void RegisterTrackDump();

}  // namespace zv
