/*
 * Turns small '#' pictures into both the icon textures and the token models of the mission kinds,
 * and into the models of the letters. IconOf paints a picture into a texture, which RegisterIcons
 * stores under its name; FigureOf builds the same picture out of cubes, which TokenTemplate wraps
 * in a template object. Missions and Letters keep their templates in static lists and hand out
 * fresh catalogue entries that refer to them. Positions carry meaning: a mission kind is an index
 * into Kinds, and a letter is its distance from 'A' in Font.
 */
#include "missions/mission_catalogue.h"

#include <array>
#include <memory>

#include "localisation/all_languages.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/texture_library.h"
#include "platform/scene/world.h"

namespace zv {
namespace {

// A picture of '#' cells, rows from the top.
using Pixels = std::vector<std::string>;

// One mission kind. Its place in the array below is the number that records carry, so reordering
// the entries would change what saved and offered missions mean.
struct Kind {
  const char* icon;
  glm::vec4 colour;
  Pixels pixels;
  AllLanguages::Texts name;
};

// Built on the first call and kept until the program ends, so references into it stay valid. The
// number of entries must agree with MissionCatalogue::kKinds, which KindName uses as its bound.
const std::array<Kind, MissionCatalogue::kKinds>& Kinds() {
  static const std::array<Kind, MissionCatalogue::kKinds> kinds{{
      {"Icons/MissionStar", {1.0f, 0.8f, 0.15f, 1.0f},
       {"....#....", "...###...", "...###...", "#########", ".#######.", "..#####..", "..##.##..", ".##...##.",
        ".#.....#."},
       {"Stars", "Звёзды", "Étoiles", "Sterne", "Estrellas", "Estrelas", "نجوم", "スター", "별", "星星", "Ngôi sao"}},
      {"Icons/MissionHeart", {0.95f, 0.25f, 0.4f, 1.0f},
       {".##...##.", "####.####", "#########", "#########", ".#######.", "..#####..", "...###...", "....#...."},
       {"Hearts", "Сердца", "Cœurs", "Herzen", "Corazones", "Corações", "قلوب", "ハート", "하트", "爱心",
        "Trái tim"}},
      {"Icons/MissionGem", {0.25f, 0.85f, 0.95f, 1.0f},
       {"..#####..", ".#######.", "#########", ".#######.", "..#####..", "...###...", "....#...."},
       {"Gems", "Кристаллы", "Gemmes", "Edelsteine", "Gemas", "Gemas", "جواهر", "ジェム", "보석", "宝石",
        "Đá quý"}},
  }};
  return kinds;
}

// Reward icons by kind (coins, keys, hoverboards); head starts and score boosters have theirs.
struct RewardIcon {
  const char* name;
  glm::vec4 colour;
  Pixels pixels;
};

// These are registered by name, so the order matters only to the reader; other code has to use
// exactly the same names to find them.
const std::array<RewardIcon, 3>& RewardIcons() {
  static const std::array<RewardIcon, 3> icons{{
      {"Icons/Coin", {1.0f, 0.78f, 0.2f, 1.0f},
       {"..#####..", ".#######.", "###...###", "##.###.##", "##.###.##", "##.###.##", "###...###", ".#######.",
        "..#####.."}},
      {"Icons/Key", {1.0f, 0.85f, 0.35f, 1.0f},
       {".###.....", "#...#....", "#...#####", "#...#.#.#", ".###..#.#"}},
      {"Icons/Hoverboard", {0.3f, 0.6f, 1.0f, 1.0f},
       {".#######.", "#########", "#########", ".#.....#.", "##.....##"}},
  }};
  return icons;
}

// 5 x 7 capitals.
const std::array<Pixels, 26>& Font() {
  // Indexed by letter minus 'A', so the order must stay alphabetical and all 26 entries must be
  // there.
  static const std::array<Pixels, 26> font{{
      {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
      {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."},
      {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."},
      {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."},
      {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},
      {"#####", "#....", "#....", "####.", "#....", "#....", "#...."},
      {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"},
      {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},
      {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."},
      {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."},
      {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"},
      {"#....", "#....", "#....", "#....", "#....", "#....", "#####"},
      {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"},
      {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"},
      {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
      {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},
      {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"},
      {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},
      {".####", "#....", "#....", ".###.", "....#", "....#", "####."},
      {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},
      {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
      {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."},
      {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."},
      {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"},
      {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."},
      {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"},  // Z
  }};
  return font;
}

// The picture as an icon: each cell 8 pixels, shaded lighter towards the top, in a clear frame.
std::shared_ptr<Texture> IconOf(const Pixels& pixels, glm::vec4 colour) {
  constexpr int kCell = 8;
  const int rows = static_cast<int>(pixels.size());
  int cols = 0;
  for (const std::string& row : pixels) cols = std::max(cols, static_cast<int>(row.size()));
  // The icon is square, sized by the longer side plus one cell of margin at each end. The star, 9
  // by 9, gives 9 * 8 + 16 = 88 pixels; the heart, 9 wide and 8 high, also gets 88, with offX 8
  // and offY 12 to centre it.
  const int side = std::max(rows, cols) * kCell + 2 * kCell;
  const int offX = (side - cols * kCell) / 2, offY = (side - rows * kCell) / 2;
  // Starts as zeros, so whatever the loop skips stays fully transparent.
  std::vector<uint8_t> rgba(static_cast<size_t>(side * side * 4), 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int r = (y - offY) / kCell, c = (x - offX) / kCell;
      // The comparisons with the offsets are needed because integer division rounds towards zero:
      // y - offY = -3 would give row 0, not -1, and smear the first row into the margin. The row
      // test must come before the row is indexed, and the column is checked against that row's own
      // length, so rows may be shorter than the widest one.
      if (y < offY || x < offX || r >= rows || c >= static_cast<int>(pixels[static_cast<size_t>(r)].size()) ||
          pixels[static_cast<size_t>(r)][static_cast<size_t>(c)] != '#')
        continue;
      // Falls from 1.15 on the top line to just above 0.85 on the bottom one. The cap at 1.0 below
      // keeps a bright channel from overflowing its byte.
      const float light = 1.15f - 0.3f * static_cast<float>(y) / static_cast<float>(side);
      uint8_t* p = &rgba[static_cast<size_t>((y * side + x) * 4)];
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::min(1.0f, colour[k] * light) * 255.0f);
      p[3] = 255;
    }
  return std::make_shared<Texture>(side, side, std::move(rgba));
}

// The picture as a standing voxel figure about `height` tall, centred on its origin.
std::shared_ptr<Mesh> FigureOf(const Pixels& pixels, glm::vec4 colour, float height) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Token";
  // The height is shared out among the rows, so figures with different row counts end up equally
  // tall: at 1.3 a star cell is about 0.144 and a letter cell, with 7 rows, about 0.186. The
  // picture must have at least one row.
  const float cell = height / static_cast<float>(pixels.size());
  int cols = 0;
  for (const std::string& row : pixels) cols = std::max(cols, static_cast<int>(row.size()));
  // One cube serves as the pattern for each filled cell; it is deeper than wide, which gives the
  // flat picture some body.
  const std::shared_ptr<Mesh> cube = Mesh::Box(glm::vec3(cell, cell, cell * 1.6f), colour);
  for (size_t r = 0; r < pixels.size(); ++r)
    for (size_t c = 0; c < pixels[r].size(); ++c) {
      if (pixels[r][c] != '#') continue;
      // Centres the grid on the origin and turns it over, as rows count from the top while y grows
      // upwards. With 9 rows and 9 columns, column 4 lands at x = 0, row 0 at y = +4 cells and row
      // 8 at -4.
      const glm::vec3 at{(static_cast<float>(c) + 0.5f - static_cast<float>(cols) * 0.5f) * cell,
                         (static_cast<float>(pixels.size() - r) - 0.5f - static_cast<float>(pixels.size()) * 0.5f) * cell,
                         0.0f};
      // Must be read before this cube's vertices are appended: the cube's indices count from its
      // own first vertex and are shifted by what the mesh already holds.
      const auto base = static_cast<uint32_t>(mesh->positions.size());
      for (const glm::vec3& p : cube->positions) mesh->positions.push_back(p + at);
      mesh->normals.insert(mesh->normals.end(), cube->normals.begin(), cube->normals.end());
      mesh->colors.insert(mesh->colors.end(), cube->colors.begin(), cube->colors.end());
      for (const uint32_t i : cube->indices) mesh->indices.push_back(base + i);
    }
  mesh->MarkChanged();
  return mesh;
}

GameObject* TokenTemplate(World& world, const std::string& name, const Pixels& pixels, glm::vec4 colour) {
  GameObject* token = world.CreateTemplate(name);
  // The colour is already in the mesh's vertices, so the material itself stays white.
  token->AddComponent<MeshRenderer>(FigureOf(pixels, colour, 1.3f),
                                    std::make_shared<Material>(ShaderKind::LitVertexColor, glm::vec4(1.0f)));
  return token;
}

}  // namespace

// Returns a reference, so the empty answer is a static string that outlives the call.
const std::string& MissionCatalogue::KindName(int kind, int indexLanguage) {
  static const std::string none;
  if (kind < 0 || kind >= kKinds) return none;
  return AllLanguages::Get(Kinds()[static_cast<size_t>(kind)].name, indexLanguage);
}

// A name that is already in the library is left alone, so a picture registered earlier under it
// wins and repeated calls add nothing.
void MissionCatalogue::RegisterIcons() {
  TextureLibrary& lib = TextureLibrary::Global();
  for (const Kind& k : Kinds())
    if (!lib.Find(k.icon)) lib.Register(k.icon, IconOf(k.pixels, k.colour));
  for (const RewardIcon& r : RewardIcons())
    if (!lib.Find(r.name)) lib.Register(r.name, IconOf(r.pixels, r.colour));
}

// The templates are made again only when the list is empty or its first reference no longer points
// to an object. Testing the first alone relies on the templates living and dying together. The
// entries are in the order of Kinds, so a record's kind indexes the returned list directly.
std::vector<ListMissionsClass> MissionCatalogue::Missions(World& world) {
  static std::vector<Ref<GameObject>> made;
  if (made.empty() || !made.front()) {
    made.clear();
    for (size_t i = 0; i < Kinds().size(); ++i)
      made.push_back(TokenTemplate(world, "MissionToken" + std::to_string(i), Kinds()[i].pixels, Kinds()[i].colour));
  }
  std::vector<ListMissionsClass> list;
  for (size_t i = 0; i < Kinds().size(); ++i) list.emplace_back(Kinds()[i].icon, made[i]);
  return list;
}

// Keeps its templates in the same way as Missions. Each entry pairs a one-letter string, "A" to
// "Z", with its model; challenge words are checked against these strings, so they must stay single
// capitals.
std::vector<ListChallengeClass> MissionCatalogue::Letters(World& world) {
  static std::vector<Ref<GameObject>> made;
  constexpr glm::vec4 kLetterColour{0.35f, 0.9f, 0.45f, 1.0f};
  if (made.empty() || !made.front()) {
    made.clear();
    for (size_t i = 0; i < Font().size(); ++i)
      made.push_back(TokenTemplate(world, std::string("Letter") + static_cast<char>('A' + i), Font()[i], kLetterColour));
  }
  std::vector<ListChallengeClass> list;
  for (size_t i = 0; i < Font().size(); ++i) list.emplace_back(std::string(1, static_cast<char>('A' + i)), made[i]);
  return list;
}

}  // namespace zv
