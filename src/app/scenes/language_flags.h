#pragma once

namespace zv::app {

// Draws the flag of each language into the texture library ("Flags/EN", ...) and lists them
// as the languages' icons, unless the resource registry has given icons already.
void RegisterLanguageFlags();

}  // namespace zv::app
