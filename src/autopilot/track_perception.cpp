#include "autopilot/track_perception.h"

#include <algorithm>
#include <cmath>

#include "core/modules.h"
#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/scene/world.h"
#include "world/barrier_controller.h"
#include "world/barrier_information.h"
#include "world/item_information.h"
#include "world/terrain_controller.h"

namespace zv {
namespace {

// Anything beyond this from the middle is scenery or the side walls, never in a lane.
constexpr float kRoadHalfWidth = 7.0f;
// Judging by eye: a bar whose underside is above the knees is rolled under, a barrier up to
// the hip is jumped, a box taller than that is a carriage or a container.
constexpr float kRollUnderBottom = 1.0f;
constexpr float kJumpableTop = 1.6f;
constexpr float kBlockTop = 3.5f;

const char* const kKindNames[] = {"low", "high", "train", "ramp", "block", "oncoming", "slow"};

bool InFront(float minZ, float maxZ, const PerceptionSettings& s) {
  return maxZ > -0.5f && minZ - s.eyeZ <= s.viewDistance;
}

HazardKind Classify(const BarrierInformation& info, const Bounds& box, bool oncoming) {
  if (oncoming) return HazardKind::Oncoming;
  if (info.typeBarrier == TypeBarrier::slowSpeed) return HazardKind::Slow;
  if (box.min().y >= kRollUnderBottom) return HazardKind::High;
  if (box.max().y <= kJumpableTop) return HazardKind::Low;
  if (info.typeBarrier == TypeBarrier::neverFall) return box.max().y > kBlockTop ? HazardKind::Ramp : HazardKind::Block;
  return HazardKind::Train;
}

void SeeObstacle(const BarrierInformation& info, const PerceptionSettings& s, TrackView& view) {
  const auto* box = info.gameObject()->GetComponent<BoxCollider>();
  if (!box || !box->enabled() || box->isTrigger()) return;
  const Bounds b = box->bounds();
  if (b.max().x < -kRoadHalfWidth || b.min().x > kRoadHalfWidth) return;
  if (!InFront(b.min().z, b.max().z, s)) return;
  // A locomotive shows its lights and drives at the runner; its pace is part of its look.
  float drive = 0.0f;
  if (const auto* c = info.parentBarrier ? info.parentBarrier->GetComponent<BarrierController>() : nullptr)
    if (c->speedMove < 0.0f) drive = -c->speedMove * s.vehicleSpeedScale;
  SeenObstacle o;
  o.kind = Classify(info, b, drive > 0.0f);
  o.min = b.min();
  o.max = b.max();
  o.closingSpeed = s.trackSpeed + drive;
  o.stumbleOnly = info.typeBarrier == TypeBarrier::slowSpeed;
  o.lane = LaneOf(b.center.x);
  view.obstacles.push_back(o);
}

// Coins and high pickups stay dark until they come within sight; a dark one is not there for
// the eye.
bool Lit(const GameObject& go) {
  if (go.GetComponent<MeshRenderer>()) return true;
  return !go.GetComponentsInChildren<MeshRenderer>().empty();
}

void SeePickup(const ItemInformation& item, const PerceptionSettings& s, TrackView& view) {
  const GameObject& go = *item.gameObject();
  if (!item.startNow || !Lit(go)) return;
  const glm::vec3 p = go.transform()->position();
  if (std::abs(p.x) > kRoadHalfWidth || !InFront(p.z, p.z, s)) return;
  switch (item.typeItem) {
    case TypeItems::startTunner:
    case TypeItems::endTunner:
    case TypeItems::nextGate:
      return;  // markers, not things to collect
    default:
      break;
  }
  view.pickups.push_back({item.typeItem, p, s.trackSpeed, LaneOf(p.x)});
}

}  // namespace

const char* HazardKindName(HazardKind kind) { return kKindNames[static_cast<int>(kind)]; }

int LaneOf(float x, float laneWidth) {
  return std::clamp(static_cast<int>(std::lround(x / laneWidth)), -1, 1);
}

TrackView PerceiveTrack(const std::vector<GameObject*>& pieces, const PerceptionSettings& settings) {
  TrackView view;
  view.trackSpeed = settings.trackSpeed;
  view.viewDistance = settings.viewDistance;
  for (GameObject* piece : pieces) {
    if (!piece || !piece->activeInHierarchy()) continue;
    for (const BarrierInformation* info : piece->GetComponentsInChildren<BarrierInformation>())
      SeeObstacle(*info, settings, view);
    for (const ItemInformation* item : piece->GetComponentsInChildren<ItemInformation>())
      SeePickup(*item, settings, view);
  }
  std::sort(view.obstacles.begin(), view.obstacles.end(),
            [](const SeenObstacle& a, const SeenObstacle& b) { return a.min.z < b.min.z; });
  return view;
}

TrackView PerceiveWorld(World& world) {
  PerceptionSettings s;
  const TerrainController* track = TerrainController::Find();
  if (!track) return {};
  const RenderSettings& look = RenderSettings::Active();
  float far = 1000.0f;
  for (const Camera* camera : world.FindObjectsOfType<Camera>()) {
    if (camera->gameObject()->tag() != "MainCamera") continue;
    far = camera->farClipPlane;
    s.eyeZ = camera->transform()->position().z;
  }
  s.viewDistance = look.fog ? std::min(far, look.fogEndDistance) : far;
  s.trackSpeed = track->numEditSpeed * Modules::speedGame * Modules::speedAddMoreUse;
  Engine* engine = world.engine();
  const float fixedDt = engine ? engine->time().fixedDeltaTime() : 0.02f;
  s.vehicleSpeedScale = Modules::speedGame / fixedDt;
  std::vector<GameObject*> pieces;
  for (const Ref<GameObject>& piece : track->listShowTerrain) pieces.push_back(piece.get());
  return PerceiveTrack(pieces, s);
}

}  // namespace zv
