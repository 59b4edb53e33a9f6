#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/game_enums.h"
#include "platform/physics/collision.h"
#include "platform/scene/game_object.h"

namespace zv {

class Animation;
class BarrierInformation;
class CameraController;
class Collider;
class Rigidbody;

// Kinds of clip the hero plays. 2..10 are the running styles; the rest are one-shot actions
// (plus the two looping poses idleMenu and balloonDriver).
enum class TypeAniRun : int32_t {
  none = 0,
  idleMenu = 1,
  runNormal = 2,
  runMagnet = 3,
  runSkis = 4,
  runSkisMagnet = 5,
  runRocket = 6,
  runRocketMagnet = 7,
  runCable = 8,
  runCableMagnet = 9,
  runJumper = 10,
  runBonus = 11,
  jumpNormal = 12,
  jumpPower = 13,
  jumpMagnet = 14,
  jumpMagnetPower = 15,
  jumpSkis = 16,
  jumpSkisPower = 17,
  jumpSkisMagnet = 18,
  jumpSkisMagnetPower = 19,
  fallNormal = 20,
  fallMagnet = 21,
  fallSkis = 22,
  fallSkisMagnet = 23,
  fallRocket = 24,
  fallCable = 25,
  fallJumper = 26,
  moveNormalLeft = 27,
  moveMagnetLeft = 28,
  moveSkisLeft = 29,
  moveSkisMagnetLeft = 30,
  moveRocketLeft = 31,
  moveRocketMagnetLeft = 32,
  moveCableLeft = 33,
  moveCableMagnetLeft = 34,
  moveNormalRight = 35,
  moveMagnetRight = 36,
  moveSkisRight = 37,
  moveSkisMagnetRight = 38,
  moveRocketRight = 39,
  moveRocketMagnetRight = 40,
  moveCableRight = 41,
  moveCableMagnetRight = 42,
  downNormal = 43,
  downMagnet = 44,
  downSkis = 45,
  downSkisMagnet = 46,
  callSkis = 47,
  balloonUp = 48,
  balloonDown = 49,
  balloonDriver = 50,
  seeSideLeft = 51,
  seeSideRight = 52,
  wallLeftSkis = 53,
  wallRightSkis = 54,
  wallLeftSkisMagnet = 55,
  wallRightSkisMagnet = 56,
  dieFront = 57,
  dieBack = 58,
  dieBackScene = 59,
  dieCatch = 60,
};

// Name of a clip kind ("runNormal"); "?" outside the range.
std::string_view TypeAniRunName(TypeAniRun kind);

// The playable hero. It stays at z = 0 while the track streams past; x is the lane times the
// lane spacing and y comes from the scripted jumps and the physics. Its members are spread over
// files by concern: hero_controller.cpp (fields, life cycle, per-frame order), lanes.cpp
// (lane changes, bounce back, ceiling probe, tutorial), jump.cpp (jumps, roll, fall, ground
// probes, body modes), animation.cpp (clip choice and the return to running), contacts.cpp
// (contacts and crashes), power_ups.cpp (pickups, timed power-ups), flights.cpp (jetpack,
// hoverbike, trampoline), item_switches.cpp (running style per worn item) and
// hoverboard_use.cpp (the double-tap board).
//
// The object carries a Rigidbody and an Animation (aniHero); myCollider is the child holding
// the BoxCollider, pointCheckRay the child the vertical rays start from (best inside the
// collider, so the rays never see the hero's own box).
class HeroController : public Behaviour {
 public:
  // --- catalogue and display ---
  std::string idHero = "001";
  std::string codeBody = "N01";
  float costHero = 10000.0f;
  int noteHero = 0;
  std::string iconSale;  // a TextureLibrary sprite name
  std::vector<Ref<GameObject>> listObjectHide;
  Ref<GameObject> modelIdelStun, modelIdelWin, modelIdelLose;
  Ref<GameObject> pointShowHero;
  Ref<GameObject> mySkis;

