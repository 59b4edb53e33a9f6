/*
 * Builds a track from JSON: a template for each piece file, then the routes that name those pieces
 * by code. LoadTrack runs the path from LoadPieces through the checks on codes and
 * ParseTrackRoutes to filling the pool; ApplyTrackRoutes hands the settings to the controller.
 * PieceBuilder reads through a Reader, which keeps the first error and makes later reads return
 * fallbacks, so several fields can be read before one test of ok(). A bad piece or route fails the
 * load, while a model or sound that cannot be loaded is only logged.
 */
#include "world/track_piece_loader.h"

#include "platform/render/static_batch.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "core/game_enums.h"
#include "core/modules.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/model_prefab.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "world/barrier_controller.h"
#include "world/barrier_information.h"
#include "world/bonus_road_down.h"
#include "world/change_light_fence.h"
#include "world/item_information.h"
#include "world/ramp_slope.h"
#include "world/terrain_controller.h"
#include "world/terrain_information.h"
#include "world/world_layers.h"

namespace zv {

using nlohmann::json;

namespace {

// Lanes -1, 0 and 1 have their middles at x -5, 0 and 5.
constexpr float kLaneWidth = 5.0f;

// size and center are in the object's own frame; each call adds another collider, so an obstacle
// may carry several.
void AddBox(GameObject& go, glm::vec3 size, bool trigger, glm::vec3 center) {
  auto* box = go.AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
  box->SetIsTrigger(trigger);
}

// Colours the plain box shown for a pickup without a model; types not listed are white.
glm::vec4 ItemColour(TypeItems type) {
  switch (type) {
    case TypeItems::magnet: return {0.9f, 0.15f, 0.2f, 1.0f};
    case TypeItems::sneaker: return {0.2f, 0.8f, 0.3f, 1.0f};
    case TypeItems::jetpack: return {0.6f, 0.6f, 0.7f, 1.0f};
    case TypeItems::trampoline: return {0.2f, 0.5f, 0.95f, 1.0f};
    case TypeItems::xpoint: return {0.8f, 0.3f, 0.9f, 1.0f};
    case TypeItems::key: return {0.3f, 0.7f, 1.0f, 1.0f};
    case TypeItems::mysteryBox: return {0.95f, 0.6f, 0.1f, 1.0f};
    default: return {1.0f, 1.0f, 1.0f, 1.0f};
  }
}

// Reads fields of one document and remembers the first thing wrong with it, as
// "<file>: <field path>: <what>".
class Reader {
 public:
  // error may be null; otherwise it is written to on the first failure and must outlive the
  // reader.
  Reader(std::string source, std::string* error) : source_(std::move(source)), error_(error) {}
  bool ok() const { return ok_; }

  // Only the first failure is written; the false result lets a getter fail and return its fallback
  // in one statement with a comma.
  bool Fail(const std::string& path, const std::string& what) {
    if (ok_ && error_) *error_ = source_ + ": " + path + ": " + what;
    ok_ = false;
    return false;
  }

  // Join and At build paths such as obstacles[2].boxes[0].size for the error text.
  static std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
  static std::string At(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

  // Null means either absent or failed, so callers that need to know ask ok(). An explicit JSON
  // null counts as absent. Once a read has failed, every later one gives null here, and the
  // getters built on it give their fallbacks. The pointer leads into the document, which must stay
  // alive.
  const json* Get(const json& obj, const std::string& path, const char* key, bool required) {
    if (!ok_) return nullptr;
    if (!obj.is_object()) {
      Fail(path.empty() ? "(top)" : path, "expected an object");
      return nullptr;
    }
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
      if (required) Fail(Join(path, key), "missing");
      return nullptr;
    }
    return &*it;
  }

  // Both bounds are allowed values. The fallback is returned unchecked, so it may lie outside
  // them.
  float Float(const json& obj, const std::string& path, const char* key, float fallback, bool required = false,
              float lo = -1e6f, float hi = 1e6f) {
    const json* v = Get(obj, path, key, required);
    if (!v) return fallback;
    if (!v->is_number()) return Fail(Join(path, key), "expected a number"), fallback;
    const float f = v->get<float>();
    // NaN passes both comparisons, so it needs a test of its own.
    if (!std::isfinite(f) || f < lo || f > hi) {
      std::ostringstream os;
      os << "expected a number from " << lo << " to " << hi;
      return Fail(Join(path, key), os.str()), fallback;
    }
    return f;
  }

  int Int(const json& obj, const std::string& path, const char* key, int fallback, bool required = false,
          int lo = -1000000, int hi = 1000000) {
    const json* v = Get(obj, path, key, required);
    if (!v) return fallback;
    // 3.0 is refused too, as a JSON number written with a fraction is held as a float.
    if (!v->is_number_integer()) return Fail(Join(path, key), "expected an integer"), fallback;
    // Read wide and checked before narrowing, so a value too big for int is reported rather than
    // wrapped.
    const auto i = v->get<long long>();
    if (i < lo || i > hi)
      return Fail(Join(path, key), "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi)), fallback;
    return static_cast<int>(i);
  }

  bool Bool(const json& obj, const std::string& path, const char* key, bool fallback) {
    const json* v = Get(obj, path, key, false);
    if (!v) return fallback;
    if (!v->is_boolean()) return Fail(Join(path, key), "expected true or false"), fallback;
    return v->get<bool>();
  }

  // required asks only that the field be there: an empty string passes.
  std::string String(const json& obj, const std::string& path, const char* key, const std::string& fallback,
                     bool required = false) {
    const json* v = Get(obj, path, key, required);
    if (!v) return fallback;
    if (!v->is_string()) return Fail(Join(path, key), "expected a string"), fallback;
    return v->get<std::string>();
  }

  // Takes any three numbers; a caller that needs positive sizes has to check them.
  glm::vec3 Vec3(const json& obj, const std::string& path, const char* key, glm::vec3 fallback, bool required = false) {
    const json* v = Get(obj, path, key, required);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() || !(*v)[2].is_number())
      return Fail(Join(path, key), "expected three numbers [x, y, z]"), fallback;
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
  }

