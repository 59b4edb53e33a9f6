/*
 * Tests the model loader on two kinds of input: committed .glb assets read from disk, and tiny
 * glTF files built in memory. The asset tests run from tables such as kModels and kClips. Each
 * asset's vertices pass through WorldMatrices into RestBounds, and ExpectFits judges the resulting
 * box. For the loader itself, TriangleFile holds a valid model as JSON plus binary, a test may
 * alter either part, and Glb packs them into bytes. Each test loads its own model, so the tests
 * share only constant tables and can run in any order.
 */
#include "platform/assets/model_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/assets/asset_paths.h"

namespace zv {
namespace {

std::string ModelPath(const std::string& file) { return AssetPaths::Resolve("models/" + file).string(); }

// World transforms of the rest pose.
std::vector<glm::mat4> WorldMatrices(const ModelData& m) {
  // One slot per node, under the same index as m.nodes. Only nodes reachable from a root are
  // computed.
  std::vector<glm::mat4> world(m.nodes.size());
  // A std::function rather than auto, because the lambda calls itself by name.
  std::function<void(int, const glm::mat4&)> walk = [&](int n, const glm::mat4& parent) {
    const NodeData& node = m.nodes[n];
    // Read from the right, a vertex is scaled, rotated, moved and then handed to the parent's
    // space. With scale 2 and translation (1, 2, 3), the point (1, 0, 0) lands on (3, 2, 3).
    // Another order would scale or turn the translation too.
    world[n] = parent * glm::translate(glm::mat4(1.0f), node.translation) * glm::mat4_cast(node.rotation) *
               glm::scale(glm::mat4(1.0f), node.scale);
    // The children build on world[n], so it has to be written first. The vector is never resized
    // during the walk, which keeps the reference passed down valid.
    for (int c : node.children) walk(c, world[n]);
  };
  for (int r : m.roots) walk(r, glm::mat4(1.0f));
  return world;
}

struct Bounds {
  // The box starts inside out, so the first point replaces both corners. If no point is added,
  // size() is -2e9 on each axis and fails any size check instead of passing as zero.
  glm::vec3 lo{1e9f}, hi{-1e9f};
  glm::vec3 size() const { return hi - lo; }
};

// Box around the vertices of all mesh nodes in model space, without any clip applied. A mesh used
// by two nodes counts once at each place.
Bounds RestBounds(const ModelData& m) {
  Bounds b;
  std::vector<glm::mat4> world = WorldMatrices(m);
  for (std::size_t n = 0; n < m.nodes.size(); ++n) {
    // A negative mesh index marks a node without geometry, such as a joint or a mount point. It
    // must be skipped before it is used as an index.
    if (m.nodes[n].mesh < 0) continue;
    for (const glm::vec3& p : m.meshes[m.nodes[n].mesh].positions) {
      glm::vec3 w(world[n] * glm::vec4(p, 1.0f));
      b.lo = glm::min(b.lo, w);
      b.hi = glm::max(b.hi, w);
    }
  }
  return b;
}

// Where a model's rest bounds must lie for the track layout (lanes 5 apart at x = -5, 0, 5,
// the track 15 wide from z = 0 to 40, side walls at x = +-9.5).
enum class Fit {
  // No check on position; the size, nodes and loop of the case are still checked.
  Any,
  Lane,     // stands on the ground within one lane: |x| <= 2.5
  Track,    // a ground tile: 15 wide, z from 0 to 40, nothing below y = -0.4
  // ExpectFits tests only the outer box. One box around both walls also covers the track between
  // them, so the gap is tested per vertex in a separate test.
  Sides,    // beside the track: outside the outer lanes, within x = +-10, z from 0 to 40
  Pickup,   // about one unit across, centred on its origin
  Scenery,  // stands on the ground at its origin
};

// The committed models with the size the game's layout relies on.
struct ModelCase {
  // Relative to the models directory. The part before the dot also becomes the test's name, so it
  // must be unique in the table.
  const char* file;
  // The name that the model's single root node must carry.
  const char* root;
  glm::vec3 size;  // 0 leaves an axis unchecked
  // Absolute slack for each checked axis, in the same units as size.
  float tolerance;
  Fit fit = Fit::Any;
  // Empty when there is nothing to look up, never null: the test builds a string stream from this
  // pointer and reads the first character of loop.
  const char* nodes = "";  // nodes the game looks up by name, space separated
  const char* loop = "";   // a clip that must loop without a jump
};
// Fields left out at the end of a row take the defaults above. The row for coin.glb accepts a
// width and height from 0.95 to 1.05, ignores the depth because it is 0, expects a centred pickup,
// names no nodes and requires a closed "Spin" clip.
const ModelCase kModels[] = {
    {"hero.glb", "Runner", {0.0f, 2.2f, 0.0f}, 0.1f, Fit::Any, "BoardMount BackBoard", "Run"},
    {"hero_002.glb", "Runner", {0.0f, 2.3f, 0.0f}, 0.12f, Fit::Any, "BoardMount BackBoard Ponytail", "Run"},
    {"hero_003.glb", "Runner", {0.0f, 2.1f, 0.0f}, 0.12f, Fit::Any, "BoardMount BackBoard Backpack", "Run"},
    {"board_001.glb", "Board", {0.5f, 0.0f, 1.6f}, 0.1f, Fit::Any, "Glow"},
    {"board_002.glb", "Board", {0.5f, 0.0f, 1.6f}, 0.1f, Fit::Any, "Glow"},
    {"board_003.glb", "Board", {0.5f, 0.0f, 1.5f}, 0.1f, Fit::Any, "Glow"},
    {"coin.glb", "Coin", {1.0f, 1.0f, 0.0f}, 0.05f, Fit::Pickup, "", "Spin"},
    {"barrier_low.glb", "BarrierLow", {4.6f, 1.2f, 0.0f}, 0.15f, Fit::Lane},
    {"barrier_high.glb", "BarrierHigh", {4.8f, 2.5f, 0.0f}, 0.2f},
    {"train.glb", "Train", {4.5f, 4.5f, 30.0f}, 0.4f, Fit::Lane, "BogieFront BogieRear"},
    {"track_straight.glb", "Track", {15.0f, 0.0f, 40.0f}, 0.1f, Fit::Track},
    // Obstacles.
    {"barrier_jump_sign.glb", "BarrierJump", {4.6f, 1.4f, 0.0f}, 0.2f, Fit::Lane},
    {"barrier_roll_lights.glb", "BarrierRoll", {4.9f, 2.85f, 0.0f}, 0.2f, Fit::Lane, "Lights"},
    {"barrier_roadwork.glb", "BarrierRoadwork", {4.7f, 1.3f, 0.0f}, 0.25f, Fit::Lane, "Lamp"},
    {"block_container_red.glb", "Container", {4.4f, 3.0f, 12.0f}, 0.15f, Fit::Lane},
    {"block_container_blue.glb", "Container", {4.4f, 3.0f, 12.0f}, 0.15f, Fit::Lane},
    {"block_container_green.glb", "Container", {4.4f, 3.0f, 12.0f}, 0.15f, Fit::Lane},
    {"train_downtown.glb", "Train", {4.5f, 4.5f, 30.0f}, 0.4f, Fit::Lane, "BogieFront BogieRear"},
    {"train_harbour.glb", "Train", {4.5f, 4.5f, 30.0f}, 0.4f, Fit::Lane, "BogieFront BogieRear"},
    {"train_night.glb", "Train", {4.5f, 4.5f, 30.0f}, 0.4f, Fit::Lane, "BogieFront BogieRear"},
    {"train_ramp.glb", "Ramp", {4.4f, 4.5f, 12.0f}, 0.4f, Fit::Lane},
    {"locomotive.glb", "Locomotive", {4.5f, 4.7f, 16.6f}, 0.3f, Fit::Lane, "LightL LightR Horn BogieFront BogieRear"},
    {"tunnel.glb", "Tunnel", {0.0f, 0.0f, 40.0f}, 0.2f, Fit::Any, "Roof WallL WallR Portal"},
    {"signal_lamp.glb", "Signal", {0.0f, 4.6f, 0.0f}, 0.2f, Fit::Scenery, "LampRed LampGreen"},
    {"wall_downtown.glb", "SideWalls", {0.0f, 0.0f, 40.0f}, 0.05f, Fit::Sides, "WallL WallR"},
    {"fence_harbour.glb", "SideWalls", {0.0f, 0.0f, 40.0f}, 0.05f, Fit::Sides, "WallL WallR"},
    {"wall_night.glb", "SideWalls", {0.0f, 0.0f, 40.0f}, 0.05f, Fit::Sides, "WallL WallR NeonL NeonR"},
    {"bonus_floor_panel.glb", "FloorPanel", {4.8f, 0.0f, 10.0f}, 0.1f, Fit::Any, "Edges"},
    {"bonus_box.glb", "BonusBox", {1.2f, 0.0f, 1.2f}, 0.05f, Fit::Pickup, "Lid Glow", "Bob"},
    {"bonus_portal.glb", "BonusPortal", {4.4f, 4.7f, 0.0f}, 0.2f, Fit::Lane, "Swirl", "Swirl"},
    {"next_gate.glb", "NextGate", {4.9f, 4.8f, 0.0f}, 0.2f, Fit::Lane, "Glow", "Pulse"},
    // Ground tiles.
    {"track_downtown.glb", "Track", {15.0f, 0.0f, 40.0f}, 0.05f, Fit::Track},
    {"track_harbour.glb", "Track", {15.0f, 0.0f, 40.0f}, 0.05f, Fit::Track},
    {"track_night.glb", "Track", {15.0f, 0.0f, 40.0f}, 0.05f, Fit::Track, "Lights"},
    // Pickups.
    {"pickup_key.glb", "Key", {}, 0.0f, Fit::Pickup, "", "Spin"},
    {"pickup_magnet.glb", "Magnet", {}, 0.0f, Fit::Pickup, "", "Spin"},
    {"pickup_sneakers.glb", "Sneakers", {}, 0.0f, Fit::Pickup, "", "Spin"},
    {"pickup_jetpack.glb", "Jetpack", {}, 0.0f, Fit::Pickup, "Flames", "Spin"},
    {"pickup_trampoline.glb", "Trampoline", {}, 0.0f, Fit::Pickup, "", "Bob"},
    {"pickup_multiplier.glb", "Multiplier", {1.0f, 1.0f, 0.0f}, 0.05f, Fit::Pickup, "", "Spin"},
    {"pickup_hoverbike.glb", "Hoverbike", {}, 0.0f, Fit::Pickup, "Pads", "Spin"},
    {"pickup_balloon.glb", "Balloon", {}, 0.0f, Fit::Pickup, "Hang", "Bob"},
    {"pickup_mystery_box.glb", "MysteryBox", {}, 0.0f, Fit::Pickup, "", "Spin"},
    {"hoverboard.glb", "Hoverboard", {0.5f, 0.0f, 1.6f}, 0.05f, Fit::Any, "Glow", "Hover"},
    // Scenery.
    {"downtown_office_tall.glb", "Building", {12.6f, 0.0f, 12.6f}, 0.1f, Fit::Scenery},
    {"downtown_office_glass.glb", "Building", {15.0f, 0.0f, 13.0f}, 0.1f, Fit::Scenery},
    {"downtown_shop_awning.glb", "Building", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery},
    {"downtown_cafe.glb", "Building", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery},
    {"downtown_brick_block.glb", "Building", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery},
    {"downtown_brick_tower.glb", "Building", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery},
    {"harbour_warehouse.glb", "Building", {14.6f, 0.0f, 20.6f}, 0.1f, Fit::Scenery},
    {"harbour_warehouse_brick.glb", "Building", {12.6f, 0.0f, 16.6f}, 0.1f, Fit::Scenery},
    {"harbour_crane.glb", "Crane", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery},
    {"harbour_containers.glb", "Containers", {0.0f, 7.8f, 0.0f}, 0.1f, Fit::Scenery},
    {"harbour_lighthouse.glb", "Lighthouse", {10.0f, 0.0f, 0.0f}, 0.4f, Fit::Scenery, "Lantern"},
    {"harbour_silos.glb", "Silos", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery},
    {"night_tower_windows.glb", "Building", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery, "Lights"},
    {"night_tower_bands.glb", "Building", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery, "Lights"},
    {"night_tower_spire.glb", "Building", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery, "Lights"},
    {"night_neon_shop.glb", "Building", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery, "Lights"},
    {"night_arcade.glb", "Building", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery, "Lights"},
    {"night_hotel.glb", "Building", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery, "Lights"},
    {"prop_tree.glb", "Tree", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery},
    {"prop_lamp_post.glb", "LampPost", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery, "Light"},
    {"prop_lamp_post_harbour.glb", "LampPost", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery, "Light"},
    {"prop_lamp_post_night.glb", "LampPost", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery, "Light"},
    {"prop_bench.glb", "Bench", {0.0f, 0.0f, 2.0f}, 0.05f, Fit::Scenery},
    {"prop_billboard_downtown.glb", "Billboard", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery},
    {"prop_billboard_harbour.glb", "Billboard", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery},
    {"prop_billboard_night.glb", "Billboard", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery, "Lights"},
    {"prop_neon_sign.glb", "NeonSign", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery, "Lights"},
    {"prop_bollard.glb", "Bollard", {0.0f, 0.0f, 0.0f}, 0.0f, Fit::Scenery},
    {"skyline_downtown.glb", "Skyline", {400.0f, 60.0f, 0.0f}, 6.0f, Fit::Scenery},
    {"skyline_harbour.glb", "Skyline", {400.0f, 60.0f, 0.0f}, 6.0f, Fit::Scenery},
    {"skyline_night.glb", "Skyline", {400.0f, 60.0f, 0.0f}, 6.0f, Fit::Scenery},
};

// Uses EXPECT throughout, so one run reports every side on which a model is out of place.
void ExpectFits(const Bounds& b, Fit fit) {
  // Slack for rounding where geometry is meant to end exactly on the tile's edge: x may reach
  // 7.52, but not 7.53.
  constexpr float e = 0.02f;
  const glm::vec3 size = b.size();
  switch (fit) {
    case Fit::Any: break;
    case Fit::Lane:
      // A lane has no slack here. A model 4.9 wide passes when centred, from -2.45 to 2.45, but
      // fails once it is moved sideways by more than 0.05.
      EXPECT_GE(b.lo.x, -2.5f);
      EXPECT_LE(b.hi.x, 2.5f);
      EXPECT_NEAR(b.lo.y, 0.0f, 0.05f) << "stands on the ground";
      break;
    case Fit::Track:
      EXPECT_GE(b.lo.x, -7.5f - e);
      EXPECT_LE(b.hi.x, 7.5f + e);
      EXPECT_GE(b.lo.z, -e);
      EXPECT_LE(b.hi.z, 40.0f + e);
      // Part of the tile may sink below the running surface at y = 0, but by no more than 0.4.
      EXPECT_GE(b.lo.y, -0.4f);
      EXPECT_LT(b.hi.y, 0.5f) << "nothing on the ground tile stands in the runner's way";
      break;
    case Fit::Sides:
      EXPECT_GE(b.lo.x, -10.0f);
      EXPECT_LE(b.hi.x, 10.0f);
      EXPECT_GE(b.lo.z, -e);
      EXPECT_LE(b.hi.z, 40.0f + e);
      EXPECT_NEAR(b.lo.y, 0.0f, 0.05f);
      break;
    case Fit::Pickup: {
      // Judged by the longest side alone, so a flat or thin pickup passes as long as one dimension
      // is between 0.7 and 1.4.
      const float longest = std::max({size.x, size.y, size.z});
      EXPECT_GT(longest, 0.7f);
      EXPECT_LT(longest, 1.4f);
      // Measures from the origin to the middle of the box. A box from -0.5 to 0.7 on one axis is
      // 0.1 off there, which is accepted.
      EXPECT_LT(glm::length((b.lo + b.hi) * 0.5f), 0.25f) << "centred on its origin";
      break;
    }
    case Fit::Scenery: EXPECT_NEAR(b.lo.y, 0.0f, 0.05f) << "stands on the ground"; break;
  }
}

// Side walls leave the track clear: each side stays outside the outer lanes.
TEST(CommittedModels, SideWallsAndTunnelWallsStayBeyondTheOuterLanes) {
  for (const char* file : {"wall_downtown.glb", "fence_harbour.glb", "wall_night.glb", "tunnel.glb"}) {
    SCOPED_TRACE(file);
    ModelLoadResult r = LoadModel(ModelPath(file));
    ASSERT_TRUE(r.ok()) << r.error;
    std::vector<glm::mat4> world = WorldMatrices(r.model);
    for (std::size_t n = 0; n < r.model.nodes.size(); ++n) {
      const NodeData& node = r.model.nodes[n];
      // These two nodes may reach across the track, so the limit applies to the other mesh nodes
      // only.
      if (node.mesh < 0 || node.name == "Roof" || node.name == "Portal") continue;
      for (const glm::vec3& p : r.model.meshes[node.mesh].positions) {
        const float x = glm::vec3(world[n] * glm::vec4(p, 1.0f)).x;
        // The outer lanes are centred on x = -5 and 5 and reach 2.5 further, hence 7.5. The
        // absolute value covers both walls at once, and ASSERT stops at the first bad vertex
        // instead of reporting thousands.
        ASSERT_GT(std::fabs(x), 7.5f) << node.name;
      }
    }
  }
}

// Nodes the game drives must sit where it expects them.
TEST(CommittedModels, DrivenNodesSitWhereTheGameExpectsThem) {
  struct Place {
    const char* file;
    const char* node;
    // Opposite corners, both inclusive; lo must not exceed hi on any axis.
    glm::vec3 lo, hi;  // the node's rest position in model space lies in this box
  };
  const Place places[] = {
      {"locomotive.glb", "LightL", {-2.25f, 0.8f, -8.5f}, {-0.5f, 3.0f, -7.0f}},
      {"locomotive.glb", "LightR", {0.5f, 0.8f, -8.5f}, {2.25f, 3.0f, -7.0f}},
      {"locomotive.glb", "Horn", {-2.25f, 4.0f, -8.0f}, {2.25f, 5.0f, 0.0f}},
      {"signal_lamp.glb", "LampRed", {-0.3f, 3.9f, -0.5f}, {0.3f, 4.6f, 0.0f}},
      {"signal_lamp.glb", "LampGreen", {-0.3f, 3.4f, -0.5f}, {0.3f, 4.0f, 0.0f}},
      {"tunnel.glb", "Roof", {-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}},
      {"pickup_balloon.glb", "Hang", {-0.1f, -0.6f, -0.1f}, {0.1f, -0.3f, 0.1f}},
      {"bonus_box.glb", "Lid", {-0.1f, 0.3f, 0.5f}, {0.1f, 0.6f, 0.7f}},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(std::string(p.file) + " " + p.node);
    ModelLoadResult r = LoadModel(ModelPath(p.file));
    ASSERT_TRUE(r.ok()) << r.error;
    const int n = r.model.FindNode(p.node);
    // A missing node gives a negative index, which must not reach the lookup below.
    ASSERT_GE(n, 0);
    // The fourth column of a world matrix is its translation, so this is where the node's own
    // origin lands once all its parents are applied.
    const glm::vec3 at(WorldMatrices(r.model)[n][3]);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(at[axis], p.lo[axis]) << "axis " << axis;
      EXPECT_LE(at[axis], p.hi[axis]) << "axis " << axis;
    }
  }
  // The red lamp is above the green one, and the tunnel's roof clears a carriage roof.
  ModelLoadResult signal = LoadModel(ModelPath("signal_lamp.glb"));
  ASSERT_TRUE(signal.ok());
  // The two boxes above overlap from y = 3.9 to 4.0, so on their own they would not prove the
  // order of the lamps.
  EXPECT_GT(signal.model.nodes[signal.model.FindNode("LampRed")].translation.y,
            signal.model.nodes[signal.model.FindNode("LampGreen")].translation.y);
}

// Carries no state of its own; it ties the test body to the rows of kModels.
class CommittedModel : public testing::TestWithParam<ModelCase> {};

TEST_P(CommittedModel, LoadsWithConsistentMeshesAndClips) {
  const ModelCase& c = GetParam();
  ModelLoadResult r = LoadModel(ModelPath(c.file));
  ASSERT_TRUE(r.ok()) << r.error;
  const ModelData& m = r.model;
  // Has to hold before roots[0] is read in the next check.
  ASSERT_EQ(m.roots.size(), 1u);
  EXPECT_EQ(m.nodes[m.roots[0]].name, c.root);
  ASSERT_FALSE(m.meshes.empty());
  for (const MeshData& mesh : m.meshes) {
    SCOPED_TRACE(mesh.name);
    ASSERT_FALSE(mesh.positions.empty());
    EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
    EXPECT_EQ(mesh.colours.size(), mesh.positions.size());
    // Texture coordinates are optional, but when present there must be one for each vertex, as
    // with normals and colours.
    EXPECT_TRUE(mesh.uvs.empty() || mesh.uvs.size() == mesh.positions.size());
    // The winding loop below reads indices in threes and would run past the end on a remainder.
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    // Fatal on purpose, since the indices are used to read positions further down.
    for (std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.positions.size());
    for (const glm::vec3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
    // Flat facets face away from the part: the normal agrees with the triangle's winding.
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      const glm::vec3 &a = mesh.positions[mesh.indices[t]], &b = mesh.positions[mesh.indices[t + 1]],
                      &d = mesh.positions[mesh.indices[t + 2]];
      // The cross product points to the side from which the corners run anticlockwise. For
      // (0,0,0), (1,0,0), (0,1,0) it is (0,0,1), and its dot product with a normal of (0,0,1) is
      // 1. A triangle without area gives 0 and fails as well.
      ASSERT_GT(glm::dot(glm::cross(b - a, d - a), mesh.normals[mesh.indices[t]]), 0.0f) << "triangle " << t / 3;
    }
  }
  for (const ClipData& clip : m.clips) {
    SCOPED_TRACE(clip.name);
    EXPECT_GT(clip.length, 0.0f);
    for (const ChannelData& ch : clip.channels) {
      ASSERT_GE(ch.node, 0);
      ASSERT_LT(ch.node, static_cast<int>(m.nodes.size()));
      // A channel stores its target both as an index and as a path, and the two must name the same
      // node.
      EXPECT_EQ(ch.nodePath, m.NodePath(ch.node));
      EXPECT_EQ(ch.values.size(), ch.times.size());
      // A channel may end before its clip does, but never after it. Looping clips are held to the
      // exact end further down.
      EXPECT_LE(ch.times.back(), clip.length);
      if (ch.property == ChannelProperty::Rotation) {
        // Rotations are quaternions and must have unit length to be pure rotations. Other
        // properties use the same vec4 storage but have no fixed length.
        for (const glm::vec4& q : ch.values) ASSERT_NEAR(glm::length(q), 1.0f, 1e-3f);
      }
    }
  }
  const Bounds bounds = RestBounds(m);
  glm::vec3 size = bounds.size();
  for (int axis = 0; axis < 3; ++axis)
    if (c.size[axis] > 0.0f) {
      EXPECT_NEAR(size[axis], c.size[axis], c.tolerance) << "axis " << axis;
    }
  ExpectFits(bounds, c.fit);
  std::istringstream nodes(c.nodes);
  // Extraction splits at white space, so "Lid Glow" gives two lookups and an empty string gives
  // none.
  for (std::string name; nodes >> name;) EXPECT_GE(m.FindNode(name), 0) << "no node " << name;
  if (*c.loop != '\0') {
    const ClipData* clip = m.FindClip(c.loop);
    ASSERT_NE(clip, nullptr) << "no clip " << c.loop;
    for (const ChannelData& ch : clip->channels) {
      SCOPED_TRACE(ch.nodePath);
      // Without a key at the very end, comparing the first and last keys would say nothing about
      // the moment the clip wraps round.
      EXPECT_FLOAT_EQ(ch.times.back(), clip->length);
      const glm::vec4 first = ch.values.front(), last = ch.values.back();
      if (ch.property == ChannelProperty::Rotation) {
        // A quaternion and its negative describe the same rotation, hence the absolute value. A
        // full turn may start at w = 1 and end at w = -1; the dot product is -1 and the loop still
        // counts as closed.
        EXPECT_NEAR(std::fabs(glm::dot(first, last)), 1.0f, 1e-5f) << "the loop ends where it starts";
      } else {
        EXPECT_NEAR(glm::distance(glm::vec3(first), glm::vec3(last)), 0.0f, 1e-5f) << "the loop ends where it starts";
      }
    }
  }
}

// Test names may not contain a dot, so the extension is cut off and the rest is joined in
// capitals: "barrier_jump_sign.glb" becomes BarrierJumpSign and "hero_002.glb" becomes Hero002.
INSTANTIATE_TEST_SUITE_P(Assets, CommittedModel, testing::ValuesIn(kModels), [](const auto& param) {
  std::string name = param.param.file;
  name = name.substr(0, name.find('.'));
  std::string out;
  bool upper = true;
  for (char ch : name) {
    if (ch == '_') {
      upper = true;
      continue;
    }
    // The cast to unsigned char matters because toupper is undefined for negative values. Digits
    // come back unchanged.
    out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
    upper = false;
  }
  return out;
});

// Every hero shares the rig, its clips and the points the game attaches things to.
class Hero : public testing::TestWithParam<const char*> {
 protected:
  // Runs before each test, so every test gets a freshly loaded hero. A failed ASSERT here keeps
  // the test body from running with an empty model.
  void SetUp() override {
    ModelLoadResult r = LoadModel(ModelPath(GetParam()));
    ASSERT_TRUE(r.ok()) << r.error;
    model_ = std::move(r.model);
    hero_ = &model_;
  }
  ModelData model_;
  // Points at model_ once SetUp has succeeded, and is null before that.
  ModelData* hero_ = nullptr;
};

TEST_P(Hero, HasTheSkeletonAndAttachmentPointsTheGameFinds) {
  const char* const paths[] = {
      "Runner/Hips/Spine/Chest/Neck/Head/Eyes",   "Runner/Hips/Spine/Chest/BackBoard",
      "Runner/Hips/Spine/Chest/ShoulderL/ArmL/ForeArmL/HandL", "Runner/Hips/Spine/Chest/ShoulderR/ArmR/ForeArmR/HandR",
      "Runner/Hips/ThighL/ShinL/FootL",          "Runner/Hips/ThighR/ShinR/FootR",
      "Runner/BoardMount",
  };
  for (const char* path : paths) {
    // Takes the part after the last slash, so "Runner/Hips/ThighL/ShinL/FootL" is looked up as
    // "FootL". Comparing the full path afterwards checks every joint above it too.
    std::string leaf = std::string(path).substr(std::string(path).rfind('/') + 1);
    int node = hero_->FindNode(leaf);
    ASSERT_GE(node, 0) << leaf;
    EXPECT_EQ(hero_->NodePath(node), path);
  }
}

TEST_P(Hero, StandsOnTheGroundWithItsLeftSideTowardsMinusX) {
  std::vector<glm::mat4> world = WorldMatrices(*hero_);
  EXPECT_NEAR(RestBounds(*hero_).lo.y, 0.0f, 0.02f);
  for (const char* side : {"Hand", "Foot", "Shoulder"}) {
    float left = world[hero_->FindNode(std::string(side) + "L")][3].x;
    float right = world[hero_->FindNode(std::string(side) + "R")][3].x;
    EXPECT_LT(left, 0.0f) << side;
    // The pairs must mirror each other: a left hand at x = -0.3 needs the right one at 0.3, to
    // within 0.0001.
    EXPECT_NEAR(left, -right, 1e-4f) << side;
  }
}

struct ClipCase {
  const char* name;
  float length;  // authored: the time on screen times the speed the game plays it at
  bool loops;
};
// Jump is authored at 0.7 * 1.75 = 1.225 s, which fills 0.7 s when played at 1.75 times the speed.
const ClipCase kClips[] = {{"Run", 0.5f, true},         {"Jump", 0.7f * 1.75f, false}, {"Roll", 0.6f, false},
                           {"LeftMove", 0.225f, false}, {"RightMove", 0.225f, false},  {"Idle", 2.0f, true},
                           {"RunSkis", 1.2f, true},     {"JumpPower", 1.0f, true},     {"ActionMenu", 2.4f, true},
                           {"OhNo", 0.7f, false},       {"DieCatch", 1.0f, false},     {"Driver", 2.0f, true}};

TEST_P(Hero, ClipsHaveTheirLengthsAndLoopingClipsCloseExactly) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.name);
    const ClipData* clip = hero_->FindClip(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, c.length, 1e-4f);
    // Clips that play once may end in a different pose from the one they start in.
    if (!c.loops) continue;
    for (const ChannelData& ch : clip->channels) {
      // Stricter than the loop check for the committed models: the keys must match exactly, so a
      // negated quaternion fails here.
      EXPECT_EQ(ch.values.front(), ch.values.back()) << ch.nodePath;
      EXPECT_FLOAT_EQ(ch.times.back(), clip->length) << ch.nodePath;
    }
  }
}

