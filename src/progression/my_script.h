#pragma once
#include <string>

namespace zv {

// Day bookkeeping for the once-a-day offers, kept as plain integer preferences.
struct MyScript {
  // Day of the year (1..366) of the device's local date.
  static int getCurDay();
  static void SaveDay(const std::string& k, int v);
  // The integer under k, -1 when there is none.
  static int getSaveDay(const std::string& k);
};

}  // namespace zv
