#pragma once
// "Loading", "Loading.", "Loading..", "Loading..." and round again, once a second, in the
// current language.
#include <string>

#include "platform/scene/component.h"

namespace zv {

class Text;

class TextLoading final : public Behaviour {
 public:
  static constexpr float kFirstDelay = 0.25f;
  static constexpr float kDotInterval = 1.0f;

  Ref<Text> textLoading;
  std::string originText = "Loading";
  int numDots = 0;

  // (Re)starts the dots; a pending update from an earlier start is dropped first.
  void CallStart();
  void UpdateText();

  void OnDisable() override { CancelInvoke("UpdateText"); }
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override { v(textLoading); }
};

}  // namespace zv
