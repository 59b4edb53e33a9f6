// The Modules helpers that touch the scene: renderer switches, item models on the hero,
// sound effects and music, the head-start lock and the rewarded-video gifts.
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "core/button_item_buy.h"
#include "core/item_add_hero.h"
#include "core/modules.h"
#include "platform/audio/audio_source.h"
#include "platform/device/random.h"
#include "platform/loop/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace zv {
namespace {

// Game time: it stands still while the game is paused, so a pause does not break a coin series.
float Now() { return Engine::HasCurrent() ? Engine::Current().time().time() : 0.0f; }

// Coins picked up faster than this apart would only blur into one noise.
constexpr float kMinCoinGap = 0.1f;
// A longer gap ends the series and the pitch starts low again.
constexpr float kCoinSeriesGap = 0.5f;

}  // namespace

// Walks the tree depth first and switches mesh renderers only; the objects stay active. The
// starting object's own name is not checked against nameStop.
void Modules::SetAllRenderer(GameObject* tran, const std::vector<std::string>& nameStop, bool status) {
  if (!tran) return;
  if (auto* renderer = tran->GetComponent<MeshRenderer>()) renderer->SetEnabled(status);
  for (Transform* child : tran->transform()->children()) {
    GameObject* go = child->gameObject();
    // Skipping here leaves out the whole branch, so everything below a stopped name keeps its
    // renderer state too.
    if (std::find(nameStop.begin(), nameStop.end(), go->name()) != nameStop.end()) continue;
    SetAllRenderer(go, nameStop, status);
  }
}

// Returns the new copy, or null if the item has no entry for this body or the bone is not found.
// All checks come before Instantiate, so a failed call leaves nothing in the scene.
GameObject* Modules::SetModelUseItem(GameObject* tran, const std::string& codeBody, const GameObject* itemAdd,
                                     const std::string& nameItem, bool autoScale) {
  if (!tran || !itemAdd) return nullptr;
  const auto* fittings = itemAdd->GetComponent<ItemAddHero>();
  const SetupItemBody* entry = fittings ? fittings->Find(codeBody) : nullptr;
  if (!entry) return nullptr;
  GameObject* bone = GetChildGameObject(tran, entry->nameBoneAdd);
  if (!bone) return nullptr;

  World& world = tran->world();
  World::LifecycleBatch batch(world);
  GameObject* copy = world.Instantiate(*itemAdd, bone->transform()->position(), glm::quat(1, 0, 0, 0));
  copy->SetName(nameItem);
  copy->transform()->SetParent(bone->transform(), true);
  // The entry's position and angles are relative to the bone, so they must be set after the
  // parenting.
  copy->transform()->SetLocalPosition(entry->localPoint);
  copy->transform()->SetLocalEulerAngles(entry->localAngle);
  // Multiplies the scale the copy already has: 2 with an entry of 0.5 gives 1. Without autoScale
  // the entry's scale is ignored.
  if (autoScale) copy->transform()->SetLocalScale(copy->transform()->localScale() * entry->localScale);
  return copy;
}

// Looks the item up by the name SetModelUseItem gave it; a missing item is ignored.
void Modules::RemoveModelUseItem(GameObject* tran, const std::string& nameItem) {
  if (GameObject* item = GetChildGameObject(tran, nameItem)) item->world().Destroy(item);
}

// Keeps the object and hands it back, so the caller can show it again without building a new copy.
GameObject* Modules::HideModelUseItem(GameObject* tran, const std::string& nameItem) {
  GameObject* item = GetChildGameObject(tran, nameItem);
  if (item) item->SetActive(false);
  return item;
}

// Coins at 10.0, 10.05, 10.2 and 10.8 s, with a player free: the first starts at minPitchCoin, the
// second is dropped, the third is one step higher, and the fourth comes 0.6 s after the third and
// starts low again.
void Modules::PlayAudioClipFree(const AudioClip::Ptr& audio, bool typeCoin) {
  if (!audio || volumeAction < 1) return;
  const float now = Now();
  if (typeCoin) {
    if (now - oldTimePlayCoin < kMinCoinGap) return;
    // Zero means no coin yet. Without this test, a first coin at 0.3 s would count as continuing a
    // series.
    if (oldTime == 0.0f || now - oldTime >= kCoinSeriesGap) {
      pitchCoin = minPitchCoin;
    } else {
      pitchCoin = std::min(pitchCoin + numChangePith, maxPitchCoin);
    }
    // Set before a player is sought, so a coin that finds them all busy still carries the series
    // on. oldTimePlayCoin moves only when a coin really sounds.
    oldTime = now;
  }
  AudioSource* player = nullptr;
  for (const Ref<AudioSource>& candidate : audioSource) {
    if (candidate && !candidate->isPlaying()) {
      player = candidate.get();
      break;
    }
  }
  if (!player) return;  // every player busy: this effect is dropped
  player->SetClip(audio);
  if (typeCoin) {
    player->SetPitch(pitchCoin);
    oldTimePlayCoin = now;
  } else {
    // The players are shared, so one last used for a coin would otherwise keep its raised pitch.
    player->SetPitch(1.0f);
  }
  player->Play();
}

// Reuses the object's AudioSource if it has one, so a second call replaces the clip instead of
// layering another loop. The volume is read only here; a later change to volumeBackground needs
// another call or a direct update.
void Modules::PlayAudioClipLoop(const AudioClip::Ptr& audio, GameObject* tran) {
  if (!tran) return;
  auto* player = tran->GetComponent<AudioSource>();
  if (!player) player = tran->AddComponent<AudioSource>();
  player->SetClip(audio);
  player->SetVolume(static_cast<float>(volumeBackground));
  player->SetLoop(true);
  player->Play();
}

// Any other value of itemBonusViewAds gives nothing and saves nothing.
void Modules::RewardKeysSkis() {
  auto draw = [](glm::vec2 range) {
    // The bounds are floats and are rounded to the nearest whole number first, so 2.6 becomes 3,
    // not 2.
    return Random::Global().Range(static_cast<int>(std::lround(range.x)), static_cast<int>(std::lround(range.y)));
  };
  if (itemBonusViewAds == "Skis") {
    // The cap applies to the total, so part of a gift can be lost near maxHoverboard; keys below
    // have no such cap.
    totalSkis = std::min(totalSkis + draw(numberSkisBonus), maxHoverboard);
    SaveSkis();
  } else if (itemBonusViewAds == "Key") {
    totalKey += draw(numberKeyBonus);
    SaveKey();
  }
}

void Modules::SetAllowHoverbike(bool valueSet) {
  // An unchanged value leaves the buttons untouched, so repeating it does not refresh a button
  // added since.
  if (allowUseHoverbike == valueSet) return;
  allowUseHoverbike = valueSet;
  if (!containButtonBuy) return;
  for (Transform* child : containButtonBuy->transform()->children()) {
    const auto* button = child->gameObject()->GetComponent<ButtonItemBuy>();
    if (!button || button->codeItem != "headStart") continue;
    Transform* lock = child->Find("IconLock");
    if (!lock) continue;
    // The lock object stays active; its picture and its children are switched instead, shown while
    // use is not allowed.
    if (auto* image = lock->gameObject()->GetComponent<Image>()) image->SetEnabled(!allowUseHoverbike);
    for (Transform* part : lock->children()) part->gameObject()->SetActive(!allowUseHoverbike);
  }
}

}  // namespace zv
