/*
 * Animates a score text in fixed steps. StartEffect works out the amounts per step, and
 * FixedUpdate adds them until the falling half of the pulse is over.
 */
#include "core/effect_up_score.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/text.h"

namespace zv {
namespace {

std::string Rounded(float value) { return std::to_string(static_cast<long long>(std::lround(value))); }

}  // namespace

void EffectUpScore::Awake() {
  timeHalfEffect = std::max(timeEffect / 2, 1);
  if (!myText) myText = gameObject()->GetComponent<Text>();
  // Remembered once only; a later call during a pulse would take the pulsing colour and size for
  // the originals.
  if (myText && !remembered_) {
    remembered_ = true;
    oldColor = myText->color;
    oldSize = static_cast<float>(myText->fontSize);
  }
}

void EffectUpScore::StartEffect(float score) {
  if (!remembered_) Awake();
  scoreNew = score;
  // A score of 200 over 10 steps adds 20 a step.
  stepScore = score / static_cast<float>(std::max(timeEffect, 1));
  stepColor = (colorEffect - oldColor) / static_cast<float>(timeHalfEffect);
  stepSize = static_cast<float>(addSizeFont) / static_cast<float>(timeHalfEffect);
  scoreRun = 0.0f;
  runTime = 0;
  runUp = true;
  mesEffect = true;
}

void EffectUpScore::Pulse(float sign) {
  if (!myText) return;
  myText->color += sign * stepColor;
  myText->fontSize = static_cast<int>(std::lround(static_cast<float>(myText->fontSize) + sign * stepSize));
}

void EffectUpScore::FixedUpdate() {
  if (!mesEffect) return;
  scoreRun += stepScore;
  // The count runs on through the pulse; the number shown stops at the value until the end.
  const float shown = scoreNew >= 0.0f ? std::min(scoreRun, scoreNew) : std::max(scoreRun, scoreNew);
  if (myText) myText->text = Rounded(shown);
  if (runTime < timeHalfEffect) {
    runTime += 1;
    Pulse(runUp ? 1.0f : -1.0f);
  } else if (runUp) {
    // The turn takes a step of its own: with a half of 5 the effect lasts 5 + 1 + 5 steps and one
    // more to restore.
    runUp = false;
    runTime = 0;
  } else {
    mesEffect = false;
    if (myText) {
      myText->text = Rounded(scoreNew);
      myText->color = oldColor;
      // Pulse rounds the size at every step, so rise and fall need not cancel out.
      myText->fontSize = static_cast<int>(std::lround(oldSize));
    }
  }
}

}  // namespace zv
