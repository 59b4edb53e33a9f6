/*
 * Supplies the missions side of the shared goal dialog. goal() hands the base class pointers to
 * the mission records, flags, texts and functions, and SetValueContent fills the widgets from one
 * record.
 */
#include "missions/missions_controller.h"

#include "core/modules.h"
#include "missions/goal_records.h"
#include "missions/mission_catalogue.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {

GoalDialog::Goal MissionsController::goal() const {
  // Filled by position, so the order must follow the fields of GoalDialog::Goal; the three records
  // share a type, and swapping them would still compile. The pointers let the base class work on
  // the live values in Modules.
  return {&Modules::dataMissionsUse,
          &Modules::dataMissionsNew,
          &Modules::dataMissionsOld,
          &Modules::newMissions,
          &Modules::autoGetMissions,
          &Modules::linkGetMissions,
          "MissionsiRun",
          &Modules::ResetMissions,
          &Modules::SaveDataMissions,
          &IsUsableMissionRecord,
          &AllLanguages::menuMissions,
          &AllLanguages::menuTitleMissions,
          &AllLanguages::menuNoteMissions,
          &AllLanguages::menuNoMissions,
          "missionsDialog"};
}

void MissionsController::SetValueContent(const std::string& dataString) {
  const std::vector<std::string> f = SplitRecord(dataString);
  // Guards the fixed indexes below; a record of another length leaves the widgets as they were. A
  // kind outside the catalogue shows no icon and an empty name.
  if (f.size() != kMissionFields) return;
  const int kind = Modules::IntParseFast(f[2]);
  if (iconRequire) iconRequire->sprite = MissionIcon(kind);
  if (numRequire) numRequire->text = "x" + f[3];
  if (textRequire) {
    textRequire->text = MissionCatalogue::KindName(kind, Modules::indexLanguage);
    textRequire->font = AllLanguages::Get(AllLanguages::listFontLangB, Modules::indexLanguage);
  }
  if (iconResult) iconResult->sprite = SpriteAt(Modules::listIconBonus, Modules::IntParseFast(f[4]));
  if (numResult) numResult->text = "x" + f[5];
}

void MissionsController::VisitRefs(RefVisitor& v) {
  // The base class holds references of its own, which must be visited as well.
  GoalDialog::VisitRefs(v);
  v(iconRequire);
  v(numRequire);
  v(textRequire);
  v(iconResult);
  v(numResult);
}

}  // namespace zv
