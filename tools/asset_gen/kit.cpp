/*
 * Builds simple models from coloured quads and named parts and writes them as GLB files. The
 * facade helpers place window panels through a frame on the wall and add them to the mesh builders
 * they are given. PartModel collects parts and clips by name, and only Write turns those names
 * into node indices, so a clip may be added before its part, except that Bob reads the part's rest
 * position at once.
 */
#include "kit.h"

#include <array>
#include <cmath>

namespace zv::gen {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kProud = 0.015f;

}  // namespace

// The colours are positional and must follow the field order of RoutePalette. Each palette is
// built on its first call and lives until the program ends, so callers may keep the reference.
const RoutePalette& Downtown() {
  // Sunny downtown: warm brick, sandstone, teal glass, red and yellow accents.
  static const RoutePalette p{Rgb(124, 116, 106), Rgb(142, 132, 118), Rgb(96, 140, 76),  Rgb(196, 192, 182),
                              Rgb(214, 200, 176), Rgb(160, 72, 52),   Rgb(226, 64, 48),  Rgb(250, 196, 54),
                              Rgb(64, 150, 196),  Rgb(70, 128, 150),  Rgb(190, 226, 236), Rgb(150, 156, 164),
                              Rgb(52, 52, 58)};
  return p;
}

const RoutePalette& Harbour() {
  // Harbour: weathered blue-grey, rust, timber, container colours against a sea-blue trim.
  static const RoutePalette p{Rgb(104, 100, 96),  Rgb(88, 86, 84),    Rgb(132, 110, 80), Rgb(220, 184, 60),
                              Rgb(122, 140, 152), Rgb(184, 92, 46),   Rgb(196, 58, 42),  Rgb(38, 104, 168),
                              Rgb(58, 142, 88),   Rgb(48, 70, 88),    Rgb(250, 214, 130), Rgb(120, 128, 134),
                              Rgb(40, 44, 50)};
  return p;
}

const RoutePalette& Night() {
  // Night city: dark blue-violet masses, windows and neon bright enough to read as lit.
  static const RoutePalette p{Rgb(46, 46, 56),    Rgb(38, 38, 48),    Rgb(30, 34, 46),   Rgb(90, 90, 110),
                              Rgb(44, 48, 76),    Rgb(70, 64, 110),   Rgb(255, 60, 190), Rgb(40, 230, 255),
                              Rgb(170, 255, 60),  Rgb(24, 28, 44),    Rgb(255, 226, 140), Rgb(96, 100, 120),
                              Rgb(16, 16, 22)};
  return p;
}

void Panel(MeshBuilder& m, const glm::mat4& at, float width, float height, glm::vec4 colour) {
  const float w = width * 0.5f, h = height * 0.5f;
  std::array<glm::vec3, 4> q;
  const glm::vec3 local[4] = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
  for (int i = 0; i < 4; ++i) q[i] = glm::vec3(at * glm::vec4(local[i], 1.0f));
  // A fourth component of 0 leaves the translation out, so this is a pure direction.
  const glm::vec3 out = glm::vec3(at * glm::vec4(0, 0, 1, 0));
  m.Polygon(q, colour, out);
}

void Decal(MeshBuilder& m, glm::vec3 centre, float sizeX, float sizeZ, glm::vec4 colour) {
  // Turning by -90 degrees about x points the panel's +z up and lays its height along z.
  Panel(m, At(centre, {-90, 0, 0}), sizeX, sizeZ, colour);
}

// Only the x and z sizes matter; c.y passes through, so heights in the frame count from the
// block's base. A block at x = 10 that is 8 wide has its MinusX frame at x = 5.985.
glm::mat4 FaceFrame(Face face, glm::vec3 c, glm::vec3 s) {
  const glm::vec3 h = s * 0.5f;
  switch (face) {
    case Face::MinusX: return At({c.x - h.x - kProud, c.y, c.z}, {0, -90, 0});
    case Face::PlusX: return At({c.x + h.x + kProud, c.y, c.z}, {0, 90, 0});
    case Face::MinusZ: return At({c.x, c.y, c.z - h.z - kProud}, {0, 180, 0});
    // This side needs no turn, since +z already points outwards.
    case Face::PlusZ: break;
  }
  return At({c.x, c.y, c.z + h.z + kProud});
}

void Windows(MeshBuilder& m, Face face, glm::vec3 c, glm::vec3 s, const WindowGrid& g, Lcg& rng, MeshBuilder* litInto) {
  const glm::mat4 frame = FaceFrame(face, c, s);
  const float span = (face == Face::MinusX || face == Face::PlusX) ? s.z : s.x;
  const float usableW = span - 2.0f * g.margin, usableH = s.y - g.bottom - g.top;
  for (int row = 0; row < g.rows; ++row) {
    for (int col = 0; col < g.columns; ++col) {
      // The outer windows touch the margins and the rest spread evenly between them. A 10 m span
      // with 0.8 m margins and four 1 m windows puts the centres from -3.7 to 3.7. A single column
      // is centred, which also avoids dividing by zero.
      const float x = g.columns == 1 ? 0.0f
                                     : -usableW * 0.5f + g.width * 0.5f +
                                           (usableW - g.width) * static_cast<float>(col) / static_cast<float>(g.columns - 1);
      const float y = g.rows == 1 ? g.bottom + usableH * 0.5f
                                  : g.bottom + g.height * 0.5f +
                                        (usableH - g.height) * static_cast<float>(row) / static_cast<float>(g.rows - 1);
      // One number is drawn per window even when litShare is 0, so changing the share does not
      // shift later draws from the same generator.
      const bool lit = rng.Next() < g.litShare;
      Panel(lit && litInto ? *litInto : m, frame * At(x, y, 0), g.width, g.height, lit ? g.lit : g.colour);
      // The sill's top edge meets the window's lower edge, and it sits 1 mm further out. It goes
      // into m even when the window itself went into the lit mesh.
      if (g.frame.a > 0.0f) Panel(m, frame * At(x, y - g.height * 0.5f - 0.06f, 0.001f), g.width + 0.2f, 0.12f, g.frame);
    }
  }
}

