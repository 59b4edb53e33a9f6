#pragma once
// The buy button of an upgrade row. A refusal shows on the row in red for a second, in place
// of the progress bar; presses meanwhile do nothing.
#include <glm/vec4.hpp>
#include <string>

#include "platform/scene/component.h"

namespace zv {

class Text;

class ButtonUpgradesItem final : public Behaviour {
 public:
  int codeItem = -1;
  Ref<GameObject> progressBox;  // hidden while a message shows
  Ref<Text> textCost;
  Ref<Text> textNote;
  Ref<Text> textCoin;  // the page's coin counter
  glm::vec4 colorError{1.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 originColorNote{1.0f};
  float timeShowError = 1.0f;

  void Start() override;
  void ButtonClick();
  void ShowError(const std::string& errorData);
  void ReturnValueTotal();
  bool showingError() const { return showingError_; }

  void VisitRefs(RefVisitor& v) override;

 private:
  bool showingError_ = false;
};

}  // namespace zv
