/*
 * Holds small helpers, the resets of the shared state and its dump. ResetRunState touches only run
 * fields, while RestoreDefaults walks the whole field list and so also puts the default addresses
 * back; ApplyDeploymentSettings has to run after it for configured hosts to hold. For the dump,
 * the DumpValue overloads turn each field into JSON by its type, and a field of a type that none
 * of them accepts does not compile.
 */
#include "core/modules.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "online/get_country_player.h"
#include "platform/audio/audio_source.h"
#include "platform/log/state_dump.h"
#include "platform/loop/engine.h"
#include "platform/scene/layers.h"

namespace zv {

int Modules::IntParseFast(const std::string& value) {
  // Unsigned arithmetic: a stray character must give a meaningless number, not undefined
  // behaviour on overflow.
  uint32_t result = 0;
  // Each character moves the sum up one decimal place: "12a" goes 1, 12, then 120 + 49 = 169,
  // because 'a' lies 49 above '0'.
  for (char c : value) result = result * 10u + static_cast<uint32_t>(static_cast<int>(c) - '0');
  return static_cast<int>(result);
}

int Modules::SecondsToTimePerFrame(int seconds) {
  const float step = Engine::HasCurrent() ? Engine::Current().time().fixedDeltaTime() : Time::kDefaultFixedDeltaTime;
  // Rounding up keeps a wait from ending early: 1 second at a step of 0.03 is 33.3 steps, so 34.
  return static_cast<int>(std::ceil(static_cast<float>(seconds) / step));
}

GameObject* Modules::GetChildGameObject(GameObject* obj, const std::string& name) {
  if (!obj) return nullptr;
  for (Transform* child : obj->transform()->children()) {
    GameObject* go = child->gameObject();
    // A child is tested before its own subtree, and that subtree before the next sibling, so a
    // deep match under an earlier child wins over a direct child further on. The starting object
    // itself is not tested.
    if (go->name() == name) return go;
    if (child->childCount() > 0)
      if (GameObject* found = GetChildGameObject(go, name)) return found;
  }
  return nullptr;
}

void Modules::SetLayer(GameObject* parent, const std::string& layerName, bool includeChildren) {
  if (!parent) return;
  const int layer = Layers::NameToLayer(layerName);
  if (layer < 0) return;
  parent->SetLayer(layer);
  if (!includeChildren) return;
  for (Transform* child : parent->transform()->children()) SetLayer(child->gameObject(), layerName, true);
}

void Modules::ResetRunState() {
  // These values repeat the defaults in ZV_MODULES_RUN. Change both together, or the first run of
  // a launch will start differently from one after a reset.
  statusGame = StatusGame::menu;
  speedGame = 0.78f;
  speedAddMoreUse = 1.0f;
  coinPlayer = 0;
  scorePlayer = 0.0f;
  xPointPlayer = 1;
  numberXpoint = 1;
  timeSaveMe = 0;
  totalMysteryBox = 0;
  useSkis = usePower = useMagnet = useRocket = useJumper = useXPoint = useCable = useBonus = false;
  allowUseHoverbike = true;
  startBonusRoad = false;
  distanceEnemy = 1;
  showScorePlay = false;
  runGameOverEffect = false;
  getPointFirst = false;
  startViewOnline = false;
  pitchCoin = 0.95f;
  oldTime = 0.0f;
  if (gameGuide == "YES") stepGuide = 0;
}

void Modules::ApplyDeploymentSettings(const DeploymentSettings& s) {
  // Each path brings its own leading slash, so a host given with a trailing one yields a double
  // slash. linkStoreGame is not set here and keeps its value.
  linkPost = s.scoreServer + "/PostScoreZV.php";
  linkGet = s.scoreServer + "/GetScoreZV.php";
  linkGetCountry = s.scoreServer + "/GetScoreCountryZV.php";
  linkGetDataMultiplayer = s.scoreServer + "/GetDataMultiplayerZV.php";
  linkGetMissions = s.scoreServer + "/GetMissions.php";
  linkGetChallenge = s.scoreServer + "/GetChallenge.php";
  linkIconGame = s.linkServer + "/Others/Icons/IconBrimvale.png";
  linkChange = s.linkServer + "/Others/ChangeLink.php";
  linkShortFB = s.shareLink;
  linkPrivacyPolicy = s.privacyPolicy;
  linkReview = s.reviewPage;
  linkRoomServer = s.roomServer;
  linkGeocoding = s.geocodingServer;
  // The key stays out of the shared state (which the state dump writes out).
  GetCountryPlayer::SetGeocodingKey(s.geocodingKey);
}

void Modules::RestoreDefaults() {
// A local initialised just as in the declaration takes each form of default in the list, {} and
// nullptr included, before it is moved into the field.
#define ZV_MODULES_RESTORE(type, name, value) \
  {                                           \
    type fresh = value;                       \
    Modules::name = std::move(fresh);         \
  }
  ZV_MODULES_FIELDS(ZV_MODULES_RESTORE)
#undef ZV_MODULES_RESTORE
}

namespace {

using nlohmann::json;

// Floats as their shortest decimal form (0.78, not 0.7799999713897705).
json DumpValue(float v) {
  // JSON has no infinity or NaN, so these show as null.
  if (!std::isfinite(v)) return nullptr;
  // The shortest text of a float fits in 32 characters with room for the terminator that strtod
  // needs.
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  *end = '\0';
  return std::strtod(buf, nullptr);
}
json DumpValue(int v) { return v; }
json DumpValue(bool v) { return v; }
json DumpValue(const std::string& v) { return v; }
json DumpValue(const glm::vec2& v) { return json::array({DumpValue(v.x), DumpValue(v.y)}); }
json DumpValue(StatusGame v) { return std::string(EnumName(v)); }
json DumpValue(const StatusGameState& v) { return DumpValue(v.value()); }

// A scene reference shows as its object's name; widgets and players as their object's name.
json DumpObject(const RefBase& ref) {
  Object* o = ref.object();
  if (!o) return nullptr;
  if (auto* go = dynamic_cast<GameObject*>(o)) return go->name();
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject() ? json(c->gameObject()->name()) : json(nullptr);
  // An object that is neither a GameObject nor a component shows as null, like an empty reference.
  return nullptr;
}
template <class T>
json DumpValue(const Ref<T>& ref) {
  return DumpObject(ref);
}
json DumpValue(const AudioClip::Ptr& clip) { return clip ? json(clip->name()) : json(nullptr); }
json DumpValue(const ListMissionsClass& m) { return json{{"icon", m.icon}, {"model", DumpValue(m.model)}}; }
json DumpValue(const ListChallengeClass& c) { return json{{"value", c.value}, {"model", DumpValue(c.model)}}; }
// Stands after the other overloads because elements such as float and std::string find only those
// declared before this template.
template <class T>
json DumpValue(const std::vector<T>& list) {
  json out = json::array();
  for (const T& item : list) out.push_back(DumpValue(item));
  return out;
}

}  // namespace

void RegisterModulesDump() {
  // The fields are read when the lambda is called, so the section shows their values at that time
  // and not at registration.
  StateDump::Register("Modules", [] {
    json out = json::object();
// The key is the field's own identifier, so renaming a field also renames it in the dump.
#define ZV_MODULES_DUMP(type, name, value) out[#name] = DumpValue(Modules::name);
    ZV_MODULES_FIELDS(ZV_MODULES_DUMP)
#undef ZV_MODULES_DUMP
    return out;
  });
}

}  // namespace zv
