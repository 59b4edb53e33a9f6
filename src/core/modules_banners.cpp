// The banner that announces the bonus road during a run. A win or lose banner of a race
// stays until its own animation takes it away; a bonus-road banner may replace another.
#include "core/modules.h"
#include "localisation/all_languages.h"
#include "platform/animation/animator.h"
#include "platform/ui/text.h"
#include "world/gradient.h"
#include "world/world_seams.h"

namespace zv {
namespace {

// Points at the text tables instead of copying strings, so the language is chosen each time a
// banner is shown.
struct BannerLook {
  const AllLanguages::Texts* top;
  const AllLanguages::Texts* bottom;
  glm::vec4 endColour;
};

// Any value other than 0 or 1 falls through to the bonus-road look, so an unknown type still gets
// valid texts.
BannerLook LookOf(int typeMessage) {
  switch (typeMessage) {
    case 0: return {&AllLanguages::playWinTop, &AllLanguages::playWinDown, {0.0f, 1.0f, 0.0f, 1.0f}};
    case 1: return {&AllLanguages::playLoseTop, &AllLanguages::playLoseDown, {1.0f, 0.0f, 0.0f, 1.0f}};
    default: return {&AllLanguages::playBonus, &AllLanguages::playRoad, {1.0f, 0.59f, 0.0f, 1.0f}};
  }
}

// An index past the last child is skipped, and the gradient and the label are each optional, so a
// partly built line gets what it can.
void SetLine(Transform* lines, int index, const std::string& text, const BannerLook& look) {
  if (!lines || lines->childCount() <= index) return;
  GameObject* line = lines->GetChild(index)->gameObject();
  if (auto* gradient = line->GetComponent<Gradient>()) gradient->EndColor = look.endColour;
  if (auto* label = line->GetComponent<Text>()) {
    label->text = text;
    label->font = AllLanguages::Get(AllLanguages::listFontLangA, Modules::indexLanguage);
  }
}

}  // namespace

void Modules::ShowMessageBonusRoad(int typeMessage) {
  GameObject* banner = panelTextEffectBonus.get();
  if (!banner) return;
  // The refused banner is dropped, not queued. Once the banner is inactive the old type no longer
  // matters, so it needs no reset.
  if (banner->activeInHierarchy() && (oldTypeMessage == 0 || oldTypeMessage == 1)) return;
  banner->SetActive(true);
  const BannerLook look = LookOf(typeMessage);
  // The two text lines sit under the second child. Without it SetLine gets null and does nothing,
  // but the banner still shows and plays.
  Transform* lines = banner->transform()->childCount() > 1 ? banner->transform()->GetChild(1) : nullptr;
  SetLine(lines, 0, AllLanguages::Get(*look.top, indexLanguage), look);
  SetLine(lines, 1, AllLanguages::Get(*look.bottom, indexLanguage), look);
  if (auto* animator = banner->GetComponent<Animator>()) animator->Play("TextEffectBonusRoadRun");
  oldTypeMessage = typeMessage;
}

void Modules::InstallBannerSeam() { WorldSeams::showMessageBonusRoad = [](int kind) { ShowMessageBonusRoad(kind); }; }

}  // namespace zv
