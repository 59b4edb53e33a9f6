#pragma once
// The dialogs that open when the hero has crashed: the revive offer, the not-enough-keys
// prompt and the one-time gift of a player's first crash.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class Image;
class Text;

// Opens a dialog with its "TriOpen" entrance (just shown when it has no animator).
void OpenDialogBox(GameObject* dialog);
// Closes a dialog with its "TriClose" exit, whose end hides it; at once without an animator.
void CloseDialogBox(GameObject* dialog);

// Lets the hero's crash start the revive offer of Modules::mesSaveMeBox once it has shown it.
void InstallReviveSeam();

// The revive offer (Modules::mesSaveMeBox): a countdown in physics steps, a key price that
// doubles with every revive of the run, and once a day a revive for a rewarded video.
class MessageSaveMe final : public Behaviour {
 public:
  Ref<Image> iconCooldown;
  Ref<Text> textKey, totalTextKey;
  int timeCooldown = 3;
  bool mesShow = false;
  int totalTime = 0;
  int tunTime = 0;
  Ref<GameObject> butShareVideo;
  Ref<Text> textSaveMe, textButUpVideo;

  // Stored under this plain key: the day of the year of the last video revive.
  static constexpr const char* kDayMarkerKey = "isLife";

  void Start() override;
  void FixedUpdate() override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override;

  void StartShowMessage();
  void showAd_button();
  void ButtonSaveMeClick();
  void ButtonUploadVideo();
  void callResurrection(const std::string& index);
  void PanelOutsideClick();

  // 1 to 366, from the device clock.
  static int TodayDayOfYear();

 private:
  bool Expired() const { return tunTime >= totalTime; }
  void Dismiss();

  static constexpr const char* kVideoPlacement = "2";
  bool videoPlaying_ = false;
};

// The not-enough-keys prompt (Modules::mesNotEnoughKey).
class MessageBuyKeys final : public Behaviour {
 public:
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void StartShowMessage();
  void ButtonApply();
  void ButtonCancel();
};

// The gift of the first crash (Modules::bonusFirstBox); closing it ends the run.
class MessageBonusFirst final : public Behaviour {
 public:
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void ButtonCloseBox();
};

}  // namespace zv