  // --- clips (names on aniHero; a list picks one at random). The defaults are the clips of
  // the shipped hero model: Run, Idle, Jump, Roll, LeftMove, RightMove, Fall, Stumble. ---
  Ref<Animation> aniHero;  // found on the object at Awake when left empty
  float numSpeedAni = 3.0f;
  TypeAniRun mesAniRunNow = TypeAniRun::runNormal;
  TypeAniRun typeAniRun = TypeAniRun::runNormal;
  Ref<GameObject> skisHide;

  std::string aniActionMenu = "Idle";
  std::string aniOhNoMenu = "Stumble";
  std::string aniIdleMenu = "Idle";
  std::string aniRunNormal = "Run", aniRunMagnet = "Run", aniRunSkis = "Run", aniRunSkisMagnet = "Run";
  std::string aniRunRocket = "Run", aniRunRocketMagnet = "Run", aniRunCable = "Run", aniRunCableMagnet = "Run";
  std::string aniRunJumper = "Jump", aniRunBonus = "Run";
  std::vector<std::string> aniJumpNormal{"Jump"}, aniJumpPower{"Jump"}, aniJumpMagnet{"Jump"},
      aniJumpMagnetPower{"Jump"}, aniJumpSkis{"Jump"}, aniJumpSkisPower{"Jump"}, aniJumpSkisMagnet{"Jump"},
      aniJumpSkisMagnetPower{"Jump"};
  std::string aniFallNormal = "Fall", aniFallMagnet = "Fall", aniFallSkis = "Fall", aniFallSkisMagnet = "Fall";
  std::string aniFallRocket = "Fall", aniFallCable = "Fall", aniFallJumper = "Fall";
  std::string aniLeftNormal = "LeftMove", aniLeftMagnet = "LeftMove", aniLeftSkis = "LeftMove",
              aniLeftSkisMagnet = "LeftMove", aniLeftRocket = "LeftMove", aniLeftRocketMagnet = "LeftMove";
  std::vector<std::string> aniLeftCable{"LeftMove"}, aniLeftCableMagnet{"LeftMove"};
  std::string aniRightNormal = "RightMove", aniRightMagnet = "RightMove", aniRightSkis = "RightMove",
              aniRightSkisMagnet = "RightMove", aniRightRocket = "RightMove", aniRightRocketMagnet = "RightMove";
  std::vector<std::string> aniRightCable{"RightMove"}, aniRightCableMagnet{"RightMove"};
  std::vector<std::string> aniDownNormal{"Roll"}, aniDownMagnet{"Roll"}, aniDownSkis{"Roll"}, aniDownSkisMagnet{"Roll"};
  std::string aniCallSkis = "Jump";
  std::string aniMoveUp = "Jump", aniMoveDown = "Fall", aniDriver = "Idle";
  std::string aniSideLeft = "Stumble", aniSideRight = "Stumble";
  std::string aniLeftSkisWall = "LeftMove", aniRightSkisWall = "RightMove";
  std::string aniLeftSkisWallMagnet = "LeftMove", aniRightSkisWallMagnet = "RightMove";
  std::string aniDieFront = "Stumble", aniDieBack = "Stumble", aniDieBackScene = "Stumble", aniDieCatch = "Stumble";

  // --- lateral motion ---
  float numSpeedAct = 2.0f;
  float moveLeftRight = 5.0f;
  float speedMoveLeftRight = 1.0f;
  float speedMoveBack = 1.0f;
  int numberLaneOld = 0;
  int numberLaneNew = 0;
  float speedMove = 1.0f;
  bool mesStartMove = false;
  bool doneMoveLeftRight = true;
  bool stopMoveLeftRight = false;
  int sightCheckMove = 1;
  int addMoreMove = 0;  // buffered move: 0 none, 1 left, 2 right, 3 up, 4 down
  glm::vec3 oldPointBefore{0.0f};
  bool mesStartBack = false;
  bool doneBackHero = true;
  float speedBack = 1.0f;
  int sightCheckBack = 1;
  std::vector<Ref<Collider>> listCollCheck;
  int handleJumpSkisWall = 0;
  int onlyShowMenu = 0;

