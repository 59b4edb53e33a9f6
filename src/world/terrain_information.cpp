/*
 * Puts the contents of a reused track piece back to their authored state. GetStart must run first:
 * it gathers the displays and the alternatives and notes each one's local place at the same index.
 * Restart then resets everything at once, or only arms startReset so that Update works through the
 * same lists a few objects per frame, alternatives before displays.
 */
#include "world/terrain_information.h"

#include "core/modules.h"
#include "world/barrier_controller.h"
#include "world/item_information.h"

namespace zv {

namespace {

void AppendChildren(GameObject* parent, std::vector<Ref<GameObject>>& out) {
  if (!parent) return;
  for (Transform* child : parent->transform()->children()) out.emplace_back(child->gameObject());
}

// Coins sit one level deeper, under a row object, so the rows themselves are not collected.
void AppendGrandchildren(GameObject* parent, std::vector<Ref<GameObject>>& out) {
  if (!parent) return;
  for (Transform* row : parent->transform()->children()) AppendChildren(row->gameObject(), out);
}

// Sort key of the authoring aid: the rear end of an obstacle, the place of anything else.
float SortZ(GameObject& go) {
  const float z = go.transform()->localPosition().z;
  if (auto* barrier = go.GetComponent<BarrierController>()) return z - 0.5f * barrier->lengthBarrier;
  return z;
}

bool IsMoving(GameObject& go) {
  auto* barrier = go.GetComponent<BarrierController>();
  return barrier && barrier->speedMove < 0.0f;
}

void SortTrackObjects(std::vector<Ref<GameObject>>& list, std::vector<glm::vec3>& origins) {
  auto before = [](GameObject& a, GameObject& b) {
    const bool ma = IsMoving(a), mb = IsMoving(b);
    if (ma != mb) return ma;
    return SortZ(a) < SortZ(b);
  };
  // The authored places move along with the objects; otherwise ResetDisplay would put an object at
  // another's place.
  const bool keepOrigins = origins.size() == list.size();
  for (size_t i = 0; i < list.size(); ++i)
    for (size_t j = i + 1; j < list.size(); ++j) {
      GameObject* a = list[i].get();
      GameObject* b = list[j].get();
      if (a && b && before(*b, *a)) {
        std::swap(list[i], list[j]);
        if (keepOrigins) std::swap(origins[i], origins[j]);
      }
    }
}

}  // namespace

void TerrainInformation::GetStart() {
  listDisplays.clear();
  listInsteads.clear();
  AppendChildren(containDisplays.get(), listDisplays);
  AppendChildren(containInsteads.get(), listInsteads);
  AppendGrandchildren(coinDisplays.get(), listDisplays);
  AppendGrandchildren(coinInsteads.get(), listInsteads);
  for (const Ref<GameObject>& ref : listObjectChilds) {
    GameObject* go = ref.get();
    if (!go) continue;
    // An obstacle or pickup is taken itself; anything else is a group whose children are taken.
    if (go->GetComponent<BarrierController>() || go->GetComponent<ItemInformation>())
      listDisplays.push_back(ref);
    else
      AppendChildren(go, listDisplays);
  }
  listOriginPointDisplays.clear();
  listOriginPointInsteads.clear();
  // A dead reference still gets an entry, so that both lists keep the same indexes.
  for (const Ref<GameObject>& ref : listDisplays)
    listOriginPointDisplays.push_back(ref ? ref->transform()->localPosition() : glm::vec3(0.0f));
  for (const Ref<GameObject>& ref : listInsteads)
    listOriginPointInsteads.push_back(ref ? ref->transform()->localPosition() : glm::vec3(0.0f));
}

void TerrainInformation::ResetInstead(size_t index) {
  GameObject* go = listInsteads[index].get();
  if (!go) return;
  go->transform()->SetLocalPosition(listOriginPointInsteads[index]);
  go->SetActive(false);
}

// Placed and switched on before StartTrackObject, so it starts from its authored place.
void TerrainInformation::ResetDisplay(size_t index) {
  GameObject* go = listDisplays[index].get();
  if (!go) return;
  go->transform()->SetLocalPosition(listOriginPointDisplays[index]);
  go->SetActive(true);
  StartTrackObject(*go);
}

void TerrainInformation::Restart(bool handleSafe) {
  if (GameObject* twoSide = objectTwoSide.get()) twoSide->SetActive(Modules::reducedEffect != 2);
  if (handleSafe) {
    // Starting from zero also restarts a pass that was still under way.
    runReset = 0;
    typeReset = 0;
    startReset = true;
    return;
  }
  // Stops a pending spread-out pass, which would reset the same objects again.
  startReset = false;
  for (size_t i = 0; i < listInsteads.size(); ++i) ResetInstead(i);
  for (size_t i = 0; i < listDisplays.size(); ++i) ResetDisplay(i);
}

// Each step resets one object or ends a phase. With 3 alternatives, 12 displays and 10 steps, the
// first frame does 3, the change of phase and 6 displays; the second does the other 6 and clears
// startReset.
void TerrainInformation::Update() {
  for (int step = 0; startReset && step < handelPerTime; ++step) {
    const auto index = static_cast<size_t>(runReset);
    if (typeReset == 0) {
      if (index < listInsteads.size()) {
        ResetInstead(index);
        ++runReset;
      } else {
        runReset = 0;
        typeReset = 1;
      }
    } else {
      if (index >= listDisplays.size()) {
        runReset = 0;
        typeReset = 0;
        startReset = false;
        return;
      }
      ResetDisplay(index);
      ++runReset;
    }
  }
}

void TerrainInformation::SortListDisplays() { SortTrackObjects(listDisplays, listOriginPointDisplays); }
void TerrainInformation::SortListInsteads() { SortTrackObjects(listInsteads, listOriginPointInsteads); }

}  // namespace zv
