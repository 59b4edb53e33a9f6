#pragma once
// One entry of the language list.
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class ButtonLanguage final : public Behaviour {
 public:
  int indexLang = 0;
  Ref<GameObject> listLanguageBox;  // the language dialog

  void ClickButton();
  void VisitRefs(RefVisitor& v) override { v(listLanguageBox); }
};

}  // namespace zv
