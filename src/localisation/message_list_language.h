#pragma once
// The language dialog: one entry per supported language, with its flag and its name written
// in its own script. Choosing one stores it and relabels every open screen at once.
#include <cstdint>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class Text;

class MessageListLanguage final : public Behaviour {
 public:
  Ref<GameObject> settingBox;   // the settings dialog
  Ref<GameObject> pauseBox;     // the pause dialog
  Ref<GameObject> contentList;  // holds the template entry "Item"
  Ref<Text> textTitle;

  void Update() override;
  void VisitRefs(RefVisitor& v) override;

  void StartShowMessage();
  void ChangeLanguage(int indexLang);
  void CloseListLanguage();

  // True on the frame a back press closed this list, so the dialog beneath leaves it alone.
  bool ClosedByBackThisFrame() const;

 private:
  int64_t openedFrame_ = -1;
  bool mirrored_ = false;  // the card laid out for right-to-left reading
  int64_t closedByBackFrame_ = -2;
};

}  // namespace zv
