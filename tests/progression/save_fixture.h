#pragma once
#include <gtest/gtest.h>

#include "../platform/storage/temp_dir.h"
#include "core/modules.h"
#include "localisation/language_list.h"
#include "platform/device/device.h"
#include "platform/device/manual_clock.h"
#include "platform/device/random.h"
#include "progression/save_load_data.h"

namespace zv::testing_support {

// A device of its own per test: a fresh data directory, a fixed identifier and a clock the
// test moves. Restart() is the game being closed and started again on the same device.
class SaveFixture : public ::testing::Test {
 protected:
  static constexpr const char* kDeviceId = "f00dcafe0123456789abcdef01234567";
  static constexpr const char* kDeviceKey = "f00dc";

  void SetUp() override {
    Device::Set(dir.path(), kDeviceId);
    Device::SetClock(&clock);
    FreshProcess();
  }
  void TearDown() override {
    SaveLoadData::Close();
    Device::SetClock(nullptr);
    Device::Set({}, {});
    FreshProcess();
  }

  // What a new process starts from: nothing loaded yet, the built-in key.
  void FreshProcess() {
    SaveLoadData::Close();
    SaveLoadData::khoaBiMat = SaveLoadData::kInitialKey;
    Modules::RestoreDefaults();
    LanguageList::listSupport.assign(LanguageList::listLangShort.size(), true);
  }

  void Start(const SystemLanguage& language = SystemLanguage{}) { Modules::LoadDataSave(language); }
  void Restart(const SystemLanguage& language = SystemLanguage{}) {
    FreshProcess();
    Start(language);
  }

  PreferenceStore& Prefs() { return SaveLoadData::Prefs(); }
  std::string Plain(const std::string& key) { return Prefs().GetString(key, "<missing>"); }

  static SystemLanguage Language(const char* name) {
    SystemLanguage l;
    l.name = name;
    return l;
  }

  TempDir dir;
  ManualClock clock{*DateTime::Make(2026, 12, 23, 10, 0, 0)};
  Random random{7};
  Random::GlobalOverride useRandom{random};
};

}  // namespace zv::testing_support
