#pragma once
#include <string>
#include <string_view>

namespace zv::score {

// Outside text as it may appear in a log line: printable ASCII stays, a backslash and every
// other byte (line feeds, escapes, UTF-8) become \xNN, so a request can neither forge a line
// nor send codes to the terminal of whoever reads the log. "-" for empty text.
std::string LogText(std::string_view outside);

}  // namespace zv::score
