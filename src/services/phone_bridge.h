#pragma once
// The host application's bridge object: the phone build talks to its activity through it
// (advert offers and placements, the exit prompt). Every method takes one string argument;
// answers that take time come back as a named method called on a named scene object.
#include <string>

namespace zv {

class PhoneBridge {
 public:
  virtual ~PhoneBridge() = default;

  // 1 when the offer named by the argument may be shown.
  virtual int GetFlagWithShowV(const std::string& offer) = 0;
  // Shows the advert placement named by the argument.
  virtual void ShowADS(const std::string& placement) = 0;
  // 1: the game opens its own settings page on the back key; 0: the host's exit prompt.
  virtual int GetIsOpenExitGameUI(const std::string& arg) = 0;
  // The host's exit prompt; the application ends if the player confirms.
  virtual void ExitGame(const std::string& arg) = 0;

  // The way back from the host: method (with arg) on the active scene object of that name.
  // False when there is no such object or none of its behaviours answers.
  static bool ReportBack(const std::string& objectName, const std::string& method, const std::string& arg);

  // The bridge in use: the installed one, else the desktop adapter.
  static PhoneBridge& Current();
  // Tests and other hosts put their own in place; null goes back to the desktop adapter.
  static void Install(PhoneBridge* bridge);
};

}  // namespace zv
