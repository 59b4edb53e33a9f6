/*
 * Gives the day of the year and stores day numbers as integer preferences.
 */
#include "progression/my_script.h"

#include "platform/device/device.h"
#include "progression/save_load_data.h"

namespace zv {

int MyScript::getCurDay() {
  const DateTime now = Device::Clock().Now();
  DateTime newYear;
  newYear.year = now.year;
  // The difference counts from zero, hence the added one: 1 February is 31 days after 1 January
  // and gives 32.
  return static_cast<int>(now.DayNumber() - newYear.DayNumber()) + 1;
}

void MyScript::SaveDay(const std::string& k, int v) {
  SaveLoadData::Prefs().SetInt(k, v);
  SaveLoadData::Flush();
}

int MyScript::getSaveDay(const std::string& k) { return SaveLoadData::Prefs().GetInt(k, -1); }

}  // namespace zv