  // --- vertical motion ---
  Ref<GameObject> pointCheckRay;
  Ref<GameObject> myCollider;
  float originScaleX = 1.0f, originScaleY = 1.0f, originPointY = 0.5f;
  bool isDown = false;
  float jumpNormalHeight = 5.0f, speedJumpNormal = 1.0f;
  float jumpPowerHeight = 7.0f, speedJumpPower = 1.0f;
  float jumpRocketHeight = 20.0f, speedJumpRocket = 1.0f;
  float jumpJumperHeight = 20.0f, speedJumpJumper = 1.0f;
  float jumpCableHeight = 20.0f, speedJumpCable = 1.0f;
  float jumpBonusHeight = 10.0f, speedJumpBonus = 1.0f;
  float balloonHeight = 100.0f, speedBalloonFly = 1.0f;
  bool mesStartJump = false;
  float speedJump = 1.0f;
  bool doneJumpHero = true;
  bool checkFalling = false;
  float timeLerpJump = 100.0f;
  float maxHeightJump = 100.0f;
  float timeBeginJump = 0.0f;
  float timeFallJumper = 2.0f, countTimeFallJumper = 0.0f;
  float timeFallPower = 0.3f, countTimeFallPower = 0.0f;
  float timeFallNormal = 0.2f, countTimeFallNormal = 0.0f;

  // --- contacts and outcome (the classification comes with the contact work) ---
  StatusHero statusHero = StatusHero::run;
  TypeCollider typeCollider = TypeCollider::top;
  Ref<GameObject> checkEnterExitCol;  // the last surface stood on
  bool hideMeshBonus = false;
  bool overBonusRoad = false;
  // Checks of the covering overlay since the bonus road began to end (CheckEffectBonusDone).
  int pollsEffectBonus = 0;
  // An overlay that never covers the screen (a scene without its animation, a stuck animator)
  // must not strand the run: after this many checks, 0.1 s apart, the road ends anyway.
  static constexpr int kMaxPollsEffectBonus = 20;

  // --- items ---
  Ref<GameObject> itemCamera;
  Ref<GameObject> skisNow;
  Ref<GameObject> myHotAirBalloon;
  // Where the carried balloon hangs from the hero (its basket at the raised hands), and how
  // much bigger than its pickup it is.
  glm::vec3 pointHoldBalloon{0.0f, 4.2f, 0.0f};
  float scaleHoldBalloon = 2.2f;
  float speedFlying = 1.0f;
  // The hover at the top of the balloon ride, in seconds. Long enough for the follow camera to
  // settle and the view to open up over the new scene; any longer is dead time, as the hero
  // cannot be steered up there.
  float timeFlying = 1.5f;
  float runTimeFlying = 0.0f;
  bool isFlying = false;
  bool mesFlyBalloon = false;

  // --- challenges ---
  std::string valueChallenge;
  int indexChallenge = -1;

  // --- what the swipes asked for (state dump and input checks) ---
  std::string lastMove;  // "left", "right", "up", "down", "skis"; empty before any
  bool lastCheckMoreMove = false;
  int moveCount = 0;
  bool showMenu = true;  // posed in the menu until the run takes over (SetupShowMenu)

  // Terrain layers the ground probes look at; defined on first use.
  static int GroundMask();

  // --- life cycle (hero_controller.cpp) ---
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void VisitRefs(RefVisitor& v) override;

  void ReStart();
  void SetupShowMenu(int indexValue);
  void ResetStatus();

  // --- lanes (lanes.cpp) ---
  void MoveLeft(bool checkMoreMove);
  void MoveRight(bool checkMoreMove);
  void MoveHero(bool moveLeft);
  void RunMoveHero();
  void RunBackHero();
  void SetDoneMoveLeftRight();
  void SetDoneBackHero();
  void AutoControlLast();
  void BackHero(float timeMore);
  void HandleBackHero(float timeMore);
  void GetCollWhenBack();
  void CheckCeintBlock();
  glm::vec3 GetOldPoint() const { return oldPointBefore; }

