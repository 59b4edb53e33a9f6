// Street furniture and the distant skyline. Props stand on y = 0 at their origin; lamp posts
// and billboards face the track when placed on the +x side (their arm and face point -x), so
// rotate them 180 degrees about y for the -x side.
#include <array>
#include <cmath>

#include "kit.h"
#include "models.h"

namespace zv::gen {
namespace {

constexpr float kPi = 3.14159265358979323846f;

bool Tree(const std::string& path, std::string* error) {
  // A round street tree 6 high on a grate.
  PartModel model("Tree");
  MeshBuilder& m = model.Root();
  m.Box(At(0, 0.02f, 0), {1.4f, 0.04f, 1.4f}, Rgb(60, 60, 64));
  m.Cylinder(At(0, 1.6f, 0), 0.22f, 3.2f, 8, Rgb(110, 80, 54));
  const glm::vec3 blobs[] = {{0, 4.4f, 0}, {0.9f, 3.8f, 0.3f}, {-0.8f, 3.9f, -0.4f}, {0.2f, 5.3f, -0.3f}, {-0.3f, 3.7f, 0.9f}};
  const float sizes[] = {1.7f, 1.1f, 1.2f, 1.1f, 1.0f};
  const glm::vec4 leaves[] = {Rgb(78, 150, 64), Rgb(96, 170, 70), Rgb(66, 132, 58)};
  for (int i = 0; i < 5; ++i) {
    const glm::vec2 ball[] = {{0.0f, -1.0f}, {0.7f, -0.7f}, {1.0f, 0.0f}, {0.7f, 0.7f}, {0.0f, 1.0f}};
    m.Lathe(At(blobs[i], {0, 20.0f * static_cast<float>(i), 0}, glm::vec3(sizes[i])), ball, 7, leaves[i % 3]);
  }
  return model.Write(path, error);
}

bool LampPost(const std::string& path, glm::vec4 paint, glm::vec4 light, std::string* error) {
  // A street light 6.5 high, its arm reaching 1.8 towards -x over the track's edge.
  PartModel model("LampPost");
  MeshBuilder& m = model.Root();
  m.Cylinder(At(0, 0.3f, 0), 0.25f, 0.6f, 8, Shade(paint, 0.8f));
  m.Cylinder(At(0, 3.3f, 0), 0.1f, 6.0f, 8, paint);
  m.Box(At(-0.9f, 6.2f, 0), {1.9f, 0.12f, 0.12f}, paint);
  m.Box(At({-0.4f, 5.9f, 0}, {0, 0, 45}), {0.7f, 0.08f, 0.08f}, paint);
  m.BevelBox(At(-1.8f, 6.1f, 0), {0.8f, 0.2f, 0.4f}, 0.05f, Shade(paint, 0.7f));
  model.Part("Light", {-1.8f, 5.98f, 0}, true).Box(At(0, 0, 0), {0.6f, 0.05f, 0.3f}, light);
  return model.Write(path, error);
}

bool Bench(const std::string& path, std::string* error) {
  // A park bench 2 long along z, seat facing -x.
  PartModel model("Bench");
  MeshBuilder& m = model.Root();
  const glm::vec4 wood = Rgb(176, 120, 70), iron = Rgb(46, 50, 56);
  for (float z : {-0.85f, 0.85f}) {
    m.Box(At(0, 0.22f, z), {0.5f, 0.44f, 0.08f}, iron);
    m.Box(At({0.28f, 0.7f, z}, {0, 0, -10}), {0.08f, 0.6f, 0.08f}, iron);
  }
  for (int i = 0; i < 3; ++i) m.BevelBox(At(-0.15f + 0.16f * static_cast<float>(i), 0.46f, 0), {0.13f, 0.05f, 2.0f}, 0.015f, wood);
  for (int i = 0; i < 2; ++i) m.BevelBox(At({0.3f + 0.03f * static_cast<float>(i), 0.68f + 0.18f * static_cast<float>(i), 0}, {0, 0, -10}), {0.04f, 0.13f, 2.0f}, 0.015f, wood);
  return model.Write(path, error);
}

bool Billboard(const std::string& path, glm::vec4 frame, glm::vec4 a, glm::vec4 b, glm::vec4 c, bool lit,
               std::string* error) {
  // A roadside billboard 8 wide and 8 high on two posts, its face towards -x.
  PartModel model("Billboard");
  MeshBuilder& m = model.Root();
  for (float z : {-2.5f, 2.5f}) m.Box(At(0.3f, 2.5f, z), {0.3f, 5.0f, 0.3f}, frame);
  m.BevelBox(At(0, 6.0f, 0), {0.4f, 4.2f, 8.2f}, 0.08f, frame);
  m.Box(At(-0.7f, 3.8f, 0), {1.2f, 0.1f, 8.0f}, Shade(frame, 0.8f));  // catwalk
  MeshBuilder& face = lit ? model.Part("Lights", {0, 0, 0}, true) : m;
  const glm::mat4 front = At({-0.215f, 6.0f, 0}, {0, -90, 0});
  Panel(face, front, 7.8f, 3.8f, a);
  Panel(face, front * At(-1.4f, 0.6f, 0.01f), 4.2f, 1.2f, b);
  Panel(face, front * At(-1.4f, -0.8f, 0.01f), 4.2f, 0.5f, Rgb(250, 250, 246));
  const glm::vec2 disc[] = {{0.0f, 0.0f}, {1.3f, 0.0f}};
  face.Lathe(front * At({2.2f, 0, 0.01f}, {90, 0, 0}), disc, 14, c);
  return model.Write(path, error);
}

bool NeonPole(const std::string& path, std::string* error) {
  // A night-city street sign on a pole: a tall lit panel 5.5 high.
  const RoutePalette& p = Night();
  PartModel model("NeonSign");
  MeshBuilder& m = model.Root();
  m.Cylinder(At(0, 2.0f, 0), 0.12f, 4.0f, 8, p.metal);
  m.BevelBox(At(0, 4.6f, 0), {0.4f, 2.2f, 1.6f}, 0.06f, Rgb(20, 18, 28));
  MeshBuilder& glow = model.Part("Lights", {0, 0, 0}, true);
  for (float s : {-1.0f, 1.0f}) {
    glow.Box(At(s * 0.21f, 4.6f, 0), {0.03f, 2.0f, 1.4f}, Shade(p.accentA, 0.35f));
    for (int i = 0; i < 4; ++i) glow.Box(At(s * 0.23f, 3.85f + 0.5f * static_cast<float>(i), 0), {0.03f, 0.12f, 1.0f}, i % 2 ? p.accentB : p.accentA);
  }
  glow.Box(At(0, 5.75f, 0), {0.5f, 0.06f, 1.7f}, p.accentC);
  return model.Write(path, error);
}

bool Bollard(const std::string& path, std::string* error) {
  // A quayside mooring bollard with a coil of rope.
  PartModel model("Bollard");
  MeshBuilder& m = model.Root();
  const glm::vec2 shape[] = {{0.0f, 0.0f}, {0.36f, 0.0f}, {0.3f, 0.1f}, {0.24f, 0.6f}, {0.36f, 0.72f}, {0.36f, 0.84f}, {0.0f, 0.84f}};
  m.Lathe(At(0, 0, 0), shape, 10, Rgb(40, 44, 50));
  const glm::vec2 coil[] = {{0.24f, 0.3f}, {0.32f, 0.34f}, {0.32f, 0.42f}, {0.24f, 0.46f}};
  m.Lathe(At(0, 0, 0), coil, 10, Rgb(200, 170, 110));
  return model.Write(path, error);
}

// The distant city: a flat silhouette 400 wide and up to 60 high facing -z (towards the
// runner), x from -200 to 200, 4 deep from z = 0. Lit windows are dots on the front faces.
struct SkylineStyle {
  const char* file;
  glm::vec4 near, far, window;
  float windowShare;
  bool cranes, spires;
  std::uint64_t seed;
};

bool Skyline(const std::string& dir, const SkylineStyle& s, std::string* error) {
  Lcg rng(s.seed);
  PartModel model("Skyline");
  MeshBuilder& m = model.Root();
  MeshBuilder& lights = model.Part("Lights", {0, 0, 0}, true);
  // Two rows: a taller, paler row behind and a darker, lower row in front.
  for (int row = 0; row < 2; ++row) {
    float x = -200.0f;
    const float depthZ = row == 0 ? 3.0f : 1.0f;
    while (x < 200.0f) {
      const float w = std::min(rng.Range(7.0f, 18.0f), 200.0f - x);
      // The back row peaks towards the middle, where a landmark tower reaches 60.
      const bool landmark = row == 0 && x < -12.0f && x + w >= -12.0f;
      const float h = landmark ? 60.0f
                      : row == 0 ? rng.Range(26.0f, 56.0f) * (1.0f - 0.3f * std::fabs(x) / 200.0f)
                                 : rng.Range(8.0f, 30.0f);
      const glm::vec4 c = row == 0 ? s.far : Shade(s.near, 0.9f + 0.2f * rng.Next());
      m.Box(At(x + w * 0.5f, h * 0.5f, depthZ), {w, h, 2.0f}, c);
      if (s.spires && row == 0 && !landmark && h < 54.0f && rng.Next() < 0.25f)
        m.Box(At(x + w * 0.5f, h + 3.0f, depthZ), {0.6f, 6.0f, 0.6f}, c);
      if (row == 1 && s.windowShare > 0.0f) {
        for (float wy = 2.0f; wy < h - 1.5f; wy += 2.5f)
          for (float wx = x + 1.2f; wx < x + w - 1.0f; wx += 2.0f)
            if (rng.Next() < s.windowShare) Panel(lights, At({wx, wy, -0.02f}, {0, 180, 0}), 0.8f, 1.0f, s.window);
      }
      x += w;
    }
  }
  if (s.cranes) {
    for (float cx : {-120.0f, -60.0f, 70.0f, 140.0f}) {
      m.Box(At(cx, 22.0f, 0.0f), {1.2f, 44.0f, 1.2f}, s.near);
      m.Box(At(cx - 8.0f, 44.5f, 0.0f), {30.0f, 1.2f, 1.2f}, s.near);
      m.Box(At(cx - 16.0f, 38.0f, 0.0f), {0.3f, 12.0f, 0.3f}, s.near);
    }
  }
  return model.Write(dir + "/" + s.file + ".glb", error);
}

}  // namespace

bool WriteStreetProps(const std::string& dir, std::string* error) {
  return Tree(dir + "/prop_tree.glb", error) &&
         LampPost(dir + "/prop_lamp_post.glb", Rgb(40, 70, 60), Rgb(255, 240, 190), error) &&
         LampPost(dir + "/prop_lamp_post_harbour.glb", Rgb(60, 80, 110), Rgb(255, 210, 130), error) &&
         LampPost(dir + "/prop_lamp_post_night.glb", Rgb(70, 72, 90), Rgb(190, 240, 255), error) &&
         Bench(dir + "/prop_bench.glb", error) &&
         Billboard(dir + "/prop_billboard_downtown.glb", Rgb(90, 94, 100), Downtown().accentB, Downtown().accentA,
                   Downtown().accentC, false, error) &&
         Billboard(dir + "/prop_billboard_harbour.glb", Rgb(110, 90, 70), Harbour().accentB, Harbour().kerb,
                   Harbour().accentA, false, error) &&
         Billboard(dir + "/prop_billboard_night.glb", Rgb(40, 40, 52), Night().accentA, Night().accentB,
                   Night().accentC, true, error) &&
         NeonPole(dir + "/prop_neon_sign.glb", error) && Bollard(dir + "/prop_bollard.glb", error);
}

bool WriteSkylines(const std::string& dir, std::string* error) {
  const SkylineStyle styles[] = {
      {"skyline_downtown", Rgb(120, 146, 176), Rgb(168, 190, 214), glm::vec4(0), 0.0f, false, true, 0x51u},
      {"skyline_harbour", Rgb(96, 104, 130), Rgb(160, 150, 170), Rgb(255, 200, 120), 0.06f, true, false, 0x52u},
      {"skyline_night", Rgb(26, 24, 44), Rgb(48, 40, 80), Rgb(255, 220, 140), 0.3f, false, true, 0x53u},
  };
  for (const SkylineStyle& s : styles)
    if (!Skyline(dir, s, error)) return false;
  return true;
}

}  // namespace zv::gen
