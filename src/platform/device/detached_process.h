#pragma once
// Starts a desktop helper (an opener) with one argument, directly and without a shell, and
// does not wait for it. Helpers that have ended are reaped at the next start, never waited
// for in a frame.
#include <string>

namespace zv {

// False with the reason when the program could not be started.
bool StartDetached(const std::string& program, const std::string& argument, std::string* error);

}  // namespace zv
