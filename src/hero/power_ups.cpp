// What a pickup (or an item spent from the in-run buttons) does: wallet items, the timed
// power-ups, the flights, the multiplier, mission and challenge tokens; and how the timed
// power-ups end.
#include <algorithm>
#include <string>

#include "core/modules.h"
#include "hero/hero_controller.h"
#include "hero/hero_seams.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// Timer icons: positions in Modules::listIconItem (0 is the hoverboard's).
constexpr int kIconSneaker = 1, kIconMagnet = 2, kIconJetpack = 3, kIconXPoint = 4,
              kIconHoverbike = 5;
constexpr float kPointEffectSeconds = 0.3f;

// The count cannot pass the cap: with a cap of 5, 4 becomes 5 and 5 stays 5. A count already above
// the cap is pulled down to it.
void AddCapped(int& count, int cap) { count = std::min(count + 1, cap); }

void ShowMultiplier() {
  if (Text* label = Modules::textXPointPlay.get()) label->text = "x" + std::to_string(Modules::xPointPlayer);
}

void SetShown(const Ref<GameObject>& panel, bool shown) {
  if (GameObject* go = panel.get()) go->SetActive(shown);
}

}  // namespace

// An index outside the list gives a static empty string, so the result can be bound to a reference
// or have its address taken, as RunFunctionItem does for the flights.
const std::string& HeroController::TimerIcon(int index) {
  static const std::string kNone;
  const auto& icons = Modules::listIconItem;
  return index >= 0 && static_cast<size_t>(index) < icons.size() ? icons[static_cast<size_t>(index)] : kNone;
}

GameObject* HeroController::AttachItem(const Ref<GameObject>& itemTemplate, const std::string& nameItem) {
  return Modules::SetModelUseItem(gameObject(), codeBody, itemTemplate.get(), nameItem, true);
}

// The lane position matters to the flights, the balloon and the bonus road, and useBuy only to the
// score booster. Other items ignore both.
void HeroController::RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy) {
  switch (codeItem) {
    case TypeItems::coin:
      Modules::coinPlayer += 1;
      if (Text* label = Modules::textCoinPlay.get()) label->text = std::to_string(Modules::coinPlayer);
      break;
    case TypeItems::key:
      Modules::totalKey += 1;
      // Keys are rare and bought with real money elsewhere: one picked up must survive the app
      // being closed before the run ends.
      Modules::SaveKey();
      break;
    case TypeItems::sneaker:
      // The flag still holds the state from before this pickup, so a second pair of shoes is not
      // attached while one is worn. Setting it first would keep the shoes from appearing at all.
      if (!Modules::usePower) {
        AttachItem(Modules::itemShoeLeft, "ShoeLeft");
        AttachItem(Modules::itemShoeRight, "ShoeRight");
      }
      Modules::usePower = true;
      Modules::SetPanelShowItem(TypeItems::sneaker, TimerIcon(kIconSneaker));
      break;
    case TypeItems::magnet:
      if (!Modules::useMagnet) AttachItem(Modules::itemMagnet, "Magnet");
      Modules::useMagnet = true;
      Modules::SetPanelShowItem(TypeItems::magnet, TimerIcon(kIconMagnet));
      SetAniAddMagnet();
      break;
    case TypeItems::jetpack:
      if (!Modules::useRocket) AttachItem(Modules::itemRocket, "Rocket");
      SetLaneFollowItem(pointXItems);
      StartFlight(Modules::useRocket, TypeItems::jetpack, &TimerIcon(kIconJetpack), 1.0f, &HeroController::SetAniAddRocket);
      break;
    case TypeItems::trampoline:
      SetLaneFollowItem(pointXItems);
      // Unlike the jetpack and the hoverbike, the trampoline attaches no model here and passes no
      // timer icon.
      StartFlight(Modules::useJumper, TypeItems::trampoline, nullptr, 0.75f, &HeroController::SetAniAddJumper);
      break;
    case TypeItems::hoverbike:
      if (!Modules::useCable) AttachItem(Modules::itemCable, "Cable");
      SetLaneFollowItem(pointXItems);
      StartFlight(Modules::useCable, TypeItems::hoverbike, &TimerIcon(kIconHoverbike), 1.0f, &HeroController::SetAniAddCable);
      break;
    case TypeItems::xpoint:
      // A second multiplier while one runs only lengthens it; what it adds is what it takes off.
      if (!Modules::useXPoint) {
        // Doubles the multiplier and remembers the amount added: at 3, numberXpoint becomes 3 and
        // the total 6. If a score booster then raises the total to 7, RemoveXPointItem still takes
        // off 3 and leaves 4.
        Modules::numberXpoint = Modules::xPointPlayer;
        Modules::xPointPlayer += Modules::numberXpoint;
        Modules::ShowPanelEffectAddPoint(Modules::numberXpoint, glm::vec3(0.0f), Modules::containEffectAddPoint.get(),
                                         kPointEffectSeconds);
        // The multiplier has already changed; only its label waits until the effect has had its
        // time.
        Invoke("UpdateXPoint", kPointEffectSeconds, [this] { UpdateXPoint(); });
      }
      Modules::useXPoint = true;
      Modules::SetPanelShowItem(TypeItems::xpoint, TimerIcon(kIconXPoint));
      break;
    case TypeItems::hoverboard:
      AddCapped(Modules::totalSkis, Modules::maxHoverboard);
      break;
    case TypeItems::scoreBooster:
      // With useBuy the booster acts at once and raises the multiplier by one. Otherwise it goes
      // into the capped wallet count for later.
      if (useBuy) {
        Modules::xPointPlayer += 1;
        Modules::ShowPanelEffectAddPoint(1, glm::vec3(0.0f), Modules::containEffectAddPoint.get(), kPointEffectSeconds);
        Invoke("UpdateXPoint", kPointEffectSeconds, [this] { UpdateXPoint(); });
      } else {
        AddCapped(Modules::totalScoreBooster, Modules::maxScorebooster);
      }
      break;
    case TypeItems::headStart:
      AddCapped(Modules::totalHeadStart, Modules::maxHeadstart);
      break;
    case TypeItems::mysteryBox:
      Modules::totalMysteryBox += 1;
      break;
    case TypeItems::missions:
      PickUpMissionItem();
      break;
    case TypeItems::challenge:
      PickUpChallengeLetter();
      break;
    case TypeItems::balloon:
      StartBalloonRide(pointXItems);
      break;
    case TypeItems::roadBonus:
      StartBonusRoad(pointXItems);
      break;
    case TypeItems::boxBonus:
      EatBonusBox();
      break;
    case TypeItems::nextGate:
    case TypeItems::startTunner:
    case TypeItems::endTunner:
      break;  // their effect is done on contact
  }
}

