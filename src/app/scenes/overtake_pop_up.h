#pragma once

namespace zv {
class TerrainController;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

// The card that pops up over the run when the score passes a player of the ladder (or the own
// best): the passed player's picture and name, in for a moment and out again within the
// second its copy lives. Gives the track its template and the place copies go.
void BuildOvertakePopUp(World& world, Transform* play, TerrainController& track);

}  // namespace zv::app