  glm::vec4 Colour(const json& obj, const std::string& path, const char* key, glm::vec4 fallback) {
    const json* v = Get(obj, path, key, false);
    if (!v) return fallback;
    if (!v->is_array() || (v->size() != 3 && v->size() != 4))
      return Fail(Join(path, key), "expected a colour [r, g, b] or [r, g, b, a]"), fallback;
    // Alpha stays 1 when only three values are given.
    glm::vec4 c(1.0f);
    for (size_t i = 0; i < v->size(); ++i) {
      if (!(*v)[i].is_number()) return Fail(Join(path, key), "expected a colour [r, g, b] or [r, g, b, a]"), fallback;
      c[static_cast<int>(i)] = (*v)[i].get<float>();
    }
    return c;
  }

  int Lane(const json& obj, const std::string& path) { return Int(obj, path, "lane", 0, false, -1, 1); }

  template <class E>
  E Enum(const json& obj, const std::string& path, const char* key, E fallback) {
    // An absent field becomes the fallback's own name and goes through the same lookup, so that
    // name must be known to EnumFromName.
    const std::string name = String(obj, path, key, std::string(EnumName(fallback)));
    if (!ok_) return fallback;
    if (auto e = EnumFromName<E>(name)) return *e;
    std::string choices;
    for (auto n : EnumNames<E>::names) choices += (choices.empty() ? "" : ", ") + std::string(n);
    Fail(Join(path, key), "\"" + name + "\" is not one of " + choices);
    return fallback;
  }

  // An optional array; null (and no failure) when absent.
  const json* Array(const json& obj, const std::string& path, const char* key) {
    const json* v = Get(obj, path, key, false);
    if (v && !v->is_array()) {
      Fail(Join(path, key), "expected a list");
      return nullptr;
    }
    return v;
  }

 private:
  std::string source_;
  std::string* error_;
  bool ok_ = true;
};

// Builds one piece template from its document.
class PieceBuilder {
 public:
  // Keeps references to all three, and its members hold the state of one piece, so each document
  // needs a new builder.
  PieceBuilder(TrackPieceLoader& loader, World& world, Reader& in) : loader_(loader), world_(world), in_(in) {}

  // Reads code and length before creating anything, then fills the template part by part. A
  // failure along the way destroys the template and gives null; static batching runs only on a
  // piece that came out whole.
  GameObject* Build(const json& doc) {
    const std::string code = in_.String(doc, "", "code", "", true);
    if (in_.ok() && code.empty()) in_.Fail("code", "must not be empty");
    const float length = in_.Float(doc, "", "length", 0.0f, true, 1.0f, 1000.0f);
    if (!in_.ok()) return nullptr;
    // Set before the parts are built, because Place and the walls check z against half of it.
    length_ = length;

    root_ = world_.CreateTemplate(code);
    auto* info = root_->AddComponent<TerrainInformation>();
    info->codeTerrain = code;
    info->lengthTerrain = length;
    info->supportMenu = in_.Bool(doc, "", "supportMenu", true);
    info->percentRan = in_.Int(doc, "", "percentRan", 0, false, 0, 100);
    info->handelPerTime = in_.Int(doc, "", "handelPerTime", 10, false, 1, 1000);
    if (const json* subs = in_.Array(doc, "", "substitutes"))
      for (size_t i = 0; i < subs->size(); ++i) {
        if (!(*subs)[i].is_string()) {
          in_.Fail(Reader::At("substitutes", i), "expected a piece code");
          break;
        }
        info->listTerrainRan.push_back((*subs)[i].get<std::string>());
      }

    // These match what TerrainInformation::GetStart collects: the children of Displays and
    // Insteads, and the grandchildren of Coins.
    displays_ = world_.CreateGameObject("Displays", root_->transform());
    insteads_ = world_.CreateGameObject("Insteads", root_->transform());
    coins_ = world_.CreateGameObject("Coins", root_->transform());
    info->containDisplays = displays_;
    info->containInsteads = insteads_;
    info->coinDisplays = coins_;

    BuildGround(doc);
    BuildWalls(doc);
    if (const json* list = in_.Array(doc, "", "obstacles"))
      for (size_t i = 0; i < list->size() && in_.ok(); ++i) {
        const std::string path = Reader::At("obstacles", i);
        // Built before the coins, whose rows look obstacles up by name. When a name repeats, the
        // later obstacle replaces the earlier one in the lookup.
        if (GameObject* o = BuildObstacle((*list)[i], path, displays_)) named_[o->name()] = o;
      }
    if (const json* list = in_.Array(doc, "", "floorPanels"))
      for (size_t i = 0; i < list->size() && in_.ok(); ++i) BuildPanel((*list)[i], Reader::At("floorPanels", i));
    if (const json* list = in_.Array(doc, "", "pickups"))
      for (size_t i = 0; i < list->size() && in_.ok(); ++i) BuildPickup((*list)[i], Reader::At("pickups", i), displays_);
    if (const json* list = in_.Array(doc, "", "coins"))
      for (size_t i = 0; i < list->size() && in_.ok(); ++i) {
        // Each row has its own object so that GetStart, which goes down two levels, finds the
        // coins.
        GameObject* row = world_.CreateGameObject("Row" + std::to_string(i), coins_->transform());
        BuildCoinRow((*list)[i], Reader::At("coins", i), row);
      }
    info->objectTwoSide = BuildDecorations(doc);
    if (!in_.ok()) {
      world_.Destroy(root_);
      return nullptr;
    }
    // The ground, the walls and the scenery never change within a piece: each group becomes one
    // mesh per material (the scenery stays its own group, as low effects switch it off whole).
    for (const char* still : {"Ground", "Walls"})
      if (Transform* group = root_->transform()->Find(still)) StaticBatch::Combine(*group->gameObject());
    if (GameObject* scenery = info->objectTwoSide.get()) StaticBatch::Combine(*scenery);
    return root_;
  }

