#include "platform/assets/model_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/assets/asset_paths.h"

namespace zv {
namespace {

std::string ModelPath(const std::string& file) { return AssetPaths::Resolve("models/" + file).string(); }

// World transforms of the rest pose.
std::vector<glm::mat4> WorldMatrices(const ModelData& m) {
  std::vector<glm::mat4> world(m.nodes.size());
  std::function<void(int, const glm::mat4&)> walk = [&](int n, const glm::mat4& parent) {
    const NodeData& node = m.nodes[n];
    world[n] = parent * glm::translate(glm::mat4(1.0f), node.translation) * glm::mat4_cast(node.rotation) *
               glm::scale(glm::mat4(1.0f), node.scale);
    for (int c : node.children) walk(c, world[n]);
  };
  for (int r : m.roots) walk(r, glm::mat4(1.0f));
  return world;
}

struct Bounds {
  glm::vec3 lo{1e9f}, hi{-1e9f};
  glm::vec3 size() const { return hi - lo; }
};

Bounds RestBounds(const ModelData& m) {
  Bounds b;
  std::vector<glm::mat4> world = WorldMatrices(m);
  for (std::size_t n = 0; n < m.nodes.size(); ++n) {
    if (m.nodes[n].mesh < 0) continue;
    for (const glm::vec3& p : m.meshes[m.nodes[n].mesh].positions) {
      glm::vec3 w(world[n] * glm::vec4(p, 1.0f));
      b.lo = glm::min(b.lo, w);
      b.hi = glm::max(b.hi, w);
    }
  }
  return b;
}

// The committed models with the size the game's layout relies on (lanes 5 apart).
struct ModelCase {
  const char* file;
  const char* root;
  glm::vec3 size;
  float tolerance;
};
const ModelCase kModels[] = {
    {"hero.glb", "Hips", {0.0f, 2.2f, 0.0f}, 0.1f},
    {"coin.glb", "Coin", {1.0f, 1.0f, 0.0f}, 0.05f},
    {"barrier_low.glb", "BarrierLow", {4.6f, 1.2f, 0.0f}, 0.15f},
    {"barrier_high.glb", "BarrierHigh", {4.8f, 2.5f, 0.0f}, 0.2f},
    {"train.glb", "Train", {4.5f, 4.5f, 30.0f}, 0.4f},
    {"track_straight.glb", "Track", {15.0f, 0.0f, 40.0f}, 0.1f},
};

class CommittedModel : public testing::TestWithParam<ModelCase> {};

TEST_P(CommittedModel, LoadsWithConsistentMeshesAndClips) {
  const ModelCase& c = GetParam();
  ModelLoadResult r = LoadModel(ModelPath(c.file));
  ASSERT_TRUE(r.ok()) << r.error;
  const ModelData& m = r.model;
  ASSERT_EQ(m.roots.size(), 1u);
  EXPECT_EQ(m.nodes[m.roots[0]].name, c.root);
  ASSERT_FALSE(m.meshes.empty());
  for (const MeshData& mesh : m.meshes) {
    SCOPED_TRACE(mesh.name);
    ASSERT_FALSE(mesh.positions.empty());
    EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
    EXPECT_EQ(mesh.colours.size(), mesh.positions.size());
    EXPECT_TRUE(mesh.uvs.empty() || mesh.uvs.size() == mesh.positions.size());
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    for (std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.positions.size());
    for (const glm::vec3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
    // Flat facets face away from the part: the normal agrees with the triangle's winding.
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      const glm::vec3 &a = mesh.positions[mesh.indices[t]], &b = mesh.positions[mesh.indices[t + 1]],
                      &d = mesh.positions[mesh.indices[t + 2]];
      ASSERT_GT(glm::dot(glm::cross(b - a, d - a), mesh.normals[mesh.indices[t]]), 0.0f) << "triangle " << t / 3;
    }
  }
  for (const ClipData& clip : m.clips) {
    SCOPED_TRACE(clip.name);
    EXPECT_GT(clip.length, 0.0f);
    for (const ChannelData& ch : clip.channels) {
      ASSERT_GE(ch.node, 0);
      ASSERT_LT(ch.node, static_cast<int>(m.nodes.size()));
      EXPECT_EQ(ch.nodePath, m.NodePath(ch.node));
      EXPECT_EQ(ch.values.size(), ch.times.size());
      EXPECT_LE(ch.times.back(), clip.length);
      if (ch.property == ChannelProperty::Rotation) {
        for (const glm::vec4& q : ch.values) ASSERT_NEAR(glm::length(q), 1.0f, 1e-3f);
      }
    }
  }
  glm::vec3 size = RestBounds(m).size();
  for (int axis = 0; axis < 3; ++axis)
    if (c.size[axis] > 0.0f) {
      EXPECT_NEAR(size[axis], c.size[axis], c.tolerance) << "axis " << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, CommittedModel, testing::ValuesIn(kModels),
                         [](const auto& param) { return std::string(param.param.root); });

class Hero : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ModelLoadResult r = LoadModel(ModelPath("hero.glb"));
    ASSERT_TRUE(r.ok()) << r.error;
    hero_ = new ModelData(std::move(r.model));
  }
  static void TearDownTestSuite() { delete hero_; }
  static ModelData* hero_;
};
ModelData* Hero::hero_ = nullptr;

TEST_F(Hero, HasTheSkeletonAndAttachmentPointsTheGameFinds) {
  const char* const paths[] = {
      "Hips/Spine/Chest/Neck/Head/Cap",        "Hips/Spine/Chest/Backpack",
      "Hips/Spine/Chest/ShoulderL/ArmL/ForeArmL/HandL", "Hips/Spine/Chest/ShoulderR/ArmR/ForeArmR/HandR",
      "Hips/ThighL/ShinL/FootL",               "Hips/ThighR/ShinR/FootR",
  };
  for (const char* path : paths) {
    std::string leaf = std::string(path).substr(std::string(path).rfind('/') + 1);
    int node = hero_->FindNode(leaf);
    ASSERT_GE(node, 0) << leaf;
    EXPECT_EQ(hero_->NodePath(node), path);
  }
}

TEST_F(Hero, StandsOnTheGroundWithItsLeftSideTowardsMinusX) {
  std::vector<glm::mat4> world = WorldMatrices(*hero_);
  EXPECT_NEAR(RestBounds(*hero_).lo.y, 0.0f, 0.02f);
  for (const char* side : {"Hand", "Foot", "Shoulder"}) {
    float left = world[hero_->FindNode(std::string(side) + "L")][3].x;
    float right = world[hero_->FindNode(std::string(side) + "R")][3].x;
    EXPECT_LT(left, 0.0f) << side;
    EXPECT_NEAR(left, -right, 1e-4f) << side;
  }
}

struct ClipCase {
  const char* name;
  float length;
  bool loops;
};
const ClipCase kClips[] = {{"Run", 0.6f, true},       {"Jump", 0.8f, false},      {"Roll", 0.7f, false},
                           {"LeftMove", 0.35f, false}, {"RightMove", 0.35f, false}, {"Idle", 2.0f, true},
                           {"Fall", 1.0f, false},     {"Stumble", 0.6f, false}};

TEST_F(Hero, ClipsHaveTheirLengthsAndLoopingClipsCloseExactly) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.name);
    const ClipData* clip = hero_->FindClip(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, c.length, 1e-4f);
    if (!c.loops) continue;
    for (const ChannelData& ch : clip->channels) {
      EXPECT_EQ(ch.values.front(), ch.values.back()) << ch.nodePath;
      EXPECT_FLOAT_EQ(ch.times.back(), clip->length) << ch.nodePath;
    }
  }
}

