#pragma once
// One on-screen item timer: counts the power-up's time in physics steps, shows what is left in
// its fill bar, and ends the power-up when it runs out.
#include <glm/vec2.hpp>
#include <vector>

#include "core/game_enums.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class Image;

class PanelShowUseItem final : public Behaviour {
 public:
  // Even slots on the left column, odd on the right, two timers per row.
  int numberSlot = 0;
  TypeItems codeItemNow = TypeItems::hoverboard;
  glm::vec2 timeUseItem{5.0f, 10.0f};
  int totalTime = 0;
  int runTimeCool = 0;
  Ref<Image> imgProgressBar;  // the child "RunTime"
  // The power-up itself ends with the timer.
  bool handleContent = true;

  // The panel drops into its row from above instead of appearing there: it falls dropHeight
  // units in dropSeconds, easing out with a small bounce. Rows are rowHeight apart.
  static constexpr float rowHeight = 60.0f;
  float dropHeight = 120.0f;
  float dropSeconds = 0.3f;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override { v(imgProgressBar); }

  // A new random duration in [newTime.x, newTime.y] seconds, counted from zero.
  void ResetTime(glm::vec2 newTime);
  // Ends the timer on the next physics step; with handleContentInput the power-up ends too.
  void RemovePanel(bool handleContentInput);
  void SetClosePanel();
  void DestroyPanel();
  // Starts the fall into the row of numberSlot.
  void DropIntoRow();

  // The live timers under Modules::containMesItems (none without it).
  static std::vector<PanelShowUseItem*> All();
  static PanelShowUseItem* Find(TypeItems codeItem);
  static float RowY(int slot) { return static_cast<float>(slot / 2) * rowHeight; }

  bool closing() const { return closing_; }

 private:
  static bool Counts(TypeItems codeItem);
  float LocalY() const;
  void SetLocalY(float y);
  void EndContent();
  void Discard();

  bool closing_ = false;
  bool discarded_ = false;
  float dropFrom_ = 0.0f;
  float dropTo_ = 0.0f;
  float dropElapsed_ = -1.0f;  // < 0: not dropping
};

}  // namespace zv