// Switching clips must not strand a joint where the previous clip left it.
TEST_P(Hero, EveryClipDrivesTheSameJoints) {
  // Reduces a clip to a sorted list of joint and property pairs. Sorting makes the order of
  // channels in the file irrelevant, while a missing or doubled channel still shows up as a
  // difference.
  auto driven = [](const ClipData& clip) {
    std::vector<std::pair<std::string, int>> set;
    for (const ChannelData& ch : clip.channels) set.emplace_back(ch.nodePath, static_cast<int>(ch.property));
    std::sort(set.begin(), set.end());
    return set;
  };
  const auto run = driven(*hero_->FindClip("Run"));
  // Keeps the comparison below from passing merely because all clips are empty or nearly so.
  EXPECT_GT(run.size(), 18u);
  for (const ClipData& clip : hero_->clips) EXPECT_EQ(driven(clip), run) << clip.name;
}

// The legs actually swing: thighs move through a wide arc, in opposition.
TEST_P(Hero, RunSwingsTheLegsInOpposition) {
  const ClipData* run = hero_->FindClip("Run");
  // Rotation about the x axis, in degrees, of the first matching joint at one key. If no channel
  // matches, the result is 0, which makes the product tested below 0 and fails the test.
  auto pitchAt = [&](const char* node, std::size_t key) {
    for (const ChannelData& ch : run->channels)
      if (ch.property == ChannelProperty::Rotation && ch.nodePath.ends_with(node)) {
        glm::vec4 q = ch.values[key];
        // The keys are stored as x, y, z, w, but this constructor takes w first.
        return glm::degrees(glm::pitch(glm::quat(q.w, q.x, q.y, q.z)));
      }
    return 0.0f;
  };
  const std::size_t quarter = 3;  // 0.15 s into a 0.5 s cycle at 20 keys/s
  float left = pitchAt("ThighL", quarter), right = pitchAt("ThighR", quarter);
  // With the thighs at 35 and -35 degrees the gap is 70, which passes; the sign check below then
  // rules out both legs leaning the same way.
  EXPECT_GT(std::fabs(left - right), 60.0f);
  EXPECT_LT(left * right, 0.0f);  // one forward, one back
}