 private:
  // x comes from the lane unless it is given itself: lane 1 is 5, and lane 1 with x 2 is 2. z is
  // required and is measured from the piece's middle, so a piece 40 long takes -20 to 20.
  glm::vec3 Place(const json& obj, const std::string& path, float defaultY) {
    const int lane = in_.Lane(obj, path);
    const float x = in_.Float(obj, path, "x", static_cast<float>(lane) * kLaneWidth);
    const float y = in_.Float(obj, path, "y", defaultY);
    const float z = in_.Float(obj, path, "z", 0.0f, true, -0.5f * length_, 0.5f * length_);
    return {x, y, z};
  }

  void AddLook(GameObject& owner, const std::string& model, glm::vec3 size, glm::vec4 colour,
               glm::vec3 offset = glm::vec3(0.0f), const char* childName = "Model") {
    loader_.AddLook(owner, model, size, colour, offset, childName);
  }

  // A piece without a ground entry gets no ground. The collider is one box over the full length;
  // the tiles are only looks.
  void BuildGround(const json& doc) {
    const json* g = in_.Get(doc, "", "ground", false);
    if (!g) return;
    const float width = in_.Float(*g, "ground", "width", 15.0f, false, 1.0f, 200.0f);
    const float tile = in_.Float(*g, "ground", "tile", length_, false, 1.0f, 1000.0f);
    const std::string model = in_.String(*g, "ground", "model", "");
    const glm::vec4 colour = in_.Colour(*g, "ground", "color", {0.46f, 0.44f, 0.42f, 1.0f});
    if (!in_.ok()) return;
    GameObject* ground = world_.CreateGameObject("Ground", root_->transform());
    ground->SetLayer(WorldLayers::Terrain());
    // One unit thick with its top at y 0, the level obstacles stand on by default.
    AddBox(*ground, {width, 1.0f, length_}, false, {0.0f, -0.5f, 0.0f});
    // Models span z from 0 to their tile length; lay them end to end from the rear.
    for (float z = -0.5f * length_; z < 0.5f * length_ - 0.01f; z += tile) {
      // Model tiles are laid at full length, even the last. The 0.01 in the loop keeps a rounding
      // remainder from adding one more tile.
      if (!model.empty() && loader_.Model(model)) {
        AddLook(*ground, model, {}, colour, {0.0f, 0.0f, z}, "Tile");
      } else {
        // Boxes are cut to fit: length 25 and tile 10 give starts -12.5, -2.5 and 7.5, the last
        // only 5 long. AddLook centres a box on its offset in z, hence the half of part below.
        const float part = std::min(tile, 0.5f * length_ - z);
        // AddLook raises a box by half its height, so the offset of -0.2 puts its top at 0, level
        // with the collider.
        AddLook(*ground, model, {width, 0.2f, part}, colour, {0.0f, -0.2f, z + 0.5f * part}, "Tile");
      }
    }
  }

  void BuildWalls(const json& doc) {
    const json* list = in_.Array(doc, "", "walls");
    if (!list) return;
    GameObject* walls = world_.CreateGameObject("Walls", root_->transform());
    for (size_t i = 0; i < list->size() && in_.ok(); ++i) {
      const std::string path = Reader::At("walls", i);
      const json& w = (*list)[i];
      const std::string side = in_.String(w, path, "side", "", true);
      if (in_.ok() && side != "left" && side != "right") {
        in_.Fail(Reader::Join(path, "side"), "expected \"left\" or \"right\"");
        return;
      }
      const float z = in_.Float(w, path, "z", 0.0f, false, -0.5f * length_, 0.5f * length_);
      const float len = in_.Float(w, path, "length", length_, false, 0.1f, 1000.0f);
      const float height = in_.Float(w, path, "height", 6.0f, false, 0.1f, 100.0f);
      // The default of 8 with a wall 1 thick puts the inner face at 7.5, the edge of the default
      // ground 15 wide.
      const float x = in_.Float(w, path, "x", side == "left" ? -8.0f : 8.0f);
      const glm::vec4 colour = in_.Colour(w, path, "color", {0.62f, 0.6f, 0.58f, 1.0f});
      if (!in_.ok()) return;
      GameObject* wall = world_.CreateGameObject(side == "left" ? "WallLeft" : "WallRight", walls->transform());
      wall->SetLayer(WorldLayers::Barrier());
      wall->transform()->SetLocalPosition({x, 0.0f, z});
      AddBox(*wall, {1.0f, height, len}, false, {0.0f, 0.5f * height, 0.0f});
      auto* barrierInfo = wall->AddComponent<BarrierInformation>();
      barrierInfo->isWallLeft = side == "left";
      barrierInfo->isWallRight = side == "right";
      barrierInfo->neverDestroy = true;
      AddLook(*wall, in_.String(w, path, "model", ""), {1.0f, height, len}, colour);
    }
  }