void HeroController::PickUpMissionItem() {
  Modules::runItemMissions += 1;
  // The branch runs on the pickup that brings the counter exactly to the total. It clears
  // dataMissionsUse, so a further pickup stops at the empty check below.
  if (Modules::runItemMissions == Modules::totalItemMissions) {
    Modules::newMissions = false;
    // The finished mission is copied and saved as the old one before the current data is cleared.
    // In the other order an empty record would be kept.
    Modules::dataMissionsOld = Modules::dataMissionsUse;
    Modules::SaveDataMissionsOld();
    Modules::dataMissionsUse.clear();
    Modules::SaveDataMissions();
    SetShown(Modules::panelMissions, false);
    if (HeroSeams::bonusMissionsChallenge)
      HeroSeams::bonusMissionsChallenge(Modules::indexBonusMissions, Modules::totalBonusMissions);
    return;
  }
  if (Modules::dataMissionsUse.empty()) return;
  if (HeroSeams::updateValueMissions) HeroSeams::updateValueMissions();
  SetShown(Modules::panelMissions, true);
}

// A letter is appended only if its index equals the number already held. With two letters
// collected, index 2 is added, while a repeat of index 1 or a jump to index 3 changes nothing.
void HeroController::PickUpChallengeLetter() {
  auto& collected = Modules::listTextColect;
  // Letters count only in order: a token for a later letter adds nothing.
  if (indexChallenge == static_cast<int>(collected.size())) collected.push_back(valueChallenge);
  // Lengths are compared, not letters, which is enough as long as the token indices follow the
  // order of listTextRequire.
  if (collected.size() == Modules::listTextRequire.size()) {
    Modules::newChallenge = false;
    Modules::dataChallengeOld = Modules::dataChallengeUse;
    Modules::SaveDataChallengeOld();
    Modules::dataChallengeUse.clear();
    Modules::SaveDataChallenge();
    SetShown(Modules::panelChallenge, false);
    if (HeroSeams::bonusMissionsChallenge)
      HeroSeams::bonusMissionsChallenge(Modules::indexBonusChallenge, Modules::totalBonusChallenge);
    return;
  }
  if (Modules::dataChallengeUse.empty()) return;
  if (HeroSeams::updateValueChallenge) HeroSeams::updateValueChallenge();
  SetShown(Modules::panelChallenge, true);
  // The lambda captures nothing and reads the panel reference when it fires, so it does not depend
  // on this object. The mission panel has no such timer here.
  Invoke("AudoHideChallenge", 2.0f, [] { SetShown(Modules::panelChallenge, false); });
}

// --- the end of the timed power-ups ---

void HeroController::RemoveSkisItem(bool setAni) {
  Modules::useSkis = false;
  Modules::RemoveModelUseItem(gameObject(), "Skis");
  // Both board references are cleared along with the model, so they do not keep pointing at a
  // board that was taken off.
  skisNow = nullptr;
  skisHide = nullptr;
  if (setAni) SetAniRemoveSkis();
}

void HeroController::RemovePowerItem() {
  Modules::usePower = false;
  Modules::RemoveModelUseItem(gameObject(), "ShoeLeft");
  Modules::RemoveModelUseItem(gameObject(), "ShoeRight");
}

void HeroController::RemoveMagnetItem(bool setAni) {
  Modules::useMagnet = false;
  Modules::RemoveModelUseItem(gameObject(), "Magnet");
  if (setAni) SetAniRemoveMagnet();
}

void HeroController::RemoveXPointItem() {
  // The flag guards the subtraction: a second call finds it off and cannot take the same amount
  // away again.
  if (Modules::useXPoint) {
    Modules::xPointPlayer -= Modules::numberXpoint;
    ShowMultiplier();
  }
  Modules::useXPoint = false;
}

void HeroController::UpdateXPoint() { ShowMultiplier(); }

void HeroController::ResetItemUse() {
  // The names of the shoes, magnet, rocket and cable are the ones given to AttachItem above, so
  // renaming a model means changing both places.
  for (const char* name : {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Parasol", "Cable"})
    Modules::RemoveModelUseItem(gameObject(), name);
  skisNow = nullptr;
  skisHide = nullptr;
  if (Modules::useXPoint) {
    Modules::xPointPlayer -= Modules::numberXpoint;
    ShowMultiplier();
  }
}

}  // namespace zv