INSTANTIATE_TEST_SUITE_P(Heroes, Hero, testing::Values("hero.glb", "hero_002.glb", "hero_003.glb"));

// A minimal binary glTF: one triangle without normals or colours.
std::vector<std::uint8_t> Glb(const nlohmann::json& json, std::vector<std::uint8_t> bin) {
  // Both chunks must fill whole groups of four bytes. The JSON is padded with spaces, which a
  // parser ignores, and the binary part with zeros. The caller's buffer is untouched because bin
  // is a copy.
  std::string text = json.dump();
  while (text.size() % 4) text.push_back(' ');
  while (bin.size() % 4) bin.push_back(0);
  std::vector<std::uint8_t> out;
  auto put32 = [&](std::uint32_t v) {
    // Writes the lowest byte first whatever the host's byte order: 2 becomes 2, 0, 0, 0.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  // Going through std::string leaves out the literal's terminating zero, which would shift
  // everything after it.
  for (char ch : std::string("glTF")) out.push_back(static_cast<std::uint8_t>(ch));
  put32(2);
  // The total covers the 12-byte file header and an 8-byte header before each chunk. With 44
  // binary bytes it is the padded text size plus 72.
  put32(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
  put32(static_cast<std::uint32_t>(text.size()));
  put32(0x4E4F534A);
  out.insert(out.end(), text.begin(), text.end());
  put32(static_cast<std::uint32_t>(bin.size()));
  put32(0x004E4942);
  out.insert(out.end(), bin.begin(), bin.end());
  return out;
}

// Each instance starts out valid. Tests change json or bin directly, and bytes() packs whatever
// they hold at the time of the call.
struct TriangleFile {
  // The offsets must agree with bin below: three positions of 12 bytes fill 0 to 35, three 2-byte
  // indices fill 36 to 41, and two spare bytes bring the buffer to 44.
  nlohmann::json json = nlohmann::json::parse(R"({
    "asset": {"version": "2.0"},
    "buffers": [{"byteLength": 44}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                    {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                   "min": [0, 0, 0], "max": [1, 1, 0]},
                  {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
    "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
    "nodes": [{"name": "Root", "children": [1]}, {"name": "Leaf", "mesh": 0}],
    "scenes": [{"nodes": [0]}], "scene": 0})");
  std::vector<std::uint8_t> bin = [] {
    const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::uint16_t idx[3] = {0, 1, 2};
    std::vector<std::uint8_t> b(44, 0);
    std::memcpy(b.data(), pos, sizeof pos);
    std::memcpy(b.data() + 36, idx, sizeof idx);
    return b;
  }();
  std::vector<std::uint8_t> bytes() const { return Glb(json, bin); }
};

TEST(ModelLoader, FillsInMissingNormalsAndColours) {
  ModelLoadResult r = LoadModelFromMemory(TriangleFile().bytes(), "tri.glb");
  ASSERT_TRUE(r.ok()) << r.error;
  const MeshData& mesh = r.model.meshes.at(0);
  ASSERT_EQ(mesh.normals.size(), 3u);
  // The normal has to come from the winding: the edges (1,0,0) and (0,1,0) give (0,0,1).
  for (const glm::vec3& n : mesh.normals) EXPECT_NEAR(n.z, 1.0f, 1e-5f);
  for (const glm::vec4& c : mesh.colours) EXPECT_EQ(c, glm::vec4(1.0f));
  EXPECT_EQ(r.model.nodes[1].parent, 0);
  EXPECT_EQ(r.model.NodePath(1), "Root/Leaf");
}

TEST(ModelLoader, ReadsTextGltfAndMatrixNodes) {
  TriangleFile file;
  // Text glTF with the buffer inline as a data URI, and a node placed by a matrix.
  static const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string b64;
  // Three bytes become four characters, with missing bytes read as zero and shown as '='. The 44
  // bytes make 15 groups; the last has only two bytes and so ends in a single '='.
  for (std::size_t i = 0; i < file.bin.size(); i += 3) {
    std::uint32_t v = file.bin[i] << 16 | (i + 1 < file.bin.size() ? file.bin[i + 1] << 8 : 0) |
                      (i + 2 < file.bin.size() ? file.bin[i + 2] : 0);
    b64 += kBase64[(v >> 18) & 63];
    b64 += kBase64[(v >> 12) & 63];
    b64 += i + 1 < file.bin.size() ? kBase64[(v >> 6) & 63] : '=';
    b64 += i + 2 < file.bin.size() ? kBase64[v & 63] : '=';
  }
  file.json["buffers"][0]["uri"] = "data:application/octet-stream;base64," + b64;
  // glTF lists matrices column by column, so the last four numbers hold the translation (1, 2, 3)
  // and the diagonal holds a scale of 2.
  file.json["nodes"][1]["matrix"] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
  const auto path = std::filesystem::temp_directory_path() / "zelvoran_loader_test.gltf";
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the loader opens it.
  std::ofstream(path) << file.json.dump();
  ModelLoadResult r = LoadModel(path.string());
  // Removed before the checks, so a failing one does not leave the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(r.ok()) << r.error;
  const NodeData& leaf = r.model.nodes[1];
  EXPECT_NEAR(glm::distance(leaf.translation, glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(leaf.scale, glm::vec3(2)), 0.0f, 1e-5f);
  EXPECT_EQ(r.model.meshes.at(0).positions.size(), 3u);
}

struct BrokenCase {
  const char* what;
  const char* reason;  // expected in the error
  // Alters a fresh TriangleFile in place before it is packed.
  std::function<void(TriangleFile&)> damage;
};

TEST(ModelLoader, RefusesBrokenFilesWithAnError) {
  // Each case breaks one rule. Forty positions need 480 bytes from a 36-byte view. Byte 40 is the
  // low half of the third index, so 9 points past three vertices. The loop makes Root a child of
  // its own child, and node X claims Leaf, which Root already owns.
  const BrokenCase cases[] = {
      {"accessor longer than its view", "past the end", [](TriangleFile& f) { f.json["accessors"][0]["count"] = 40; }},
      {"index past the vertices", "out of range", [](TriangleFile& f) { f.bin[40] = 9; }},
      {"lines instead of triangles", "triangle", [](TriangleFile& f) { f.json["meshes"][0]["primitives"][0]["mode"] = 1; }},
      {"node loop", "own ancestor", [](TriangleFile& f) { f.json["nodes"][1]["children"] = {0}; }},
      {"two parents", "two parents", [](TriangleFile& f) { f.json["nodes"].push_back({{"name", "X"}, {"children", {1}}}); }},
      {"child out of range", "child index", [](TriangleFile& f) { f.json["nodes"][0]["children"] = {7}; }},
      {"keys out of order", "ascending", [](TriangleFile& f) {
         // times 1, 0 as floats, values two vec3 at offset 0 (reusing the positions).
         const float times[2] = {1.0f, 0.0f};
         // Taken before the buffer grows: the times start at byte 44 and the buffer ends at 52.
         std::size_t at = f.bin.size();
         f.bin.resize(at + 8);
         std::memcpy(f.bin.data() + at, times, 8);
         // The declared length has to grow with the data, or the file could be refused for that
         // instead of for its key order.
         f.json["buffers"][0]["byteLength"] = f.bin.size();
         f.json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", 8}});
         // The new view and this accessor both get index 2, and the accessor for the values gets
         // index 3. The sampler below refers to these numbers, so the order of the insertions
         // matters.
         f.json["accessors"].push_back({{"bufferView", 2}, {"componentType", 5126}, {"count", 2}, {"type", "SCALAR"},
                                        {"min", {0}}, {"max", {1}}});
         f.json["accessors"].push_back({{"bufferView", 0}, {"componentType", 5126}, {"count", 2}, {"type", "VEC3"}});
         f.json["animations"] = {{{"name", "Bad"},
                                  {"samplers", {{{"input", 2}, {"output", 3}}}},
                                  {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}}}};
       }},
  };
  // Shows that the refusals below come from the damage and not from the base file.
  ASSERT_TRUE(LoadModelFromMemory(TriangleFile().bytes(), "tri.glb").ok());  // the undamaged file loads
  for (const BrokenCase& c : cases) {
    TriangleFile file;
    c.damage(file);
    ModelLoadResult r = LoadModelFromMemory(file.bytes(), "broken.glb");
    EXPECT_FALSE(r.ok()) << c.what;
    // An error must name the file as well as the cause, so that a failed load can be traced to its
    // asset.
    EXPECT_NE(r.error.find("broken.glb"), std::string::npos) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    // A refused file must not leave a half-filled model behind.
    EXPECT_TRUE(r.model.nodes.empty() && r.model.meshes.empty()) << c.what;
  }
}

TEST(ModelLoader, RefusesMissingAndGarbageFiles) {
  EXPECT_NE(LoadModel("/nonexistent/hero.glb").error.find("not found"), std::string::npos);
  // No bytes at all, fewer bytes than the 12-byte header, a valid file cut short while its header
  // still states the full length, and a well-formed container whose JSON is an empty object.
  const std::vector<std::vector<std::uint8_t>> garbage = {
      std::vector<std::uint8_t>(),
      std::vector<std::uint8_t>(5, 'h'),
      [] {
        auto b = TriangleFile().bytes();
        b.resize(b.size() / 2);  // cut in the middle
        return b;
      }(),
      Glb(nlohmann::json::object(), {}),
  };
  for (std::size_t i = 0; i < garbage.size(); ++i) {
    ModelLoadResult r = LoadModelFromMemory(garbage[i], "junk.glb");
    EXPECT_FALSE(r.ok()) << "case " << i;
    EXPECT_NE(r.error.find("junk.glb"), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace zv
