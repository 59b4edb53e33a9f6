#pragma once

namespace zv {

class TextureLibrary;

// The shapes every page is built from, drawn at start-up rather than shipped as pictures:
// "UI/White", "UI/Panel" (rounded, nine-slice), "UI/PanelShadow" (soft drop shadow,
// nine-slice), "UI/Circle" and "UI/Glow" (radial fade). All white, tinted by the widget colour.
void RegisterBuiltInSprites(TextureLibrary& library);

}  // namespace zv
