/*
 * Supplies the challenge's side of the shared goal dialog: goal() says which Modules fields,
 * functions and texts to work on, and SetValueContent draws one record. Fetching, accepting and
 * cancelling stay in GoalDialog.
 */
#include "missions/challenge_controller.h"

#include "core/modules.h"
#include "missions/goal_records.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {

// The entries are matched by position, so their order must follow Goal's members. They are mostly
// addresses, so the dialog reads and writes the live values in Modules.
GoalDialog::Goal ChallengeController::goal() const {
  return {&Modules::dataChallengeUse,
          &Modules::dataChallengeNew,
          &Modules::dataChallengeOld,
          &Modules::newChallenge,
          &Modules::autoGetChallenge,
          &Modules::linkGetChallenge,
          "ChallengeiRun",
          &Modules::ResetChallenge,
          &Modules::SaveDataChallenge,
          &IsUsableChallengeRecord,
          &AllLanguages::menuChallenge,
          &AllLanguages::menuTitleChallenge,
          &AllLanguages::menuNoteChallenge,
          &AllLanguages::menuNoChallenge,
          "challengeDialog"};
}

void ChallengeController::SetValueContent(const std::string& dataString) {
  const std::vector<std::string> f = SplitRecord(dataString);
  // A record with another number of fields is ignored, leaving what was drawn before.
  if (f.size() != kChallengeFields) return;
  if (textValueText) textValueText->text = f[2];
  if (iconResult) iconResult->sprite = SpriteAt(Modules::listIconBonus, Modules::IntParseFast(f[3]));
  if (numResult) {
    // The amount is drawn at each run's start from low up to, not including, high.
    const std::vector<std::string> range = SplitRecord(f[4], ',');
    const int low = Modules::IntParseFast(range.front());
    // "300,600" shows as "x300-599"; "5,6" and a lone "5" both show as "x5".
    const int high = range.size() > 1 ? Modules::IntParseFast(range[1]) - 1 : low;
    numResult->text = "x" + std::to_string(low) + (high > low ? "-" + std::to_string(high) : std::string());
  }
}

void ChallengeController::VisitRefs(RefVisitor& v) {
  GoalDialog::VisitRefs(v);
  v(textValueText);
  v(iconResult);
  v(numResult);
}

}  // namespace zv