// Switching clips must not strand a joint where the previous clip left it.
TEST_F(Hero, EveryClipDrivesTheSameJoints) {
  auto driven = [](const ClipData& clip) {
    std::vector<std::pair<std::string, int>> set;
    for (const ChannelData& ch : clip.channels) set.emplace_back(ch.nodePath, static_cast<int>(ch.property));
    std::sort(set.begin(), set.end());
    return set;
  };
  const auto run = driven(*hero_->FindClip("Run"));
  EXPECT_GT(run.size(), 18u);
  for (const ClipData& clip : hero_->clips) EXPECT_EQ(driven(clip), run) << clip.name;
}

// The legs actually swing: thighs move through a wide arc, in opposition.
TEST_F(Hero, RunSwingsTheLegsInOpposition) {
  const ClipData* run = hero_->FindClip("Run");
  auto pitchAt = [&](const char* node, std::size_t key) {
    for (const ChannelData& ch : run->channels)
      if (ch.property == ChannelProperty::Rotation && ch.nodePath.ends_with(node)) {
        glm::vec4 q = ch.values[key];
        return glm::degrees(glm::pitch(glm::quat(q.w, q.x, q.y, q.z)));
      }
    return 0.0f;
  };
  const std::size_t quarter = 5;  // 0.15 s into a 0.6 s cycle at 30 keys/s
  float left = pitchAt("ThighL", quarter), right = pitchAt("ThighR", quarter);
  EXPECT_GT(std::fabs(left - right), 60.0f);
  EXPECT_LT(left * right, 0.0f);  // one forward, one back
}

