// Rewards granted during a run (a mission or challenge met, a bonus box) and the banner that
// shows what was granted.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/modules.h"
#include "core/page_main_game.h"
#include "hero/hero_seams.h"
#include "localisation/all_languages.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

enum RewardKind { kCoins = 0, kKeys = 1, kHoverboards = 2, kHeadStarts = 3, kScoreBoosters = 4 };

// The item buttons of the run show the new counts.
void RebuildItemButtons() {
  if (!Engine::HasCurrent()) return;
  for (PageMainGame* page : Engine::Current().world().FindObjectsOfType<PageMainGame>()) page->ReCreateButtonItemBuys();
}

void AddCapped(int& count, int amount, int cap) { count = std::min(count + amount, cap); }

// The child of the banner's content row, or null when the scene has no such widget.
template <class T>
T* ContentWidget(GameObject* content, int index) {
  if (!content || content->transform()->childCount() <= index) return nullptr;
  return content->transform()->GetChild(index)->gameObject()->GetComponent<T>();
}

void ShowRewardBanner(int indexBonus, const std::string& title, int granted) {
  GameObject* banner = Modules::panelBonus.get();
  if (!banner) return;
  banner->SetActive(true);
  GameObject* content =
      banner->transform()->childCount() > 1 ? banner->transform()->GetChild(1)->gameObject() : nullptr;
  if (Text* titleText = ContentWidget<Text>(content, 2)) {
    titleText->gameObject()->SetActive(!title.empty());
    titleText->text = title;
    titleText->font = AllLanguages::Get(AllLanguages::listFontLangA, Modules::indexLanguage);
  }
  const auto& icons = Modules::listIconBonus;
  if (Image* icon = ContentWidget<Image>(content, 0); icon && static_cast<size_t>(indexBonus) < icons.size())
    icon->sprite = icons[static_cast<size_t>(indexBonus)];
  if (Text* amount = ContentWidget<Text>(content, 1)) amount->text = "x" + std::to_string(granted);
}

}  // namespace

int Modules::RoundCoinReward(int amount) {
  // Whole hundreds, a half to the even hundred (150 gives 200, 250 gives 200), never below 100.
  const double hundreds = std::nearbyint(static_cast<double>(std::max(amount, 100)) / 100.0);
  return static_cast<int>(hundreds) * 100;
}

void Modules::BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus, glm::vec3 /*pointShow*/) {
  int granted = valueBonus;
  switch (indexBonus) {
    case kCoins:
      granted = RoundCoinReward(valueBonus);
      totalCoin += granted;
      SaveCoin();
      break;
    case kKeys:
      totalKey += valueBonus;
      SaveKey();
      break;
    case kHoverboards:
      AddCapped(totalSkis, valueBonus, maxHoverboard);
      SaveSkis();
      break;
    case kHeadStarts:
      AddCapped(totalHeadStart, valueBonus, maxHeadstart);
      SaveHeadStart();
      RebuildItemButtons();
      break;
    case kScoreBoosters:
      AddCapped(totalScoreBooster, valueBonus, maxScorebooster);
      SaveScoreBooster();
      RebuildItemButtons();
      break;
    default:
      // A record from the server naming a reward this game does not have: nothing to grant,
      // and no banner with an icon that does not exist.
      Log("reward: unknown kind " + std::to_string(indexBonus));
      return;
  }
  ShowRewardBanner(indexBonus, title, granted);
}

void Modules::InstallRewardSeam() {
  HeroSeams::bonusMissionsChallenge = [](int indexBonus, int totalBonus) {
    BonusMissionsChallenge(indexBonus, {}, totalBonus, glm::vec3(0.0f));
  };
}

}  // namespace zv
