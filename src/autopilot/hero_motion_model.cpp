#include "autopilot/hero_motion_model.h"

#include <algorithm>
#include <cmath>

namespace zv {
namespace {

// The hero's box: 1 wide, 1 deep, 2 tall standing and 1 rolling.
constexpr float kHalfWidth = 0.5f;
constexpr float kHalfDepth = 0.5f;
constexpr float kStandHeight = 2.0f;
constexpr float kRollHeight = 1.0f;
// The feet rest on what carries them; a touch this far into a surface is standing, not a hit.
constexpr float kFootClearance = 0.08f;
// Standing this little above a surface still counts as being on it.
constexpr float kStepUp = 0.3f;
// The rise slows as its easing divisor grows by 0.01 a frame at 60 frames a second, up to 1.5.
constexpr float kEaseRate = 0.6f;
constexpr float kEaseCap = 1.5f;
// Room kept from everything the hero passes: the model is coarse and the hero's own timing
// wavers by a frame or two.
constexpr float kMarginSide = 0.1f;
constexpr float kMarginDepth = 0.4f;
// An oncoming locomotive closes much faster than the road, so the frame or two the hero's
// timing wavers by covers more of it: its room along the track is a time.
constexpr float kOncomingMarginSeconds = 0.035f;
float DepthMargin(const SeenObstacle& o) {
  return o.kind == HazardKind::Oncoming ? std::max(kMarginDepth, o.closingSpeed * kOncomingMarginSeconds) : kMarginDepth;
}
constexpr float kMarginHeight = 0.2f;

const char* const kMoveNames[] = {"none", "left", "right", "jump", "roll"};

}  // namespace

const char* PilotMoveName(PilotMove move) { return kMoveNames[static_cast<int>(move)]; }

HeroMotionModel::HeroMotionModel(const HeroView& hero)
    : feel_(hero),
      x_(hero.x),
      targetX_(static_cast<float>(hero.laneMoving ? hero.targetLane : hero.lane) * hero.laneWidth),
      y_(hero.y),
      vy_(hero.vy),
      vertical_(hero.rising ? Vertical::Rise : (hero.vy < -0.5f ? Vertical::Fall : Vertical::Ground)),
      rollLeft_(hero.rolling ? hero.rollLeft : 0.0f),
      lane_(hero.lane),
      stepping_(hero.laneMoving || hero.bouncing) {
  riseTop_ = hero.jumpTop;
  riseEase_ = 1.25f;
}

bool HeroMotionModel::Apply(PilotMove move) {
  switch (move) {
    case PilotMove::None:
      return true;
    case PilotMove::Left:
    case PilotMove::Right: {
      if (stepping_) return false;
      const int next = lane_ + (move == PilotMove::Left ? -1 : 1);
      if (next < -1 || next > 1) return false;  // the side wall
      targetX_ = static_cast<float>(next) * feel_.laneWidth;
      stepping_ = true;
      rollLeft_ = 0.0f;  // a lane step ends a roll
      return true;
    }
    case PilotMove::Jump:
      if (vertical_ == Vertical::Rise || vertical_ == Vertical::Hang) return false;
      vertical_ = Vertical::Rise;
      riseTop_ = y_ + feel_.jumpHeight;
      riseEase_ = 1.0f;
      vy_ = 0.0f;
      rollLeft_ = 0.0f;
      return true;
    case PilotMove::Roll:
      if (rollLeft_ > 0.0f) return false;
      rollLeft_ = feel_.rollSeconds;
      if (vertical_ != Vertical::Ground) {
        vertical_ = Vertical::Fall;
        vy_ = -feel_.rollPush;
      }
      return true;
  }
  return false;
}

bool HeroMotionModel::Overlaps(const SeenObstacle& o, float t, float bottom, float top, float side, float depth) const {
  if (x_ + kHalfWidth + side <= o.min.x || x_ - kHalfWidth - side >= o.max.x) return false;
  if (kHalfDepth + depth <= o.NearZ(t) || -kHalfDepth - depth >= o.FarZ(t)) return false;
  return top > o.min.y && bottom < o.max.y;
}

float HeroMotionModel::Support(float t, const std::vector<SeenObstacle>& obstacles) const {
  float support = 0.0f;
  for (const SeenObstacle& o : obstacles) {
    if (!Overlaps(o, t, -1000.0f, 1000.0f, 0.0f, 0.0f)) continue;
    if (o.max.y <= y_ + kStepUp) support = std::max(support, o.max.y);
  }
  return support;
}

void HeroMotionModel::StepLateral(float dt) {
  if (x_ == targetX_) return;
  const float step = feel_.lateralSpeed * dt;
  if (std::abs(targetX_ - x_) <= step) {
    x_ = targetX_;
    lane_ = static_cast<int>(std::lround(x_ / feel_.laneWidth));
    stepping_ = false;
    const PilotMove next = queued_;
    queued_ = PilotMove::None;
    Apply(next);
    return;
  }
  x_ += targetX_ > x_ ? step : -step;
}

void HeroMotionModel::StepVertical(float t, float dt, const std::vector<SeenObstacle>& obstacles) {
  switch (vertical_) {
    case Vertical::Rise:
      riseEase_ = std::min(riseEase_ + kEaseRate * dt, kEaseCap);
      y_ += feel_.jumpSpeed / riseEase_ * dt;
      if (y_ >= riseTop_) {
        y_ = riseTop_;
        vertical_ = Vertical::Hang;
        hang_ = feel_.hangTime;
      }
      return;
    case Vertical::Hang:
      hang_ -= dt;
      if (hang_ <= 0.0f) {
        vertical_ = Vertical::Fall;
        vy_ = -feel_.fallPush;
      }
      return;
    case Vertical::Ground: {
      const float support = Support(t, obstacles);
      if (y_ > support + kFootClearance) {
        vertical_ = Vertical::Fall;  // ran off the end of a roof
        vy_ = -feel_.fallPush;
      } else {
        y_ = support;
      }
      return;
    }
    case Vertical::Fall: {
      vy_ -= feel_.gravity * dt;
      y_ += vy_ * dt;
      const float support = Support(t, obstacles);
      if (y_ <= support) {
        y_ = support;
        vy_ = 0.0f;
        vertical_ = Vertical::Ground;
      }
      return;
    }
  }
}

void HeroMotionModel::CountPickups(float t, float dt, const std::vector<SeenPickup>& pickups) {
  for (const SeenPickup& p : pickups) {
    const float before = p.position.z - p.closingSpeed * (t - dt);
    const float now = p.position.z - p.closingSpeed * t;
    if (before <= 0.0f || now > 0.0f) continue;
    if (std::abs(p.position.x - x_) > 1.5f || p.position.y < y_ - 0.5f || p.position.y > y_ + 2.5f) continue;
    coins_ += p.type == TypeItems::coin ? 1 : 5;
  }
}

std::optional<Contact> HeroMotionModel::Step(float t, float dt, const std::vector<SeenObstacle>& obstacles,
                                             const std::vector<SeenPickup>& pickups) {
  StepLateral(dt);
  StepVertical(t, dt, obstacles);
  rollLeft_ = std::max(0.0f, rollLeft_ - dt);
  CountPickups(t, dt, pickups);
  const float top = y_ + (rollLeft_ > 0.0f ? kRollHeight : kStandHeight) + kMarginHeight;
  for (const SeenObstacle& o : obstacles) {
    // What carries the feet is not run into; everything else is given room.
    const bool carries = vertical_ == Vertical::Ground && std::abs(o.max.y - y_) < kStepUp;
    const float bottom = carries ? y_ + kFootClearance : y_ - kMarginHeight;
    if (!Overlaps(o, t, bottom, top, kMarginSide, DepthMargin(o))) continue;
    return Contact{t, &o, o.stumbleOnly};
  }
  return std::nullopt;
}

}  // namespace zv