  // An alternative: an obstacle, a pickup or a coin row ("coins"), kept under Insteads.
  GameObject* BuildAlternative(const json& other, const std::string& path) {
    if (!other.is_object()) {
      in_.Fail(path, "expected an object");
      return nullptr;
    }
    // Tested in this order: an entry with coins is a row whatever else it holds, one with type is
    // a pickup, the rest are obstacles.
    if (other.contains("coins")) {
      GameObject* row = world_.CreateGameObject("OtherCoins", insteads_->transform());
      BuildCoinRow(other["coins"], Reader::Join(path, "coins"), row);
      // The row is handed back as one object, so the coins can be switched as a group; GetStart
      // lists the row, not its coins.
      return row;
    }
    if (other.contains("type")) return BuildPickup(other, path, insteads_);
    return BuildObstacle(other, path, insteads_);
  }

  // Name, place and size are checked before the object is made. Later fields may still fail after
  // that; Build then removes the whole piece. An alternative obstacle comes through here too but
  // is not entered in named_.
  GameObject* BuildObstacle(const json& o, const std::string& path, GameObject* parent) {
    const std::string name = in_.String(o, path, "name", "Obstacle");
    const glm::vec3 pos = Place(o, path, 0.0f);
    const glm::vec3 size = in_.Vec3(o, path, "size", {}, true);
    if (in_.ok() && (size.x <= 0 || size.y <= 0 || size.z <= 0)) in_.Fail(Reader::Join(path, "size"), "must be positive");
    if (!in_.ok()) return nullptr;
    const bool ramp = in_.Bool(o, path, "ramp", false);
    const glm::vec3 modelOffset = in_.Vec3(o, path, "modelOffset", glm::vec3(0.0f));
    if (!in_.ok()) return nullptr;
    GameObject* go = world_.CreateGameObject(name, parent->transform());
    go->SetLayer(WorldLayers::Barrier());
    go->transform()->SetLocalPosition(pos);
    // The box stands on the object's origin: a height of 4 puts its centre at 2.
    AddBox(*go, size, false, {0.0f, 0.5f * size.y, 0.0f});
    if (ramp) {
      auto* slope = go->AddComponent<RampSlope>();
      slope->lengthRamp = size.z;
      slope->heightRamp = size.y;
      slope->widthRamp = size.x;
      // Must come before BuildExtraBoxes: here the object has just one collider, so this is the
      // main box.
      slope->deck = go->GetComponent<BoxCollider>();
      slope->FitDeck(0.0f);
    }
    BuildExtraBoxes(o, path, *go);

    auto* barrier = go->AddComponent<BarrierController>();
    // Defaults to the depth of the box; SortZ takes half of it off to find the rear end.
    barrier->lengthBarrier = in_.Float(o, path, "lengthBarrier", size.z, false, 0.0f, 1000.0f);
    barrier->percentShow = in_.Int(o, path, "percentShow", 100, false, 0, 100);
    // A negative value is what IsMoving counts as a moving obstacle.
    barrier->speedMove = in_.Float(o, path, "speedMove", 0.0f, false, -10.0f, 10.0f);
    barrier->farMoreHide = in_.Float(o, path, "farMoreHide", 0.0f, false, 0.0f, 1000.0f);
    barrier->percentPlay = in_.Int(o, path, "percentPlay", 100, false, 0, 100);
    barrier->distancePlay = in_.Float(o, path, "distancePlay", 70.0f, false, -1000.0f, 1000.0f);
    const std::string horn = in_.String(o, path, "horn", "");
    if (!horn.empty()) barrier->audioHorn = loader_.Sound(horn);

    auto* barrierInfo = go->AddComponent<BarrierInformation>();
    barrierInfo->typeBarrier = in_.Enum(o, path, "typeBarrier", TypeBarrier::normal);
    barrierInfo->typeFalling = in_.Enum(o, path, "typeFalling", TypeFalling::back);
    barrierInfo->supportSkis = in_.Bool(o, path, "supportSkis", false);
    barrierInfo->isWallLeft = in_.Bool(o, path, "isWallLeft", false);
    barrierInfo->isWallRight = in_.Bool(o, path, "isWallRight", false);
    barrierInfo->neverDestroy = in_.Bool(o, path, "neverDestroy", false);
    barrierInfo->parentBarrier = go;

    AddLook(*go, in_.String(o, path, "model", ""), size, in_.Colour(o, path, "color", {0.85f, 0.3f, 0.25f, 1.0f}),
            modelOffset);
    if (in_.Bool(o, path, "lights", false)) {
      GameObject* lights = world_.CreateGameObject("Lights", go->transform());
      auto glow = std::make_shared<Material>(ShaderKind::Unlit, glm::vec4(1.0f, 0.95f, 0.6f, 1.0f));
      for (float side : {-1.0f, 1.0f}) {
        GameObject* lamp = world_.CreateGameObject("Lamp", lights->transform());
        // The lamps sit just outside the -z face, the side turned to the hero: a depth of 10 gives
        // z -5.05.
        lamp->transform()->SetLocalPosition({side * 0.3f * size.x, 0.3f * size.y, -0.5f * size.z - 0.05f});
        lamp->AddComponent<MeshRenderer>(Mesh::Box({0.5f, 0.35f, 0.1f}), glow);
      }
      // The group starts switched off and is handed to the barrier as a whole.
      lights->SetActive(false);
      barrier->listLights = lights;
    }
    if (in_.Bool(o, path, "signal", false)) {
      GameObject* lamp = world_.CreateGameObject("Signal", go->transform());
      lamp->transform()->SetLocalPosition({0.0f, size.y + 0.4f, 0.0f});
      auto red = std::make_shared<Material>(ShaderKind::Unlit, glm::vec4(0.95f, 0.15f, 0.1f, 1.0f));
      lamp->AddComponent<MeshRenderer>(Mesh::Box({0.4f, 0.4f, 0.4f}), red);
      auto* fence = lamp->AddComponent<ChangeLightFence>();
      // The same material the lamp is drawn with, so it starts on red.
      fence->lightRed = red;
      fence->lightGreen = std::make_shared<Material>(ShaderKind::Unlit, glm::vec4(0.2f, 0.9f, 0.3f, 1.0f));
      fence->lightYellow = std::make_shared<Material>(ShaderKind::Unlit, glm::vec4(1.0f, 0.8f, 0.1f, 1.0f));
    }
    // The alternative goes under Insteads, not under this obstacle, and may have an other of its
    // own. This obstacle is not in named_ yet, so a coin row inside can only name ones built
    // earlier.
    if (const json* other = in_.Get(o, path, "other", false)) barrier->objectOther = BuildAlternative(*other, Reader::Join(path, "other"));
    return go;
  }

