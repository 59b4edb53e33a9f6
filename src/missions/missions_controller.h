#pragma once
// The missions dialog: today's mission (a number of tokens of one kind to collect in one
// run, and its reward) offered by the score server, or the accepted one with Cancel.
#include "missions/goal_dialog.h"

namespace zv {

class MissionsController final : public GoalDialog {
 public:
  Ref<Image> iconRequire;   // the token to collect
  Ref<Text> numRequire;     // "x10"
  Ref<Text> textRequire;    // the token's name in the player's language
  Ref<Image> iconResult;    // the reward
  Ref<Text> numResult;      // "x500"

  void GetNewMissions() { AcceptOffer(); }
  void GetValueMissions() { StartFetch(); }
  void SetValueContent(const std::string& dataString) override;
  void VisitRefs(RefVisitor& v) override;

 protected:
  Goal goal() const override;
};

}  // namespace zv
