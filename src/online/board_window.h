#pragma once
// The visible window of a leaderboard: rows scrolled outside the board's own rectangle are
// not drawn and take no presses, so a long list never spills over the rest of the page.
#include "platform/scene/component.h"

namespace zv {

class BoardWindow : public Behaviour {
 public:
  Ref<GameObject> content;  // the rows' parent, moved by the board's scroll view

  void LateUpdate() override;
  void VisitRefs(RefVisitor& v) override { v(content); }
};

}  // namespace zv
