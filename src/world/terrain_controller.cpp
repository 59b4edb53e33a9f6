/*
 * Lays pooled track pieces end to end and moves them past the hero. LateUpdate shifts the shown
 * pieces, retires one that has gone far enough and has AddNewTerrain append the next, which
 * ChooseSubstitute may swap. listShowTerrain keeps the laying order, runCodeTerrain is the next
 * sequence index, and runFront is 1 forwards or -1 while a bonus road is laid backwards.
 * ResetTerrain resumes from values in Modules that Modules::UpdateIndexRunTerrain takes from
 * GetPointRunTerrain. An active piece counts as taken, so a piece must be hidden before it can be
 * laid again.
 */
#include "world/terrain_controller.h"

#include <algorithm>
#include <cmath>

#include "core/modules.h"
#include "platform/device/random.h"
#include "platform/log/log.h"
#include "platform/log/state_dump.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "world/terrain_information.h"
#include "world/world_seams.h"

namespace zv {

namespace {

TerrainInformation* Info(const Ref<GameObject>& ref) {
  GameObject* go = ref.get();
  return go ? go->GetComponent<TerrainInformation>() : nullptr;
}

float PieceZ(const Ref<GameObject>& ref) {
  GameObject* go = ref.get();
  return go ? go->transform()->position().z : 0.0f;
}

float PieceLength(const Ref<GameObject>& ref) {
  TerrainInformation* info = Info(ref);
  return info ? info->lengthTerrain : 0.0f;
}

void MovePiece(const Ref<GameObject>& ref, float dz) {
  if (GameObject* go = ref.get()) go->transform()->SetPosition(go->transform()->position() + glm::vec3(0.0f, 0.0f, dz));
}

void SetActiveIf(const Ref<GameObject>& ref, bool value) {
  if (GameObject* go = ref.get()) go->SetActive(value);
}

// "A;B;C" -> first "A", rest "B;C".
std::string PopFrontCode(std::string& list) {
  // With no semicolon left, cut is npos: the whole string is the code and the list becomes empty,
  // which ChooseSubstitute takes as the end of the saved codes.
  const size_t cut = list.find(';');
  std::string first = list.substr(0, cut);
  list = cut == std::string::npos ? std::string() : list.substr(cut + 1);
  return first;
}

}  // namespace

TerrainController* TerrainController::Find() {
  if (Camera* main = Camera::Main())
    if (auto* found = main->gameObject()->GetComponent<TerrainController>()) return found;
  if (!Engine::HasCurrent()) return nullptr;
  auto all = Engine::Current().world().FindObjectsOfType<TerrainController>();
  return all.empty() ? nullptr : all.front();
}

void RegisterTrackDump() {
  StateDump::Register("track", [] {
    TerrainController* track = TerrainController::Find();
    if (!track) return nlohmann::json(nullptr);
    // The pieces in the order they are shown, rearmost first.
    nlohmann::json pieces = nlohmann::json::array();
    for (const Ref<GameObject>& piece : track->listShowTerrain) {
      if (!piece) continue;
      const auto* info = piece->GetComponent<TerrainInformation>();
      pieces.push_back({{"code", info ? info->codeTerrain : std::string()}, {"z", piece->transform()->position().z}});
    }
    return nlohmann::json{{"scene", track->indexScenesNow}, {"pieces", std::move(pieces)}};
  });
}

bool TerrainController::ReceiveMessage(const std::string& method, const std::string&) {
  if (method != "ResetTerrain") return false;
  ResetTerrain();
  return true;
}

// Keeps the configured counts, since SetBonusScene raises the working ones by one and SetNewScene
// and ResetTerrain restore them from these copies.
void TerrainController::Start() {
  Pool();
  originMaxShowFront = maxShowTerrainFront;
  originMaxShowBack = maxShowTerrainBack;
}

CreatePoolTerrains* TerrainController::Pool() {
  if (!poolTerrains)
    if (GameObject* pool = Modules::poolTerrains.get()) poolTerrains = pool->GetComponent<CreatePoolTerrains>();
  return poolTerrains.get();
}

// Negative scores show as zero and longer numbers are not cut: 1234.6 gives "0001235", 12345678
// keeps its eight digits.
std::string TerrainController::FormatScore(float score) {
  const auto rounded = static_cast<long long>(std::nearbyint(std::max(0.0f, score)));
  std::string digits = std::to_string(rounded);
  if (digits.size() < 7) digits.insert(0, 7 - digits.size(), '0');
  return digits;
}

void TerrainController::HideShownPieces() {
  for (const Ref<GameObject>& piece : listShowTerrain) SetActiveIf(piece, false);
  listShowTerrain.clear();
}

// Slides the track towards +z, one speedEffect per call, until the first piece is more than
// distanEffect from where it was. With 0.25 and 3 from z 0, twelve steps reach exactly 3 and the
// thirteenth ends it. An empty track ends at once.
void TerrainController::RunGameOverEffect() {
  if (listShowTerrain.empty()) {
    Modules::runGameOverEffect = true;
    return;
  }
  // The start z is noted once; noting it on every call would keep the distance at one step and the
  // slide would not end.
  if (!Modules::getPointFirst) {
    Modules::getPointFirst = true;
    pointFirst = PieceZ(listShowTerrain.front());
  }
  // A fixed step per rendered frame, so the slide looks the same at any frame rate.
  for (const Ref<GameObject>& piece : listShowTerrain) MovePiece(piece, speedEffect);
  if (PieceZ(listShowTerrain.front()) > pointFirst + distanEffect) Modules::runGameOverEffect = true;
}

void TerrainController::LateUpdate() {
  if (Modules::statusGame == StatusGame::over && !Modules::runGameOverEffect) RunGameOverEffect();
  if (Modules::statusGame != StatusGame::play && Modules::statusGame != StatusGame::bonusEffect) return;
  if (GameObject* overlay = Modules::panelBGEffectBonus.get();
      overlay && overlay->activeInHierarchy() && !Modules::runAffterDownBonus)
    return;
  if (listShowTerrain.empty()) return;

  // Distance for this frame: 0.75 * speed 10 * 1 * 0.02 s = 0.15 units. The score below uses the
  // same d, so points follow the distance run.
  const float d = numEditSpeed * Modules::speedGame * Modules::speedAddMoreUse * Engine::Current().time().deltaTime();
  for (const Ref<GameObject>& piece : listShowTerrain) MovePiece(piece, -d * static_cast<float>(runFront));

  if (runFront >= 1) {
    const Ref<GameObject> rear = listShowTerrain.front();
    // A piece's z is its middle. One 40 long goes at z <= -20 - 15 = -35, when its far end is 15
    // behind the origin. It is hidden before AddNewTerrain runs, so the same instance is free to
    // be laid again at once.
    if (PieceZ(rear) <= -0.5f * PieceLength(rear) - destanShowMore) {
      SetActiveIf(rear, false);
      listShowTerrain.erase(listShowTerrain.begin());
      AddNewTerrain(true);
    }
  } else if (PieceZ(listShowTerrain.back()) >= -destanShowMore) {
    // Running backwards, the last piece laid has the lowest z. Once it comes up to
    // -destanShowMore, the first one laid, which is farthest ahead, goes and another is added
    // behind.
    SetActiveIf(listShowTerrain.front(), false);
    listShowTerrain.erase(listShowTerrain.begin());
    AddNewTerrain(true);
  }

  if (Modules::gameGuide == "YES" || runFront < 0) return;
  Modules::scorePlayer += d * pointBySpeed * static_cast<float>(Modules::xPointPlayer);
  if (Text* score = Modules::textScorePlay.get()) score->text = FormatScore(Modules::scorePlayer);
  if (GameObject* panel = Modules::panelHighScoreNow.get(); panel && panel->activeInHierarchy()) CheckOvertakenOpponent();
}

void TerrainController::CheckOvertakenOpponent() {
  if (WorldSeams::checkOvertakenOpponent) WorldSeams::checkOvertakenOpponent(*this);
}

// Picks a code first, from the saved list if there is one, otherwise by chance, then a hidden
// instance in this scene that carries it. Null, when no code was picked or no instance is free,
// leaves the default piece in place.
GameObject* TerrainController::ChooseSubstitute(const TerrainInformation& info,
                                                const std::vector<Ref<GameObject>>& instances) {
  int index = -1;
  const auto& ran = info.listTerrainRan;
  if (!listCodeTerrain.empty()) {
    // One saved code is used up per call, even if it is not among this piece's substitutes; the
    // default is then laid and the list stays in step with the pieces.
    const std::string code = PopFrontCode(listCodeTerrain);
    const auto it = std::find(ran.begin(), ran.end(), code);
    if (it != ran.end()) index = static_cast<int>(it - ran.begin());
  } else {
    Random& rng = Random::Global();
    if (rng.Range(0, 100) < info.percentRan && !ran.empty()) index = rng.Range(0, static_cast<int>(ran.size()));
  }
  if (index < 0) return nullptr;
  const std::string& wanted = ran[static_cast<size_t>(index)];
  auto freeWithCode = [&](size_t i) -> GameObject* {
    GameObject* go = instances[i].get();
    if (!go || go->activeSelf()) return nullptr;
    auto* candidate = go->GetComponent<TerrainInformation>();
    return candidate && candidate->codeTerrain == wanted ? go : nullptr;
  };
  // The instances of the pieces coming up next are never borrowed. Near the end of a route
  // that loops, the next ones include the first pieces again: borrowing one of those would
  // leave the route without its piece when it wraps (a gap in the track).
  const size_t run = static_cast<size_t>(runCodeTerrain);
  const size_t n = instances.size();
  const auto ahead = static_cast<size_t>(std::max(0, maxShowTerrainFront));
  for (size_t i = 0; i < run && i < n; ++i) {
    // (i + n - run) % n is how many places ahead i comes once the route wraps: with n 10, run 8
    // and ahead 4, instances 0 and 1 are 2 and 3 ahead and are kept, while 2 is 4 ahead and may be
    // used. A bonus road does not wrap, so this loop holds nothing back there.
    if (!Modules::useBonus && (i + n - run) % n < ahead) continue;
    if (GameObject* go = freeWithCode(i)) return go;
  }
  for (size_t i = run + static_cast<size_t>(std::max(0, maxShowTerrainFront)); i < instances.size(); ++i)
    if (GameObject* go = freeWithCode(i)) return go;
  return nullptr;
}

void TerrainController::AddNewTerrain(bool handleSafe) {
  CreatePoolTerrains* pool = Pool();
  if (!pool || indexScenesNow < 0 || static_cast<size_t>(indexScenesNow) >= pool->listUseTerrain.size()) return;
  const auto& instances = pool->listUseTerrain[static_cast<size_t>(indexScenesNow)].listTerrain;
  const int count = static_cast<int>(instances.size());
  // An empty sequence has nothing to show (wrapping to 0 would read past its end).
  if (count == 0) return;

  // Only laying backwards takes the index below zero: the bonus sequence has been laid down to its
  // first piece, so the road turns.
  if (runCodeTerrain < 0) {
    TurnBonusRoadRound(handleSafe);
    return;
  }
  if (runCodeTerrain >= count) {
    if (Modules::useBonus) return;
    runCodeTerrain = 0;
  }
  if (Modules::gameGuide == "YES" && runCodeTerrain >= maxShowTerrainFront) runCodeTerrain = 0;

  GameObject* piece = instances[static_cast<size_t>(runCodeTerrain)].get();
  // Substitutes are tried only going forwards.
  if (piece && runFront >= 1)
    if (auto* info = piece->GetComponent<TerrainInformation>())
      if (GameObject* substitute = ChooseSubstitute(*info, instances)) piece = substitute;

  const int step = runFront >= 1 ? 1 : -1;
  // A missing instance or one already on show (a sequence shorter than the shown stretch)
  // is skipped rather than moved out from under the track.
  if (!piece || piece->activeSelf()) {
    Log("track: scene " + std::to_string(indexScenesNow) + " has no free piece at " + std::to_string(runCodeTerrain));
    runCodeTerrain += step;
    return;
  }

  auto* info = piece->GetComponent<TerrainInformation>();
  const float length = info ? info->lengthTerrain : 0.0f;
  float z = pointCodeTerrain;
  if (!listShowTerrain.empty()) {
    const Ref<GameObject>& last = listShowTerrain.back();
    // Middles are half of each length apart: a 60 piece after a 40 piece at z 100 goes to 150, or
    // to 50 when runFront is -1.
    z = PieceZ(last) + static_cast<float>(runFront) * 0.5f * PieceLength(last) +
        static_cast<float>(runFront) * 0.5f * length;
  }
  piece->transform()->SetPosition({0.0f, 0.0f, z});
  piece->SetActive(true);
  if (info) info->Restart(handleSafe);
  listShowTerrain.emplace_back(piece);
  runCodeTerrain += step;
}

// Switches from laying backwards to running forwards. With five pieces shown, 4 down to 0,
// LateUpdate has just dropped 4; reversing the rest gives 0 to 3, rearmost first, and the next
// index is their count, 4. The nested AddNewTerrain cannot come back here, since that index is not
// negative.
void TerrainController::TurnBonusRoadRound(bool handleSafe) {
  runCodeTerrain = static_cast<int>(listShowTerrain.size());
  std::reverse(listShowTerrain.begin(), listShowTerrain.end());
  // Cancelled before the speed is restored, or a pending step would add to it.
  CancelInvoke("UpdateSpeedBack");
  Modules::speedGame = oldSpeedGame;
  Modules::startBonusRoad = true;
  runFront = 1;
  AddNewTerrain(handleSafe);
  WorldSeams::ShowMessageBonusRoad(2);
}

// Moves to another route. A negative index draws a normal one at random, but a route left for a
// bonus road comes before either.
void TerrainController::SetNewScene(int indexScene) {
  if (GameObject* city = Modules::panelFakeCity.get()) city->SetActive(true);
  maxShowTerrainFront = originMaxShowFront;
  maxShowTerrainBack = originMaxShowBack;
  runFront = 1;
  HideShownPieces();

  const int previous = indexScenesNow;
  int scene = indexScene;
  if (oldIndexScenesNow != -1) {
    scene = oldIndexScenesNow;
    oldIndexScenesNow = -1;
  }
  if (scene < 0) {
    // With no other normal route to draw, the current one goes on.
    const bool another = std::any_of(listIndexScenesNormal.begin(), listIndexScenesNormal.end(),
                                      [previous](int s) { return s != previous; });
    scene = previous;
    if (another) {
      Random& rng = Random::Global();
      do {
        scene = listIndexScenesNormal[static_cast<size_t>(rng.Range(0, static_cast<int>(listIndexScenesNormal.size())))];
      } while (scene == previous);
    }
  }
  indexScenesNow = scene;

  pointCodeTerrain = 0.0f;
  listCodeTerrain.clear();
  for (int i = 0; i < maxShowTerrainFront; ++i) AddNewTerrain(true);
}

// Clears the track and lays a bonus road backwards from its last piece, standing still until
// UpdateSpeedBack starts it. With no bonus road nothing is changed.
void TerrainController::SetBonusScene() {
  if (listIndexScenesBonus.empty()) {
    Log("track: no bonus road to switch to");
    return;
  }
  if (GameObject* city = Modules::panelFakeCity.get()) city->SetActive(false);
  maxShowTerrainFront = originMaxShowFront + 1;
  maxShowTerrainBack = originMaxShowBack + 1;
  // The speed here and the scene below are kept before they are overwritten; TurnBonusRoadRound
  // and SetNewScene bring them back.
  oldSpeedGame = Modules::speedGame;
  Modules::speedGame = 0.0f;
  runFront = -1;
  HideShownPieces();
  oldIndexScenesNow = indexScenesNow;
  indexScenesNow = listIndexScenesBonus[static_cast<size_t>(
      Random::Global().Range(0, static_cast<int>(listIndexScenesBonus.size())))];

  int length = 0;
  if (CreatePoolTerrains* pool = Pool(); pool && static_cast<size_t>(indexScenesNow) < pool->listUseTerrain.size())
    length = static_cast<int>(pool->listUseTerrain[static_cast<size_t>(indexScenesNow)].listTerrain.size());
  runCodeTerrain = length - 1;
  pointCodeTerrain = 0.0f;
  listCodeTerrain.clear();
  for (int i = 0; i < maxShowTerrainBack; ++i) AddNewTerrain(true);
  Invoke("UpdateSpeedBack", Modules::timeShowChest, [this] { UpdateSpeedBack(); });
}

// From 0 the speed passes 10 on the fourteenth call, at 10.5, and no further call is booked;
// TurnBonusRoadRound or ResetTerrain may cancel it earlier.
void TerrainController::UpdateSpeedBack() {
  Modules::speedGame += 0.75f;
  if (Modules::speedGame < 10.0f) Invoke("UpdateSpeedBack", 0.25f, [this] { UpdateSpeedBack(); });
}

void TerrainController::UpdateSpeedMap() {
  if (Modules::statusGame == StatusGame::play) {
    if (Modules::speedGame > Modules::maxSpeedGame) {
      Modules::speedGame = Modules::maxSpeedGame;
      return;  // the ramp is over until the next reset
    }
    Modules::speedGame += stepSpeedMove;
  }
  Invoke("UpdateSpeedMap", timeChangeSpeed, [this] { UpdateSpeedMap(); });
}

void TerrainController::ResetTerrain() {
  // Old timers go first: two UpdateSpeedMap chains at once would raise the speed twice as fast.
  CancelInvoke("UpdateSpeedBack");
  CancelInvoke("UpdateSpeedMap");
  oldIndexScenesNow = -1;
  if (GameObject* city = Modules::panelFakeCity.get()) city->SetActive(true);
  maxShowTerrainFront = originMaxShowFront;
  maxShowTerrainBack = originMaxShowBack;
  runFront = 1;

  indexScenesNow = Modules::indexTypeTerrain;
  runCodeTerrain = Modules::indexRunTerrain;
  pointCodeTerrain = Modules::pointRunTerrain;
  listCodeTerrain = Modules::listCodeTerrain;
  // A saved point from other track data (an older build) starts the first normal route
  // afresh instead of showing nothing.
  CreatePoolTerrains* pool = Pool();
  const size_t scenes = pool ? pool->listUseTerrain.size() : 0;
  // A negative index is refused as well, as AddNewTerrain would take it for a bonus road to turn
  // round.
  if (indexScenesNow < 0 || static_cast<size_t>(indexScenesNow) >= scenes || runCodeTerrain < 0) {
    indexScenesNow = listIndexScenesNormal.empty() ? 0 : listIndexScenesNormal.front();
    runCodeTerrain = 0;
    pointCodeTerrain = 0.0f;
    listCodeTerrain.clear();
  }

  HideShownPieces();
  for (int i = 0; i < maxShowTerrainFront; ++i) AddNewTerrain(i != 0);
  Invoke("UpdateSpeedMap", timeChangeSpeed, [this] { UpdateSpeedMap(); });
}

// Appends in the form PopFrontCode reads, such as A00;B01. It does not clear the list, so the
// caller must.
void TerrainController::GetListCodeTerrainNow() {
  for (const Ref<GameObject>& piece : listShowTerrain) {
    const TerrainInformation* info = Info(piece);
    if (!info) continue;
    if (!listCodeTerrain.empty()) listCodeTerrain += ';';
    listCodeTerrain += info->codeTerrain;
  }
}

// Packs scene, sequence index, track z and hero height into floats. A y of -1 means no fitting
// place was found; a scene outside the normal routes gives all zeros. For a normal route the
// track's own listCodeTerrain is replaced as well.
glm::vec4 TerrainController::GetPointRunTerrain() {
  if (std::find(listIndexScenesNormal.begin(), listIndexScenesNormal.end(), indexScenesNow) ==
      listIndexScenesNormal.end())
    return glm::vec4(0.0f);
  const auto x = static_cast<float>(indexScenesNow);
  listCodeTerrain.clear();
  GameObject* hero = Modules::mainCharacter.get();
  const float w = hero ? WorldSeams::GroundNear(*hero) : 0.0f;

  const std::vector<Ref<GameObject>>* instances = nullptr;
  if (CreatePoolTerrains* pool = Pool(); pool && static_cast<size_t>(indexScenesNow) < pool->listUseTerrain.size())
    instances = &pool->listUseTerrain[static_cast<size_t>(indexScenesNow)].listTerrain;
  const int routeLength = instances ? static_cast<int>(instances->size()) : 0;

  // Index of the rearmost shown piece: next 6 with 4 shown gives 2; next 1 gives -3, which on a
  // route of 10 wraps to 7.
  int k = runCodeTerrain - maxShowTerrainFront;
  if (k < 0) k += Modules::gameGuide == "YES" ? maxShowTerrainFront : routeLength;
  const auto y = static_cast<float>(k);

  if (listShowTerrain.size() >= 2) {
    const TerrainInformation* rear = Info(listShowTerrain[0]);
    const TerrainInformation* second = Info(listShowTerrain[1]);
    const bool rearOk = rear && rear->supportMenu;
    const bool secondInView = second && !second->supportMenu &&
                              PieceZ(listShowTerrain[1]) < 0.5f * second->lengthTerrain + destanShowMore;
    if (!rearOk || secondInView) {
      if (rearOk) {
        // The rear piece is re-placed centred on the hero, pushing the second out of view.
        GetListCodeTerrainNow();
        return {x, y, 0.0f, 0.0f};
      }
      // Goes back along the route for a piece that supports the menu. The codes stay cleared here,
      // as they would describe the pieces now shown. Without instances routeLength is 0, so the
      // pointer is not read.
      for (int i = std::min(k, routeLength) - 1; i >= 0; --i) {
        const TerrainInformation* candidate = Info((*instances)[static_cast<size_t>(i)]);
        if (candidate && candidate->supportMenu) return {x, static_cast<float>(i), 0.0f, 0.0f};
      }
      return {x, -1.0f, 0.0f, 0.0f};
    }
  }
  if (listShowTerrain.empty()) return {x, y, 0.0f, w};
  GetListCodeTerrainNow();
  return {x, y, PieceZ(listShowTerrain.front()), w};
}

}  // namespace zv

namespace zv {

// Stores where the track stands so that ResetTerrain can resume there. GetPointRunTerrain must run
// before listCodeTerrain is read, because it refills that list. A negative y leaves the earlier
// saved point as it was.
void Modules::UpdateIndexRunTerrain() {
  TerrainController* track = TerrainController::Find();
  if (!track) return;
  const glm::vec4 v = track->GetPointRunTerrain();
  const int y = static_cast<int>(std::nearbyint(v.y));
  if (y < 0) return;
  indexTypeTerrain = static_cast<int>(std::nearbyint(v.x));
  indexRunTerrain = y;
  pointRunTerrain = v.z;
  pointHeroTerrain = v.w;
  listCodeTerrain = track->listCodeTerrain;
  SaveIndexTypeTerrain();
  SaveIndexRunTerrain();
  SavePointRunTerrain();
  SavePointHeroTerrain();
  SaveCodeRunTerrain();
}

}  // namespace zv
