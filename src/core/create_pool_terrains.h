#pragma once
// The pool of track pieces, built once during loading and kept across scene changes. The
// loading bar follows its progress.
#include "platform/scene/component.h"

namespace zv {

class CreatePoolTerrains : public Behaviour {
 public:
  // Instances to build in all and built so far. The piece list itself comes with the world's
  // content; until it is there the pool holds nothing and counts as complete.
  int totalObject = 0;
  int runTime = 0;

  // Starts building (asked by the loading screen once its opening has played).
  void CallStart() { started_ = true; }
  bool started() const { return started_; }
  // Share built, 0 to 1. An empty pool has nothing left to wait for: 1.
  float GetPercent() const;

 private:
  bool started_ = false;
};

}  // namespace zv