  // Further solid boxes of one obstacle (the posts of a roll-under bar), in its own frame:
  // each stands on its `at` point, like the main box stands on the origin.
  void BuildExtraBoxes(const json& o, const std::string& path, GameObject& go) {
    const json* list = in_.Array(o, path, "boxes");
    if (!list) return;
    for (size_t i = 0; i < list->size() && in_.ok(); ++i) {
      const std::string at = Reader::At(Reader::Join(path, "boxes"), i);
      const glm::vec3 size = in_.Vec3((*list)[i], at, "size", {}, true);
      const glm::vec3 base = in_.Vec3((*list)[i], at, "at", glm::vec3(0.0f));
      if (in_.ok() && (size.x <= 0 || size.y <= 0 || size.z <= 0)) in_.Fail(Reader::Join(at, "size"), "must be positive");
      if (!in_.ok()) return;
      // A post 3 high at [2, 0, 0] gets its centre at [2, 1.5, 0].
      AddBox(go, size, false, base + glm::vec3(0.0f, 0.5f * size.y, 0.0f));
    }
  }

  void BuildPanel(const json& p, const std::string& path) {
    const glm::vec3 pos = Place(p, path, 0.0f);
    const glm::vec3 size = in_.Vec3(p, path, "size", {4.8f, 0.5f, 10.0f});
    const int percent = in_.Int(p, path, "percentPlay", 100, false, 0, 100);
    if (!in_.ok()) return;
    // Placed under the root, not under Displays, so GetStart does not list it.
    GameObject* panel = world_.CreateGameObject("FloorPanel", root_->transform());
    panel->SetLayer(WorldLayers::Terrain());
    panel->transform()->SetLocalPosition(pos);
    // A panel hangs below its origin, with its top at y: 0.5 thick gives a centre 0.25 below. The
    // look starts a full thickness down, because AddLook lifts a box by half.
    AddBox(*panel, size, false, {0.0f, -0.5f * size.y, 0.0f});
    AddLook(*panel, in_.String(p, path, "model", ""), size, in_.Colour(p, path, "color", {0.95f, 0.75f, 0.2f, 1.0f}),
            {0.0f, -size.y, 0.0f});
    auto* down = panel->AddComponent<BonusRoadDown>();
    down->parentTran = panel;
    down->percentPlay = percent;
    // A panel passes under the runner in about 0.4 s. A dip deeper than a hero's step would
    // leave it below the next panel's edge, under the road; 1 unit down and back is a lurch
    // it climbs out of, and the drop that follows is the trap.
    down->speedDownStart = 5.0f;
    down->speedDownEnd = 2.5f;
  }

  GameObject* BuildPickup(const json& p, const std::string& path, GameObject* parent) {
    const TypeItems type = in_.Enum(p, path, "type", TypeItems::coin);
    const bool high = in_.Bool(p, path, "heightItem", false);
    // heightItem only changes the default height; a y in the document still wins.
    const glm::vec3 pos = Place(p, path, high ? kSkyPickupHeight : kPickupHeight);
    // Other types have no default model and get a coloured box.
    const std::string model = in_.String(p, path, "model", type == TypeItems::coin ? "coin" : "");
    if (!in_.ok()) return nullptr;
    GameObject* go = loader_.MakePickup(parent, type, pos, model, high);
    auto* item = go->GetComponent<ItemInformation>();
    item->percentShow = in_.Int(p, path, "percentShow", 100, false, 0, 100);
    item->speedRotate = in_.Float(p, path, "speedRotate", 50.0f, false, -3600.0f, 3600.0f);
    if (const json* other = in_.Get(p, path, "other", false)) item->objectOther = BuildAlternative(*other, Reader::Join(path, "other"));
    return go;
  }

