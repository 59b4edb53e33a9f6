#pragma once
// The race's result dialog: one button that banks the race run like any run and goes back
// to the menu.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class Text;

class MessageResultOnline final : public Behaviour {
 public:
  Ref<Text> textButOkay;

  void ShowMessageBox();
  void ButtonOkayClick();

  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override { v(textButOkay); }
};

}  // namespace zv
