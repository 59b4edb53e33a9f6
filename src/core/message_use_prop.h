#pragma once
// The head-start dialog: it freezes the run and offers the flight paid from the wallet or by
// a rewarded video; closing it resumes through the 3-2-1 countdown, home leaves the run.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class ButtonItemBuy;
class Text;

class MessageUseProp final : public Behaviour {
 public:
  // The rewarded video's placement and the id its success reports back with.
  static constexpr const char* kVideoPlacement = "3";

  Ref<GameObject> countTimeResume;  // the resume countdown
  Ref<GameObject> effectCount;      // its number template
  Ref<GameObject> butShareVideo;    // the rewarded-video button
  Ref<Text> textSetting, textGoHome, textButUpVideo;
  Ref<ButtonItemBuy> items;         // the head-start button acted on

  void Start() override;
  void Update() override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override;

  void ShowMessageBox();
  void UpdateLanguages();
  // The video button shows only while a video can be had.
  void showAd_button();
  void use();
  void ads();
  // A watched video reports back here; only the head start's own id pays.
  void callShowHuoJian(const std::string& id);
  void ButtonCloseClick();
  void ButtonHomeClick();

 private:
  double openedAt_ = -1.0;  // the back key that opened the dialog must not close it at once
  bool videoPlaying_ = false;

  ButtonItemBuy* FindHeadStartButton();
};

}  // namespace zv
