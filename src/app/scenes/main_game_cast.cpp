#include "app/scenes/main_game_cast.h"

#include "app/scenes/main_game_effects.h"
#include "core/item_add_hero.h"
#include "core/modules.h"
#include "hero/check_use_skis.h"
#include "hero/hero_controller.h"
#include "hero/play_sparks_skis.h"
#include "hero/skis_controller.h"
#include "platform/animation/animation.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/model_loader.h"
#include "platform/assets/model_prefab.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "progression/add_change_mesh.h"
#include "progression/change_mesh_hoverboard.h"
#include "world/track_piece_loader.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace zv::app {
namespace {

// Every hero shares one skeleton, so one body code fits the worn items to all of them.
constexpr const char* kBodyCode = "N01";

struct HeroEntry {
  const char* code;
  const char* model;
  int note;  // description index: Max, Stella, Tadita, Akio, Runubis, Rock Star, Kiki
  float cost;
  const char* sale = "";  // badge sprite of a hero on offer
};
// The autopilot, playing as a good player does, banks about 12500 coins an hour (runs of one
// to three minutes, the boxes' coins included). Heroes cost about an hour of that each, a
// little more for each one further down the list; boards about half as much.
constexpr HeroEntry kHeroes[] = {
    {"001", "models/hero.glb", 0, 0.0f},          {"002", "models/hero_002.glb", 1, 10000.0f},
    {"003", "models/hero_003.glb", 2, 11000.0f},  {"004", "models/hero_004.glb", 3, 12000.0f},
    {"005", "models/hero_005.glb", 4, 13000.0f, "Icons/Sale"},  {"006", "models/hero_006.glb", 5, 14000.0f},
    {"007", "models/hero_007.glb", 6, 15000.0f},
};

struct BoardEntry {
  const char* code;
  const char* model;
  int note;  // Tourister 2000, Outspace SL, Splitex G Force, Speedster, Impedus Magnus, Hunny Bunny,
             // Rock Guitar, Gold Wings of Horus
  float cost;
  const char* sale = "";
};
constexpr BoardEntry kBoards[] = {
    {"001", "models/board_001.glb", 0, 0.0f},     {"002", "models/board_002.glb", 1, 5000.0f},
    {"003", "models/board_003.glb", 2, 6000.0f},  {"004", "models/board_004.glb", 3, 7000.0f},
    {"005", "models/board_005.glb", 4, 8000.0f},  {"006", "models/board_006.glb", 5, 9000.0f},
    {"007", "models/board_007.glb", 6, 10000.0f}, {"008", "models/board_008.glb", 7, 11000.0f, "Icons/Sale"},
};

const std::vector<std::string>& LoopingClips() {
  static const std::vector<std::string> clips = {"Run",       "RunMagnet", "RunSkis", "RunSkisMagnet", "RunRocket",
                                                 "RunRocketMagnet", "RunCable", "JumpPower", "Driver", "Idle",
                                                 "ActionMenu", "Stun",      "Win",     "Lose"};
  return clips;
}

// Which of the model's clips each kind plays. Magnet variants differ only where the magnet
// hand shows (the runs); the short actions share one clip for both.
void SetClips(HeroController& h) {
  h.aniActionMenu = "ActionMenu";
  h.aniOhNoMenu = "OhNo";
  h.aniIdleMenu = "Idle";
  h.aniRunNormal = "Run";
  h.aniRunMagnet = "RunMagnet";
  h.aniRunSkis = "RunSkis";
  h.aniRunSkisMagnet = "RunSkisMagnet";
  h.aniRunRocket = "RunRocket";
  h.aniRunRocketMagnet = "RunRocketMagnet";
  h.aniRunCable = h.aniRunCableMagnet = "RunCable";
  h.aniRunJumper = "Flip";
  h.aniRunBonus = "JumpSpin";
  h.aniJumpNormal = h.aniJumpMagnet = {"Jump", "Jump", "JumpSpin"};  // now and then a twist
  h.aniJumpPower = h.aniJumpMagnetPower = {"JumpPower"};
  h.aniJumpSkis = h.aniJumpSkisPower = h.aniJumpSkisMagnet = h.aniJumpSkisMagnetPower = {"JumpSkis"};
  h.aniFallNormal = h.aniFallMagnet = "FallDown";
  h.aniFallSkis = h.aniFallSkisMagnet = "FallSkis";
  h.aniFallRocket = h.aniFallCable = h.aniFallJumper = "FallFlight";
  h.aniLeftNormal = h.aniLeftMagnet = "LeftMove";
  h.aniRightNormal = h.aniRightMagnet = "RightMove";
  h.aniLeftSkis = h.aniLeftSkisMagnet = "LeftSkis";
  h.aniRightSkis = h.aniRightSkisMagnet = "RightSkis";
  h.aniLeftRocket = h.aniLeftRocketMagnet = "LeftFly";
  h.aniRightRocket = h.aniRightRocketMagnet = "RightFly";
  h.aniLeftCable = h.aniLeftCableMagnet = {"LeftFly"};
  h.aniRightCable = h.aniRightCableMagnet = {"RightFly"};
  h.aniDownNormal = h.aniDownMagnet = {"Roll"};
  h.aniDownSkis = h.aniDownSkisMagnet = {"RollSkis"};
  h.aniCallSkis = "CallSkis";
  h.aniMoveUp = "BalloonUp";
  h.aniMoveDown = "BalloonDown";
  h.aniDriver = "Driver";
  h.aniSideLeft = "SideLeft";
  h.aniSideRight = "SideRight";
  h.aniLeftSkisWall = h.aniLeftSkisWallMagnet = "WallLeftSkis";
  h.aniRightSkisWall = h.aniRightSkisWallMagnet = "WallRightSkis";
  h.aniDieFront = "DieFront";
  h.aniDieBack = "DieBack";
  h.aniDieBackScene = "DieBackScene";
  h.aniDieCatch = "DieCatch";
}

// The motion, tuned for a track at about 26 units per second at the start and lanes 5 apart.
// Clips are authored at their on-screen length, so the clip speed base is 1 and the running
// clip speeds up with the game (1 + moreSpeedAni, up to maxSpeedAni).
void SetFeel(HeroController& h) {
  h.numSpeedAni = 1.0f;
  h.numSpeedAct = 1.0f;            // keeps the landing push (7 x speedGame) soft
  h.speedMoveLeftRight = 25.0f;    // 5 units in 0.2 s
  h.speedMoveBack = 20.0f;         // the bounce off a side hit, 0.25 s
  h.jumpNormalHeight = 4.0f;       // over a barrier and the coin arc above it, not onto a carriage roof
  h.speedJumpNormal = 14.5f;       // the rise takes 0.3 s
  h.timeFallNormal = 0.08f;        // a short float at the top
  h.jumpPowerHeight = 7.0f;
  h.speedJumpPower = 17.5f;        // 0.45 s up
  h.jumpRocketHeight = h.jumpCableHeight = kFlightHeight;  // level with the sky pickups
  h.speedJumpRocket = h.speedJumpCable = 22.0f;  // 1.2 s to the flight height
  h.jumpJumperHeight = kFlightHeight;
  h.speedJumpJumper = 25.0f;       // 1.0 s up
  h.jumpBonusHeight = 10.0f;
  h.speedJumpBonus = 15.0f;
  h.speedBalloonFly = 40.0f;      // 100 up in 2.5 s: a lift, not a wait
}

// The body the track's colliders push and carry, a collider child the hero shrinks to roll,
// and the point its ground and ceiling probes start from.
HeroController* AddBody(World& world, GameObject& root) {
  root.AddComponent<Rigidbody>();
  GameObject* collider = world.CreateGameObject("Collider", root.transform());
  collider->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
  collider->transform()->SetLocalScale({1.0f, 2.0f, 1.0f});
  collider->AddComponent<BoxCollider>();
  GameObject* probe = world.CreateGameObject("PointCheckRay", root.transform());
  probe->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto* controller = root.AddComponent<HeroController>();
  controller->myCollider = collider;
  controller->pointCheckRay = probe;
  GameObject* show = world.CreateGameObject("PointShowHero", root.transform());
  show->transform()->SetLocalPosition({0.0f, 0.0f, -1.5f});
  controller->pointShowHero = show;
  return controller;
}

// A copy of the model that loops one clip wherever it is shown (the result poses). It draws
// the hero's own meshes and plays his clips.
GameObject* PoseModel(World& world, const ModelData& model, const ModelParts& parts, const std::string& name,
                      const std::string& clip) {
  ModelPrefab prefab = BuildModelPrefab(world, model, parts, name, {clip});
  if (auto* player = prefab.root->GetComponent<Animation>()) player->SetClip(player->GetClip(clip));
  return prefab.root;
}

void BuildHero(World& world, const HeroEntry& entry) {
  ModelLoadResult loaded = LoadModel(AssetPaths::Resolve(entry.model).string());
  if (!loaded.ok()) {
    Log("cast: " + loaded.error);
    return;
  }
  const std::string name = std::string("Hero") + entry.code;
  const ModelParts parts = BuildModelParts(loaded.model, LoopingClips());
  ModelPrefab hero = BuildModelPrefab(world, loaded.model, parts, name, LoopingClips());
  HeroController* h = AddBody(world, *hero.root);
  h->idHero = entry.code;
  h->codeBody = kBodyCode;
  h->noteHero = entry.note;
  h->costHero = entry.cost;
  h->iconSale = entry.sale;
  SetClips(*h);
  SetFeel(*h);
  h->modelIdelStun = PoseModel(world, loaded.model, parts, name + "Stun", "Stun");
  h->modelIdelWin = PoseModel(world, loaded.model, parts, name + "Win", "Win");
  h->modelIdelLose = PoseModel(world, loaded.model, parts, name + "Lose", "Lose");
  auto* carried = hero.root->AddComponent<CheckUseSkis>();
  carried->boneControllSkis = Modules::GetChildGameObject(hero.root, "BoardMount");
  carried->meshShowSkis = Modules::GetChildGameObject(hero.root, "BackBoard");
  Modules::listHeroUse.push_back(hero.root);
}

void BuildBoard(World& world, const BoardEntry& entry) {
  ModelPrefab board = LoadModelPrefab(world, entry.model, std::string("Skis") + entry.code);
  if (!board.ok()) {
    Log("cast: " + board.error);
    return;
  }
  auto* skis = board.root->AddComponent<SkisController>();
  skis->idSkis = entry.code;
  skis->noteSkis = entry.note;
  skis->costSkis = entry.cost;
  skis->iconSale = entry.sale;
  // Ridden under the soles on the body's board bone.
  board.root->AddComponent<ItemAddHero>()->setupItem.push_back({kBodyCode, "BoardMount", {}, {}, glm::vec3(1.0f)});
  auto* sparks = board.root->AddComponent<PlaySparksSkis>();
  sparks->parLeft = MakeWallSparks(world, board.root->transform(), {-0.27f, 0.0f, -0.6f}, "SparksLeft");
  sparks->parRight = MakeWallSparks(world, board.root->transform(), {0.27f, 0.0f, -0.6f}, "SparksRight");
  Modules::listSkisUse.push_back(board.root);
}

// The board carried on the back: one deck that takes the look of the board in use whenever
// it shows (no hover glow: it is not ridden).
void BuildBackBoards(World& world) {
  constexpr float kBackScale = 0.6f;  // drawn smaller than the ridden board
  GameObject* back = world.CreateTemplate("BackBoardMesh");
  back->transform()->SetLocalScale(glm::vec3(kBackScale));
  auto* shown = back->AddComponent<MeshRenderer>();
  GameObject* swap = world.CreateTemplate("MeshSwap", back->transform());
  auto* change = swap->AddComponent<ChangeMeshHoverboard>();
  for (const Ref<GameObject>& board : Modules::listSkisUse) {
    const auto* skis = board->GetComponent<SkisController>();
    for (MeshRenderer* part : board->GetComponentsInChildren<MeshRenderer>(true)) {
      if (part->gameObject()->name() == "Glow") continue;
      change->listHoverboard.push_back({skis->idSkis, part->mesh, part->materials});
      if (!shown->mesh) {
        shown->mesh = part->mesh;
        shown->materials = part->materials;
      }
      break;
    }
  }
  for (const Ref<GameObject>& hero : Modules::listHeroUse)
    if (GameObject* mount = Modules::GetChildGameObject(hero.get(), "BackBoard"))
      mount->AddComponent<AddChangeMesh>()->objectCheck = back;
}

}  // namespace

void BuildCast(World& world) {
  Modules::listHeroUse.clear();
  Modules::listSkisUse.clear();
  for (const HeroEntry& entry : kHeroes) BuildHero(world, entry);
  for (const BoardEntry& entry : kBoards) BuildBoard(world, entry);
  BuildBackBoards(world);
}

}  // namespace zv::app