// A minimal binary glTF: one triangle without normals or colours.
std::vector<std::uint8_t> Glb(const nlohmann::json& json, std::vector<std::uint8_t> bin) {
  std::string text = json.dump();
  while (text.size() % 4) text.push_back(' ');
  while (bin.size() % 4) bin.push_back(0);
  std::vector<std::uint8_t> out;
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  for (char ch : std::string("glTF")) out.push_back(static_cast<std::uint8_t>(ch));
  put32(2);
  put32(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
  put32(static_cast<std::uint32_t>(text.size()));
  put32(0x4E4F534A);
  out.insert(out.end(), text.begin(), text.end());
  put32(static_cast<std::uint32_t>(bin.size()));
  put32(0x004E4942);
  out.insert(out.end(), bin.begin(), bin.end());
  return out;
}

struct TriangleFile {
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
  for (std::size_t i = 0; i < file.bin.size(); i += 3) {
    std::uint32_t v = file.bin[i] << 16 | (i + 1 < file.bin.size() ? file.bin[i + 1] << 8 : 0) |
                      (i + 2 < file.bin.size() ? file.bin[i + 2] : 0);
    b64 += kBase64[(v >> 18) & 63];
    b64 += kBase64[(v >> 12) & 63];
    b64 += i + 1 < file.bin.size() ? kBase64[(v >> 6) & 63] : '=';
    b64 += i + 2 < file.bin.size() ? kBase64[v & 63] : '=';
  }
  file.json["buffers"][0]["uri"] = "data:application/octet-stream;base64," + b64;
  file.json["nodes"][1]["matrix"] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
  const auto path = std::filesystem::temp_directory_path() / "zelvoran_loader_test.gltf";
  std::ofstream(path) << file.json.dump();
  ModelLoadResult r = LoadModel(path.string());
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
  std::function<void(TriangleFile&)> damage;
};

TEST(ModelLoader, RefusesBrokenFilesWithAnError) {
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
         std::size_t at = f.bin.size();
         f.bin.resize(at + 8);
         std::memcpy(f.bin.data() + at, times, 8);
         f.json["buffers"][0]["byteLength"] = f.bin.size();
         f.json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", 8}});
         f.json["accessors"].push_back({{"bufferView", 2}, {"componentType", 5126}, {"count", 2}, {"type", "SCALAR"},
                                        {"min", {0}}, {"max", {1}}});
         f.json["accessors"].push_back({{"bufferView", 0}, {"componentType", 5126}, {"count", 2}, {"type", "VEC3"}});
         f.json["animations"] = {{{"name", "Bad"},
                                  {"samplers", {{{"input", 2}, {"output", 3}}}},
                                  {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}}}};
       }},
  };
  ASSERT_TRUE(LoadModelFromMemory(TriangleFile().bytes(), "tri.glb").ok());  // the undamaged file loads
  for (const BrokenCase& c : cases) {
    TriangleFile file;
    c.damage(file);
    ModelLoadResult r = LoadModelFromMemory(file.bytes(), "broken.glb");
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_NE(r.error.find("broken.glb"), std::string::npos) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    EXPECT_TRUE(r.model.nodes.empty() && r.model.meshes.empty()) << c.what;
  }
}

TEST(ModelLoader, RefusesMissingAndGarbageFiles) {
  EXPECT_NE(LoadModel("/nonexistent/hero.glb").error.find("not found"), std::string::npos);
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
