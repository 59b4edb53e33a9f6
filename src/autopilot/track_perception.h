#pragma once
// The autopilot's eyes: what a player sees of the track ahead. Only shown objects of the
// shown pieces count, only within the view distance (fog or camera, whichever is nearer), only
// in front of the hero; coins and high pickups that are still dark are not seen. Nothing of
// the piece sequence, the pool or the random numbers is read.
#include <vector>

#include "autopilot/track_view.h"

namespace zv {

class GameObject;
class World;

struct PerceptionSettings {
  float viewDistance = 170.0f;  // from the eye, along the road
  float eyeZ = -10.5f;          // where the camera stands relative to the hero
  float trackSpeed = 0.0f;
  // Track speed units of an oncoming vehicle's drive, per unit of its authored speed.
  float vehicleSpeedScale = 0.0f;
};

// Lane of a point on the road: -1, 0 or 1, rounded to the nearest.
int LaneOf(float x, float laneWidth = 5.0f);

// What a player sees on these pieces.
TrackView PerceiveTrack(const std::vector<GameObject*>& pieces, const PerceptionSettings& settings);

// Settings and pieces as the running game shows them: the main camera's fog and far plane,
// the streamer's shown pieces and speed.
TrackView PerceiveWorld(World& world);

}  // namespace zv
