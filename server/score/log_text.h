#pragma once
#include <string>
#include <string_view>

namespace zv::score {

// Outside text as it may appear in a log line: printable ASCII stays, a backslash and every
// other byte (line feeds, escapes, UTF-8) become \xNN, so a request can neither forge a line
// nor send codes to the terminal of whoever reads the log. "-" for empty text.
std::string LogText(std::string_view outside);

// A request target as a log shows it: %-escapes decoded first, so whatever a client hid in
// one ("%0A", "%1B") is shown, escaped like LogText, for what it is.
std::string LogTarget(std::string_view target);

}  // namespace zv::score
