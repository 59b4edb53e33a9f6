// The race's result text: the verdict, and the win bonus the verdict has already paid.
#include "core/modules.h"
#include "localisation/all_languages.h"
#include "platform/animation/animator.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"

namespace zv {

// A typeMessage of 1 shows the loss, any other value the win. The texts are found by position, not
// by name: the panel's second child holds the verdict, the bonus title and the amount, in that
// order.
void Modules::ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus) {
  GameObject* panel = panelTextEffectWinLose.get();
  if (!panel) return;
  panel->SetActive(true);
  const std::vector<Transform*>& groups = panel->transform()->children();
  if (groups.size() < 2) return;
  const std::vector<Transform*>& texts = groups[1]->children();
  auto textAt = [&](size_t i) -> Text* { return i < texts.size() ? texts[i]->gameObject()->GetComponent<Text>() : nullptr; };
  const std::string& font = AllLanguages::Get(AllLanguages::listFontLangA, indexLanguage);
  if (Text* verdict = textAt(0)) {
    const bool lose = typeMessage == 1;
    verdict->text = AllLanguages::Get(lose ? AllLanguages::playYouLose : AllLanguages::playYouWin, indexLanguage);
    verdict->color = lose ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 1, 0, 1);
    verdict->font = font;
  }
  // The bonus needs both a title and at least one coin: a title with 50 gives "+50 " and the coin
  // word, while 0 or an empty title hides both lines.
  const bool bonus = !textTitle.empty() && valueBonus >= 1;
  for (size_t i : {size_t{1}, size_t{2}})
    if (Text* t = textAt(i)) {
      // Set on each call, because the panel keeps what an earlier race left.
      t->gameObject()->SetActive(bonus);
      t->font = font;
    }
  if (bonus) {
    if (Text* title = textAt(1)) title->text = textTitle;
    if (Text* amount = textAt(2))
      amount->text = "+" + std::to_string(valueBonus) + " " + AllLanguages::Get(AllLanguages::playCoins, indexLanguage);
  }
  if (auto* animator = panel->GetComponent<Animator>()) animator->Play("TextEffectWinLoseRun");
}

}  // namespace zv