  // Coin rows from a compact description: "row" (along a lane on the ground), "arc" (over an
  // obstacle, for a jump), "roof" (along the top of an obstacle, a train), "high" (in the
  // sky, for the jetpack).
  void BuildCoinRow(const json& c, const std::string& path, GameObject* row) {
    const std::string shape = in_.String(c, path, "shape", "row");
    if (!in_.ok()) return;
    if (shape != "row" && shape != "arc" && shape != "roof" && shape != "high") {
      in_.Fail(Reader::Join(path, "shape"), "\"" + shape + "\" is not one of row, arc, roof, high");
      return;
    }
    const int lane = in_.Lane(c, path);
    const int count = in_.Int(c, path, "count", 5, false, 1, 200);
    const float spacing = in_.Float(c, path, "spacing", shape == "high" ? 5.0f : shape == "arc" ? 2.0f : 3.0f, false, 0.1f, 100.0f);
    const float x = static_cast<float>(lane) * kLaneWidth;
    GameObject* over = nullptr;
    if (shape == "arc" || shape == "roof") {
      const std::string name = in_.String(c, path, "over", "");
      if (!name.empty()) {
        // named_ holds the top-level obstacles built so far, which for the coins list is all of
        // them.
        auto it = named_.find(name);
        if (it == named_.end()) {
          in_.Fail(Reader::Join(path, "over"), "no obstacle named \"" + name + "\" above this row");
          return;
        }
        over = it->second;
      }
    }
    if (!in_.ok()) return;
    // Five coins 3 apart span 12, so over an obstacle at z 10 the first one is at 4 and the middle
    // one at 10.
    const float span = spacing * static_cast<float>(count - 1);
    float zStart = 0.0f;
    float baseY = kPickupHeight;
    if (over) {
      // Only z and, for a roof, the height come from the obstacle. x still follows the row's own
      // lane, which has to be set to match.
      const glm::vec3 p = over->transform()->localPosition();
      zStart = p.z - 0.5f * span;
      if (shape == "roof") baseY = p.y + over->GetComponent<BoxCollider>()->size().y + kPickupHeight;
    } else {
      const bool needZ = true;
      // Without an obstacle the row needs its own z, the place of its first coin.
      zStart = in_.Float(c, path, "z", 0.0f, needZ, -0.5f * length_, 0.5f * length_);
    }
    if (shape == "high") baseY = kSkyPickupHeight;
    // A given y replaces the base worked out above, whatever the shape.
    baseY = in_.Float(c, path, "y", baseY);
    const float height = in_.Float(c, path, "height", 3.0f, false, 0.0f, 50.0f);
    if (!in_.ok()) return;
    for (int i = 0; i < count; ++i) {
      float y = baseY;
      if (shape == "arc" && count > 1) {
        // t runs from -1 to 1, so the lift is a parabola that is 0 at both ends: 5 coins and
        // height 3 rise by 0, 2.25, 3, 2.25 and 0. A single coin is left at the base, as count - 1
        // would be a zero divisor.
        const float t = 2.0f * static_cast<float>(i) / static_cast<float>(count - 1) - 1.0f;
        y += height * (1.0f - t * t);
      }
      loader_.MakePickup(row, TypeItems::coin, {x, y, zStart + spacing * static_cast<float>(i)}, "coin", shape == "high");
    }
  }

  // Places scenery beside the track under one TwoSide object, which Restart switches as a whole. A
  // failed read only ends the loop; Build sees it through ok(). Null without a decorations list.
  GameObject* BuildDecorations(const json& doc) {
    const json* list = in_.Array(doc, "", "decorations");
    if (!list) return nullptr;
    GameObject* twoSide = world_.CreateGameObject("TwoSide", root_->transform());
    for (size_t i = 0; i < list->size() && in_.ok(); ++i) {
      const std::string path = Reader::At("decorations", i);
      const json& d = (*list)[i];
      const std::string side = in_.String(d, path, "side", "both");
      if (in_.ok() && side != "left" && side != "right" && side != "both") {
        in_.Fail(Reader::Join(path, "side"), "expected \"left\", \"right\" or \"both\"");
        break;
      }
      const float offset = in_.Float(d, path, "x", 14.0f, false, 0.0f, 500.0f);
      const float z = in_.Float(d, path, "z", 0.0f, false, -0.5f * length_, 0.5f * length_);
      const glm::vec3 size = in_.Vec3(d, path, "size", {8.0f, 12.0f, 10.0f});
      const glm::vec4 colour = in_.Colour(d, path, "color", {0.7f, 0.7f, 0.78f, 1.0f});
      const std::string model = in_.String(d, path, "model", "");
      const float angle = in_.Float(d, path, "angle", 0.0f, false, -360.0f, 360.0f);
      const bool faceTrack = in_.Bool(d, path, "faceTrack", false);
      if (!in_.ok()) break;
      for (float s : {-1.0f, 1.0f}) {
        // s is the sign of x: -1 left, 1 right. An x of 14 on both sides gives copies at -14 and
        // 14.
        if ((side == "left" && s > 0) || (side == "right" && s < 0)) continue;
        GameObject* deco = world_.CreateGameObject("Decoration", twoSide->transform());
        deco->transform()->SetLocalPosition({s * offset, 0.0f, z});
        // Props are made to face the track from the right; the left copy turns round.
        deco->transform()->SetLocalEulerAngles({0.0f, angle + (faceTrack && s < 0 ? 180.0f : 0.0f), 0.0f});
        AddLook(*deco, model, size, colour);
      }
    }
    return twoSide;
  }