void WindowsAround(MeshBuilder& m, glm::vec3 c, glm::vec3 s, WindowGrid g, int columnsAlongZ, Lcg& rng,
                   MeshBuilder* lit) {
  // Kept aside because g.columns is overwritten for each face.
  const int alongX = g.columns;
  for (Face f : {Face::MinusZ, Face::PlusZ, Face::MinusX, Face::PlusX}) {
    g.columns = (f == Face::MinusX || f == Face::PlusX) ? columnsAlongZ : alongX;
    Windows(m, f, c, s, g, rng, lit);
  }
}

// A parent must be added before its children, because Write looks it up among the nodes written so
// far.
MeshBuilder& PartModel::Part(const std::string& name, glm::vec3 at, bool glowing, const std::string& parent) {
  parts_.push_back({name, parent, at, {}, glowing});
  return parts_.back().mesh;
}

// The root's position is the answer for the root itself and also for a name that no part has.
glm::vec3 PartModel::RestOf(const std::string& node) const {
  for (const PartSpec& p : parts_)
    if (p.name == node) return p.at;
  return root_.at;
}

// Nine keys stand 45 degrees apart, the last closing the turn. The axis must have unit length, as
// angleAxis does not normalise it. The node index stays -1 until Write fills it in.
void PartModel::Spin(const std::string& node, float seconds, const std::string& clip, glm::vec3 axis) {
  ClipSpec spec{clip, {}};
  TrackSpec turn{-1, Property::Rotation, Interpolation::Linear, {}, {}};
  for (int i = 0; i <= 8; ++i) {
    const float t = static_cast<float>(i) / 8.0f;
    glm::quat q = glm::angleAxis(kTwoPi * t, axis);
    // A whole turn lands on -identity, the same rotation as the first key; keeping the sign
    // continuous lets a plain component-wise blend between keys turn the short way.
    if (i == 8) q = glm::quat(-1, 0, 0, 0);
    turn.times.push_back(t * seconds);
    turn.values.emplace_back(q.x, q.y, q.z, q.w);
  }
  spec.tracks.push_back(turn);
  AddClip(spec, {node});
}

// The keys hold full translations, so the rest position is added to each. With rest y = 2 and
// height 0.5 the part swings between 2.5 and 1.5. The last key is set to exactly zero offset
// because the rounded sine would leave a small jump at the loop.
void PartModel::Bob(const std::string& node, float height, float seconds, const std::string& clip) {
  ClipSpec spec{clip, {}};
  TrackSpec bob{-1, Property::Translation, Interpolation::Linear, {}, {}};
  const glm::vec3 rest = RestOf(node);
  for (int i = 0; i <= 12; ++i) {
    const float t = static_cast<float>(i) / 12.0f;
    const float y = i == 12 ? 0.0f : height * std::sin(kTwoPi * t);
    bob.times.push_back(t * seconds);
    bob.values.emplace_back(rest.x, rest.y + y, rest.z, 0.0f);
  }
  spec.tracks.push_back(bob);
  AddClip(spec, {node});
}

// Name i belongs to track i, so there must be at least as many names as tracks; otherwise at()
// throws in Write.
void PartModel::AddClip(ClipSpec clip, const std::vector<std::string>& nodeNames) {
  clips_.emplace_back(std::move(clip), nodeNames);
}

bool PartModel::Write(const std::string& path, std::string* error) const {
  GltfBuilder g;
  const int paint = g.AddMaterial({"Paint", glm::vec4(1.0f), 0.1f, 0.7f});
  int glow = -1;
  // The glowing material is added once, and only when some part uses it.
  for (const PartSpec& p : parts_)
    if (p.glowing && glow < 0) glow = g.AddMaterial({"Glow", glm::vec4(1.0f), 0.0f, 1.0f});
  auto addMesh = [&](const PartSpec& p) {
    // A part without geometry becomes a node with mesh index -1, which can still carry children
    // and clips.
    return p.mesh.empty() ? -1 : g.AddMesh(p.name, p.mesh, p.glowing ? glow : paint);
  };
  g.AddNode(root_.name, -1, root_.at, addMesh(root_));
  for (const PartSpec& p : parts_) {
    // Index 0 is the root, which was added first.
    const int parent = p.parent.empty() ? 0 : g.FindNode(p.parent);
    if (parent < 0) {
      *error = path + ": part " + p.name + " has no parent " + p.parent;
      return false;
    }
    g.AddNode(p.name, parent, p.at, addMesh(p));
  }
  for (const auto& [clip, names] : clips_) {
    // Indices go into a copy, so the stored clips stay unresolved and Write can remain const.
    ClipSpec resolved = clip;
    for (std::size_t i = 0; i < resolved.tracks.size(); ++i) {
      resolved.tracks[i].node = g.FindNode(names.at(i));
      if (resolved.tracks[i].node < 0) {
        *error = path + ": clip " + clip.name + " drives a missing node " + names[i];
        return false;
      }
    }
    g.AddClip(resolved);
  }
  return g.WriteGlb(path, error);
}

}  // namespace zv::gen
