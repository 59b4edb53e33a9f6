#pragma once
// The bridge on a desktop: no adverts, and the exit prompt is the game's own small dialog.
#include "services/phone_bridge.h"

namespace zv {

class DesktopPhoneBridge final : public PhoneBridge {
 public:
  static constexpr const char* kDialogName = "ExitGameDialog";

  // No advert can be shown here, so no offer is ever made.
  int GetFlagWithShowV(const std::string&) override { return 0; }
  void ShowADS(const std::string& placement) override;
  int GetIsOpenExitGameUI(const std::string&) override { return 0; }
  // Opens the "quit?" dialog over everything (once; a second call while it is open does
  // nothing). "Quit" asks the engine to stop, "Cancel" and the back key close the dialog.
  void ExitGame(const std::string& arg) override;
};

}  // namespace zv