  // --- jump, roll, fall, ground (jump.cpp) ---
  void MoveUp(bool checkMoreMove);
  void JumpHero();
  void RunJumpHero();
  // How far the rise moves in dt; advances the easing divisor timeBeginJump.
  float RiseStep(float dt);
  void SetFallJumpHero();
  void MoveDown(bool checkMoreMove);
  bool ResetDown(bool addFore, bool checkDown);
  bool SetFallingAfterAction(bool addFore, bool checkDown);
  void AddForceHero(float value);
  void RemoveForceHero(bool sleep);
  void SetRigibodyNormal();
  bool CheckNearGround(float heightCheck);
  float GetGroundNear();
  void HandleOnTerrain();

  // --- clips (animation.cpp) ---
  void CallAniNew(const std::string& aniClip, TypeAniRun typeAni, bool loopAni, float speedMore, float speedAdd,
                  float maxSpeed);
  float CallAniMenu(const std::string& aniClip, float speedAni, bool loopAni);
  void ReturnRunBasic();
  void SetReturnRunBasic(bool autoReturn);
  bool CheckAniRunBasic() const;
  bool CheckAniAllowReturnRun() const;
  bool CheckAniAllowJump() const;
  bool CheckAniAllowDown() const;
  bool CheckAniAllowSkis() const;
  void SetAniFalling();
  void SetAniAfterFall();
  void SetAniRemoveJumperRocketCable();
  // The one-shot clips of the moves, chosen by typeAniRun and the worn items.
  void SetAniMoveSide(bool moveLeft);
  void SetAniJump();
  void SetAniDown();
  void SetAniSeeSide();
  // The running clip of typeAniRun at running speed.
  void PlayRunClip(TypeAniRun kind);

  // --- contacts and crash outcomes (contacts.cpp) ---
  void OnTriggerEnter(Collider& other) override;
  // The run ends in a crash of this kind; the revive dialog follows after the crash clip.
  void ColliderWithBarrier(TypeFalling typeDie);
  // A stumble: the chaser comes one step closer and the track halts until the next step.
  void ColliderObjectSlowSpeed();
  // Full track speed after a stumble slowed it (a faster flight speed is left alone).
  void RemoveSpeedSlow();
  // The chaser falls back one step, at most to far (2).
  void UpdateFarEnemy();
  // The hoverboard takes the crash: the area around the hero is cleared and the board is spent.
  void RebornSkis();
  void SetBackObjectFollow();
  void ShowBoxSaveMe();
  void ShowPanelCrack();
  // End of an online race: the hero stands and nothing more runs.
  void SetStopGame();
  void DestroyBalloon();

  // --- the balloon ride (balloon_ride.cpp) ---
  // The pickup: into the pickup's lane, the chaser far, the take-off clip, the pickups aloft gone.
  void StartBalloonRide(float pointXItems);
  // The take-off clip has ended: the climb begins.
  void FlyBalloon();
  // Every frame of the climb and of the hover at the top.
  void RunFlyBalloon();
  // The drop onto the new scene; the landing is a contact (BalloonLanding).
  void SetFallBalloon();

  // --- the bonus road (bonus_road.cpp) ---
  // The portal: every power-up ends, the head start locks and the hero is thrown up while the
  // screen is covered and the road is built.
  void StartBonusRoad(float pointXItems);
  // A bonus box: one of four rewards, and the road ends.
  void EatBonusBox();
  // The road ends: 0 a fall off it, 1 a crash, 2 a bonus box. Ignored while it already ends.
  void SetDownBonusRoad(int typeAni);
  // Waits for the overlay to cover the screen, then drops the hero into a new normal scene.
  void CheckEffectBonusDone();

  // --- pickups and power-ups (power_ups.cpp) ---
  void RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy);
  void RemoveSkisItem(bool setAni);
  void RemovePowerItem();
  void RemoveMagnetItem(bool setAni);
  void RemoveXPointItem();
  void UpdateXPoint();
  // After a revive: the worn models go and the multiplier loses what the pickup added.
  void ResetItemUse();

