/*
 * Recolours the backdrop and glow materials in place for the result, skipping either when unset.
 */
#include "world/color_bg_win_lose.h"

#include "platform/render/material.h"

namespace zv {

void ColorBGWinLose::SetColor(bool winStatus) {
  if (matBackground) matBackground->color = winStatus ? winBackground : loseBackground;
  if (matGlow) matGlow->color = winStatus ? winGlow : loseGlow;
}

}  // namespace zv
