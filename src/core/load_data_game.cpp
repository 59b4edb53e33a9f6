#include "core/load_data_game.h"

#include <algorithm>

#include "core/modules.h"
#include "platform/loop/engine.h"
#include "progression/save_load_data.h"

namespace zv {

void LoadDataGame::LoadRecord() {
  Modules::LoadDataSave();
  if (skipTutorial) Modules::gameGuide = "NO";
}

void LoadDataGame::Awake() {
  // Screen sleep is left to the system's own setting: nothing to change on any platform.
  if (Engine::HasCurrent()) Engine::Current().time().SetTimeScale(1.0f);

  // A plain (unscrambled) counter: it only decides when to suggest rating.
  PreferenceStore& prefs = SaveLoadData::Prefs();
  Modules::totalUseGame = prefs.GetInt(kUseGameKey, 0);
  if (Modules::totalUseGame <= 0) {
    // First launch ever: the free hoverboard and free key cooldowns start now.
    Modules::totalUseGame = 0;
    Modules::SaveNewDateTime("GetSkis");
    Modules::SaveNewDateTime("GetKey");
  }
  Modules::totalUseGame = std::min(Modules::totalUseGame + 1, kMaxUseGame);
  prefs.SetInt(kUseGameKey, Modules::totalUseGame);
  SaveLoadData::Flush();

  LoadRecord();
  Modules::listResources = listResources;
}

}  // namespace zv
