#pragma once
// The chaser behind the hero. It does not steer itself: every physics step it records the
// hero's position and state and replays them timeDelayFollow steps later, so it changes lanes,
// jumps and falls where the hero did. Its depth is one of two places, near or far, picked by
// Modules::distanceEnemy (2 far, 1 near, 0 caught); the hero's stumbles and recoveries change
// that number and the chaser runs to the new place with a sound. At the end of a run it tackles
// the hero when it caught him and staggers otherwise.
//
// Members by concern: enemy_controller.cpp (life cycle, restart, placing, replay, near and far
// moves, showing and hiding) and enemy_controller_clips.cpp (clip choice and playback).
#include <deque>
#include <string>

#include <glm/vec3.hpp>

#include "core/game_enums.h"
#include "platform/scene/game_object.h"

namespace zv {

class Animation;
class HeroController;

class EnemyController : public Behaviour {
 public:
  // --- clips (names on aniEnemy; the defaults are the clips of the shipped chaser model) ---
  Ref<Animation> aniEnemy;  // found on the object at Awake when left empty
  std::string aniRun = "Run";
  std::string aniJump = "Jump";
  std::string aniFall = "Fall";
  std::string aniStan = "Stan";      // the stagger when the run ends without a catch
  std::string aniAttack = "Attack";  // the tackle when it caught the hero
  std::string aniIdleStart = "IdleStart";
  float numEditSpeed = 0.75f;
  StatusHero mesRunAniNow = StatusHero::run;
  StatusHero mesRunAniOld = StatusHero::run;

  // --- replay ---
  glm::vec3 detalPoint{0.0f};
  int timeDelayFollow = 10;
  bool playAudio = true;
  std::deque<glm::vec3> stepHero;
  std::deque<StatusHero> aniHero;

  // --- near and far ---
  int speedMoveNearFar = 15;
  float pointZNear = -3.4f;
  float pointZFar = -24.0f;
  float pointX = 0.0f;
  int oldDistanceEnemy = 1;
  bool mesMoveNearFar = false;
  bool overGame = false;
  Ref<HeroController> myHero;
  glm::vec3 pointNewEnemy{0.0f};
  float speedMove = 1.0f;
  float pointFinalMove = 1.0f;
  int sightCheckMove = 1;

  // --- lifecycle ---
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override;

  // --- operations ---
  void ReStart(bool firstStart);
  void SetNearFarPoint(bool newPointX);
  void ShowMesh();
  void HideMesh();
  float CallAniMenu(const std::string& aniClip, float speedAni);
  void CallAniNew(const std::string& aniClip, StatusHero typeAni, bool loopAni, float speedMore, float speedAdd,
                  float maxSpeed);
  void PlayAnimation();
  void ReturnRunBasic();
  void MoveNearFarFollow();
  void RunMoveNearFarFollow();

  // True when any direct child (the model) is shown.
  bool MeshShown() const;
  // The clip now playing, empty when none.
  std::string PlayingClip() const;

  // The one chaser of the run in this world, or null.
  static EnemyController* Find(World& world);

 private:
  // The replay and the per-frame work pause in the menu, the start animation and a pause.
  bool Idle() const;
  float FrameTime() const;
  Animation* Clips() const;
  HeroController* Hero() const;
  // Step 1 of every frame: the reaction clip once the run is over.
  void PlayEndOfRunReaction();
  void SetMeshShown(bool shown);
};

// The "chaser" section of the state dump.
void RegisterEnemyDump();

}  // namespace zv