  TrackPieceLoader& loader_;
  World& world_;
  Reader& in_;
  float length_ = 0.0f;
  GameObject* root_ = nullptr;
  GameObject* displays_ = nullptr;
  GameObject* insteads_ = nullptr;
  GameObject* coins_ = nullptr;
  // Top-level obstacles by name, for coin rows with over; alternatives are not entered.
  std::map<std::string, GameObject*> named_;
};

bool ReadJson(const std::filesystem::path& file, json* out, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = file.string() + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  *out = json::parse(text.str(), nullptr, false);
  // With exceptions switched off in parse, bad text comes back as a discarded value and has to be
  // asked for.
  if (out->is_discarded()) {
    if (error) *error = file.string() + ": not valid JSON";
    return false;
  }
  return true;
}

}  // namespace

// The layers are defined before any piece is built, since the builder puts objects on them.
TrackPieceLoader::TrackPieceLoader(World& world) : world_(world) { WorldLayers::Define(); }

GameObject* TrackPieceLoader::Model(const std::string& name) {
  if (auto it = models_.find(name); it != models_.end()) return it->second.get();
  GameObject* root = nullptr;
  if (!missing_.count(name)) {
    ModelPrefab prefab = LoadModelPrefab(world_, "models/" + name + ".glb", name);
    if (prefab.ok()) {
      root = prefab.root;
    } else {
      missing_.insert(name);
      Log("track: model \"" + name + "\" is missing, boxes stand in (" + prefab.error + ")");
    }
  }
  // Null is cached as well, so a model that failed is neither loaded nor logged again.
  models_[name] = root;
  return root;
}

AudioClip::Ptr TrackPieceLoader::Sound(const std::string& relativePath) {
  if (auto it = sounds_.find(relativePath); it != sounds_.end()) return it->second;
  std::string error;
  AudioClip::Ptr clip = AudioClip::LoadFile(AssetPaths::Resolve(relativePath).string(), &error);
  if (!clip) Log("track: sound " + relativePath + " cannot be read: " + error);
  // A failed load is remembered too, so the log gets one line per sound.
  sounds_[relativePath] = clip;
  return clip;
}

// Adds a child that shows the owner: a copy of the model if it loads, else a box. size and colour
// matter only for the box, and the offset is the middle of the box's base but the origin of the
// model.
void TrackPieceLoader::AddLook(GameObject& owner, const std::string& model, glm::vec3 size, glm::vec4 colour,
                               glm::vec3 offset, const char* childName) {
  if (!model.empty())
    if (GameObject* tmpl = Model(model)) {
      GameObject* look = world_.Instantiate(*tmpl, owner.transform());
      look->SetName(childName);
      look->transform()->SetLocalPosition(offset);
      return;
    }
  GameObject* box = world_.CreateGameObject(childName, owner.transform());
  box->transform()->SetLocalPosition(offset + glm::vec3(0.0f, 0.5f * size.y, 0.0f));
  box->AddComponent<MeshRenderer>(Mesh::Box(size), std::make_shared<Material>(ShaderKind::LitVertexColor, colour));
}

GameObject* TrackPieceLoader::MakePickup(GameObject* parent, TypeItems type, glm::vec3 pos, const std::string& model,
                                         bool high) {
  GameObject* go = world_.CreateGameObject(type == TypeItems::coin ? "Coin" : std::string(EnumName(type)), parent->transform());
  go->transform()->SetLocalPosition(pos);
  // A trigger, unlike the solid boxes of obstacles, centred on the pickup.
  AddBox(*go, {1.2f, 1.2f, 1.2f}, true, glm::vec3(0.0f));
  auto* item = go->AddComponent<ItemInformation>();
  item->typeItem = type;
  item->heightItem = high;
  const glm::vec3 boxSize = type == TypeItems::coin ? glm::vec3(1.0f, 1.0f, 0.2f) : glm::vec3(1.0f);
  // The look is lowered by half its height and AddLook lifts a box by the same half, so the box is
  // centred on the trigger. For a coin that is 0.5 down and 0.5 up.
  AddLook(*go, model, boxSize, type == TypeItems::coin ? glm::vec4(1.0f, 0.82f, 0.2f, 1.0f) : ItemColour(type),
          {0.0f, -0.5f * boxSize.y, 0.0f}, "Mesh");
  // Finds the child by the name passed to AddLook just above; the two must stay the same.
  if (Transform* mesh = go->transform()->Find("Mesh")) item->meshShow = mesh->gameObject();
  return go;
}

GameObject* TrackPieceLoader::BuildPiece(const json& doc, const std::string& source, std::string* error) {
  Reader in(source, error);
  PieceBuilder builder(*this, world_, in);
  return builder.Build(doc);
}

GameObject* TrackPieceLoader::LoadPiece(const std::filesystem::path& file, std::string* error) {
  json doc;
  if (!ReadJson(file, &doc, error)) return nullptr;
  return BuildPiece(doc, file.string(), error);
}

// Stops at the first bad file; pieces loaded before it stay in out. A folder without JSON files
// gives true and adds nothing.
bool TrackPieceLoader::LoadPieces(const std::filesystem::path& folder, std::vector<GameObject*>* out, std::string* error) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // A folder that cannot be opened makes the loop above run zero times, so this is where it is
  // told from an empty one.
  if (ec) {
    if (error) *error = folder.string() + ": " + ec.message();
    return false;
  }
  // Directory order is not fixed; sorting makes the pool order and the first error the same on
  // each run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    GameObject* piece = LoadPiece(file, error);
    if (!piece) return false;
    out->push_back(piece);
  }
  return true;
}