  // --- the hoverboard on a double tap (hoverboard_use.cpp) ---
  void UseSkis();
  void RemoveGuide();

  // --- flights (flights.cpp) ---
  // Ends the flight; with setAni the flight's landing clip plays.
  void RemoveJumperItem(bool setAni);
  void RemoveRocketItem(bool setAni);
  void RemoveCableItem(bool setAni);
  // Ends every item timer of that kind as if it ran out; the number of timers found.
  int RemoveProgress(TypeItems codeItem);
  void SetLaneFollowItem(float pointItems);
  void CreateEffectItemFly(float speedMore);
  void RemoveEffectItemFly();

  // --- running style when items come and go (item_switches.cpp) ---
  void SetAniAddMagnet();
  void SetAniAddRocket();
  void SetAniAddJumper();
  void SetAniAddCable();
  void SetAniAddBalloon();
  void SetAniAddBonus();
  void SetAniRemoveSkis();
  void SetAniRemoveMagnet();

 private:
  Rigidbody* Body() const;
  float FrameTime() const;
  Animation* Clips() const;
  CameraController* FollowCamera() const;
  void ResetCameraLag();
  void RecordMove(const char* move, bool checkMoreMove);
  // Tutorial: moves on to the next step when the tutorial waits at fromStep.
  void AdvanceGuide(int fromStep, const std::vector<std::string>& nextText, bool showArrow, float arrowAngle);
  bool AnyFlightItem() const;
  // A ray from pointCheckRay (x, z from there unless given) that skips the hero's own boxes.
  bool CastVertical(const glm::vec3& origin, float directionY, int layerMask, RaycastHit& hit) const;
  glm::vec3 ProbePoint() const;
  void PlaceX(float x);
  void MoveTowardsTarget(const glm::vec3& target, float maxStep);
  void EndRunOutOfField();
  void CrashDuringBounce();
  bool FlightItemHolds() const;
  const std::string& PickClip(const std::vector<std::string>& list) const;
  // Side of a solid contact from its last contact point, before the obstacle's own rules.
  TypeCollider ContactSide(const Collision& collision, const BarrierInformation* b) const;
  void BalloonLanding(GameObject& surface);
  // At the top of the bonus jump: true once the road lies ready and the descent may go on.
  bool ArriveAtBonusTop();
  // The hero vanishes while the road is built under the covered screen, and comes back.
  void HideForBonusRoad();
  void ShowAfterBonusRoad();
  // Back to the ordinary run: balloon and bonus-road flags cleared, hidden parts shown.
  void ResetRideState();
  // On the bonus road nothing may push the hero back along the track: a floor panel that dips
  // under it leaves the next panel's edge in its way, and it must step up onto it rather than
  // slide back off the road. Elsewhere a push back is part of how a crash is read.
  void HoldOnTrack(bool hold);
  std::vector<Ref<GameObject>> hiddenForBonus_;
  void WallRide(bool left);
  // The hoverboard is lost (the chaser or a crash took it).
  void EndHoverboard();
  // Sprite of a power-up's timer: Modules::listIconItem[index], empty when the list is short.
  static const std::string& TimerIcon(int index);
  // Copies an item model onto this hero's bone for it (see Modules::SetModelUseItem).
  GameObject* AttachItem(const Ref<GameObject>& itemTemplate, const std::string& nameItem);
  // The three flights start alike; they differ in flag, timer, speed-up and running style.
  void StartFlight(bool& flag, TypeItems timerItem, const std::string* timerIcon, float speedFactor,
                   void (HeroController::*switchAni)());
  void PickUpMissionItem();
  void PickUpChallengeLetter();
  // The flight's own clip after its switch; the magnet twin when the magnet is worn.
  void PlayFlightRun(TypeAniRun plain, TypeAniRun withMagnet);
  // Hides the ridden board for a flight; it comes back with the board's running clip.
  void HideSkisForFlight();

  bool replayingBuffer_ = false;  // moves run from the buffer are not swipes
};

// Adds the "hero" section to the state dump: the live hero's position, lane and clip state.
void RegisterHeroDump();

}  // namespace zv
