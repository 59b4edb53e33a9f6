#pragma once
// The challenge dialog: today's word, whose letters are to be collected in their order in one
// run, offered by the score server, or the accepted one with Cancel.
#include "missions/goal_dialog.h"

namespace zv {

class ChallengeController final : public GoalDialog {
 public:
  Ref<Text> textValueText;  // the word
  Ref<Image> iconResult;    // the reward kind
  Ref<Text> numResult;      // the reward's range, "x300-599"

  void GetNewChallenge() { AcceptOffer(); }
  void GetValueChallenge() { StartFetch(); }
  void SetValueContent(const std::string& dataString) override;
  void VisitRefs(RefVisitor& v) override;

 protected:
  Goal goal() const override;
};

}  // namespace zv