// Checks routes against the known piece codes and builds them in a local, so out changes only on
// success. sceneNames, skylines, looks and scenes each get one entry per scene and share its
// index.
bool ParseTrackRoutes(const json& doc, const std::string& source, const std::set<std::string>& pieceCodes,
                      TrackRoutes* out, std::string* error) {
  Reader in(source, error);
  TrackRoutes routes;
  routes.numEditSpeed = in.Float(doc, "", "numEditSpeed", 0.75f, false, 0.0f, 1000.0f);
  routes.stepSpeedMove = in.Float(doc, "", "stepSpeedMove", 0.001f, false, 0.0f, 10.0f);
  routes.timeChangeSpeed = in.Float(doc, "", "timeChangeSpeed", 3.0f, false, 0.05f, 3600.0f);
  routes.rangeTakeOff = in.Float(doc, "", "rangeTakeOff", 30.0f, false, 0.0f, 500.0f);
  routes.maxShowTerrainFront = in.Int(doc, "", "maxShowTerrainFront", 4, false, 1, 50);
  routes.maxShowTerrainBack = in.Int(doc, "", "maxShowTerrainBack", 4, false, 1, 50);
  const json* scenes = in.Get(doc, "", "scenes", true);
  if (scenes && !scenes->is_array()) in.Fail("scenes", "expected a list");
  // ok() comes first: after a failed read scenes may be null.
  for (size_t i = 0; in.ok() && i < scenes->size(); ++i) {
    const std::string path = Reader::At("scenes", i);
    const json& s = (*scenes)[i];
    routes.sceneNames.push_back(in.String(s, path, "name", "Scene" + std::to_string(i)));
    routes.skylines.push_back(in.String(s, path, "skyline", ""));
    SceneLook look;
    if (const json* l = in.Get(s, path, "look", false)) {
      const std::string at = Reader::Join(path, "look");
      look.set = true;
      look.fog = in.Colour(*l, at, "fog", look.fog);
      look.sky = in.Colour(*l, at, "sky", look.sky);
      look.ambient = in.Colour(*l, at, "ambient", look.ambient);
    }
    routes.looks.push_back(look);
    const std::string kind = in.String(s, path, "kind", "", true);
    // kind decides which list gets the scene's index: normal, bonus, normal gives normal {0, 2}
    // and bonus {1}.
    if (in.ok() && kind != "normal" && kind != "bonus") in.Fail(Reader::Join(path, "kind"), "expected \"normal\" or \"bonus\"");
    const json* seq = in.Get(s, path, "sequence", true);
    if (seq && !seq->is_array()) in.Fail(Reader::Join(path, "sequence"), "expected a list of piece codes");
    // Past this point seq is known to be a list.
    if (!in.ok()) break;
    ListCodeTerrain codes;
    for (size_t j = 0; j < seq->size(); ++j) {
      const std::string at = Reader::At(Reader::Join(path, "sequence"), j);
      if (!(*seq)[j].is_string()) {
        in.Fail(at, "expected a piece code");
        break;
      }
      const std::string code = (*seq)[j].get<std::string>();
      if (!pieceCodes.count(code)) {
        in.Fail(at, "no piece has the code \"" + code + "\"");
        break;
      }
      codes.listTerrain.push_back(code);
    }
    (kind == "normal" ? routes.normal : routes.bonus).push_back(static_cast<int>(i));
    routes.scenes.push_back(std::move(codes));
  }
  if (in.ok() && routes.normal.empty()) in.Fail("scenes", "needs at least one normal route");
  if (!in.ok()) return false;
  *out = std::move(routes);
  return true;
}

// Checks everything before touching the pool, so a failed load leaves pool and routes as they
// were.
bool LoadTrack(World& world, const std::filesystem::path& folder, CreatePoolTerrains& pool, TrackRoutes* routes,
               std::string* error) {
  TrackPieceLoader loader(world);
  std::vector<GameObject*> pieces;
  if (!loader.LoadPieces(folder / "pieces", &pieces, error)) return false;
  std::set<std::string> codes;
  for (GameObject* piece : pieces) {
    const std::string& code = piece->GetComponent<TerrainInformation>()->codeTerrain;
    // Routes and substitutes name pieces by code, so two pieces may not share one; the insert
    // reports the second.
    if (!codes.insert(code).second) {
      if (error) *error = (folder / "pieces").string() + ": two pieces have the code \"" + code + "\"";
      return false;
    }
  }
  // Runs after all codes are in, because a piece may name a substitute from a later file.
  for (GameObject* piece : pieces)
    for (const std::string& sub : piece->GetComponent<TerrainInformation>()->listTerrainRan)
      if (!codes.count(sub)) {
        if (error)
          *error = (folder / "pieces").string() + ": piece \"" + piece->name() + "\": substitutes: no piece has the code \"" + sub + "\"";
        return false;
      }
  json doc;
  if (!ReadJson(folder / "routes.json", &doc, error)) return false;
  TrackRoutes parsed;
  if (!ParseTrackRoutes(doc, (folder / "routes.json").string(), codes, &parsed, error)) return false;
  pool.listTypeTerrain.clear();
  for (GameObject* piece : pieces) pool.listTypeTerrain.emplace_back(piece);
  // Copied before parsed is moved from on the next line.
  pool.listSceneTerrain = parsed.scenes;
  if (routes) *routes = std::move(parsed);
  return true;
}

void ApplyTrackRoutes(const TrackRoutes& routes, TerrainController& track) {
  track.listIndexScenesNormal = routes.normal;
  track.listIndexScenesBonus = routes.bonus;
  track.numEditSpeed = routes.numEditSpeed;
  track.stepSpeedMove = routes.stepSpeedMove;
  track.timeChangeSpeed = routes.timeChangeSpeed;
  Modules::rangeTakeOff = routes.rangeTakeOff;
  // Both the working and the original counts are set: SetNewScene and ResetTerrain restore from
  // the originals, and Start copies the working ones into them.
  track.maxShowTerrainFront = track.originMaxShowFront = routes.maxShowTerrainFront;
  track.maxShowTerrainBack = track.originMaxShowBack = routes.maxShowTerrainBack;
  // Only a start value: ResetTerrain replaces it with the saved scene.
  if (!routes.normal.empty()) track.indexScenesNow = routes.normal.front();
}

}  // namespace zv
