#pragma once
// The pause dialog and its 3-2-1 resume countdown. The game is frozen (time scale 0) from the
// pause until the countdown has shown its last number, so the countdown runs on real time.
#include <glm/vec3.hpp>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class Text;

class MessagePauseGame final : public Behaviour {
 public:
  Ref<GameObject> countTimeResume;  // the countdown dialog
  Ref<GameObject> effectCount;      // template of the countdown number
  Ref<GameObject> butShareVideo;
  Ref<Text> textSetting, textGoHome, textButUpVideo;

  void Update() override;
  void VisitRefs(RefVisitor& v) override;

  void ShowMessageBox();
  void UpdateLanguages();
  void ButtonCloseClick();
  void ButtonHomeClick();

 private:
  // The back key that opened the dialog must not close it again in the same frame.
  double openedAt_ = -1.0;
};

// The close of a dialog over a frozen run: the dialog shuts and the 3-2-1 countdown (a copy of
// effectCount in countTimeResume) lets time run again; without a countdown time runs at once.
void ResumeThroughCountdown(GameObject* dialog, const Ref<GameObject>& countTimeResume,
                            const Ref<GameObject>& effectCount);
// Leaving a frozen run for the menu: the run is banked, time runs again, the page resets.
void LeaveRunForMenu(GameObject* dialog);

class MessageTimeCount final : public Behaviour {
 public:
  Ref<GameObject> effectTimeShow;
  glm::vec3 pointShow{0.0f, -35.0f, 0.0f};
  int numberBegin = 3;
  Ref<Text> textStartIn;

  void VisitRefs(RefVisitor& v) override;
  void StartCount();
};

// On the countdown number: one step down per real second, then the game runs again.
class UpdateCountTime final : public Behaviour {
 public:
  Ref<GameObject> parentMe;
  int timeBegin = 3;
  Ref<Text> myText;

  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override;
  void UpdateValueCount();

 private:
  float elapsed_ = 0.0f;  // real seconds since the last number
};

}  // namespace zv
