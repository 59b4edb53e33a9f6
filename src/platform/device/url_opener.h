#pragma once
// Hands a web address to the desktop's opener (xdg-open), which shows it in the player's
// browser. Only http and https addresses are passed on, and the opener is started directly,
// without a shell, so nothing in the address can become a command.
#include <string>
#include <string_view>

namespace zv {

class UrlOpener {
 public:
  // The program started with the address as its only argument, looked up on PATH. Empty: open
  // nothing (the headless harness, tests), only report the address.
  static inline std::string program = "xdg-open";

  // True for an absolute http:// or https:// address with a host and no control characters
  // or spaces.
  static bool IsWebAddress(std::string_view url);

  // Starts the opener and does not wait for it. False (with a reason) for an address that is
  // not a web address or an opener that could not be started.
  static bool Open(const std::string& url, std::string* error);
};

}  // namespace zv
