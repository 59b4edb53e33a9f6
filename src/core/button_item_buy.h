#pragma once
// An in-run wallet button (head start or score booster), made by the main page from its
// template inside containButtonBuy. A score booster is spent at the tap; a head start opens
// its confirmation dialog, whose use and video buttons come back here.
#include <string>

#include "platform/scene/game_object.h"

namespace zv {

class ButtonItemBuy : public Behaviour {
 public:
  static constexpr const char* kHeadStart = "headStart";
  static constexpr const char* kScoreBooster = "scoreBooster";

  std::string codeItem;             // kHeadStart or kScoreBooster
  Ref<GameObject> useHuoJianProp;   // the head-start confirmation dialog

  ButtonItemBuy() = default;
  // A copy (a button made from the template) listens to its own button, not the template's.
  ButtonItemBuy(const ButtonItemBuy& other)
      : Behaviour(other), codeItem(other.codeItem), useHuoJianProp(other.useHuoJianProp) {}

  void Awake() override;
  void VisitRefs(RefVisitor& v) override { v(useHuoJianProp); }

  // The button's tap.
  void ClickButton();
  // The dialog's use button: the head-start flight, paid from the wallet. True when the
  // flight started.
  bool use();
  // A rewarded video was watched: the same flight, paid by the video, so the wallet keeps
  // its count. Nothing happens (and nothing is paid) when no flight could start.
  bool ads();
  // Sends every button of this kind falling off the screen.
  void AddForeDown();
  // Ends the tutorial's panel and shows the run's missions.
  void RemoveGuide();

 private:
  bool hooked_ = false;

  bool HeadStartAllowed() const;
  bool Fly(bool paidByVideo);
  // The head start was the tutorial's last lesson: the tutorial ends and is saved as done.
  void FinishGuideLesson();
  void SpendScoreBooster();
  // Shows count on the "Number" badge; with none left the button closes.
  void ShowCount(int count);
};

}  // namespace zv
