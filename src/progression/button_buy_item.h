#pragma once
// The buy button of a single-use row. Its price is a whole number authored with the row and
// written on its label; a refusal shows on the count line in red for a second, and presses
// meanwhile do nothing.
#include <glm/vec4.hpp>
#include <string>

#include "platform/scene/component.h"

namespace zv {

class Text;

class ButtonBuyItem final : public Behaviour {
 public:
  int codeItem = -1;
  int priceItem = -1;  // coins; a row without a price sells nothing
  Ref<Text> textCost;
  Ref<Text> textNote;  // the row's count line
  Ref<Text> textCoin;  // the page's coin counter
  glm::vec4 colorNotCoin{1.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 originColorNote{1.0f};
  float timeShowError = 1.0f;

  void Start() override;
  void ButtonClick();
  void ReturnValueTotal();
  bool showingError() const { return showingError_; }

  void VisitRefs(RefVisitor& v) override {
    v(textCost);
    v(textNote);
    v(textCoin);
  }

 private:
  bool showingError_ = false;
  void ShowError(const std::string& message);
  void OpenBoughtBox();
};

}  // namespace zv
