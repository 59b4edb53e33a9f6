// The save record as a hand-edited or damaged store may hold it: every value verifies (its
// scrambled companion is made here), so each reaches the record's parsers, which must take
// any text without crashing. Input: lines of key, a tab, value.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "core/modules.h"
#include "platform/device/device.h"
#include "platform/device/system_language.h"
#include "platform/log/log.h"
#include "progression/save_load_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    zv::SetLogQuiet(true);  // every input reopens the store, which says it has no directory
    zv::Device::Set({}, "0123456789abcdef0123456789abcdef");  // no directory: the store stays in memory
    return true;
  }();
  (void)ready;
  zv::SaveLoadData::Close();
  zv::SaveLoadData::SetKeyFromDeviceId(zv::Device::Id());
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    zv::SaveLoadData::SaveData(line.substr(0, tab), line.substr(tab + 1), true);
  }
  zv::Modules::LoadDataSave(zv::SystemLanguage::FromLocale("en_GB.UTF-8"));
  return 0;
}
