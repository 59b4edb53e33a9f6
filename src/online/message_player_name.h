#pragma once
// The display-name dialog: one line to type the name the boards and the race rooms show. The
// lobby opens it the first time it opens; the settings open it to change the name. A name the
// rules refuse says why, in the player's language, as soon as it is typed, and cannot be saved.
#include <functional>
#include <string>

#include "online/player_name.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class Button;
class InputField;
class Text;
class World;

class MessagePlayerName final : public Behaviour {
 public:
  Ref<InputField> inputName;
  Ref<Text> textReason;  // why the typed name cannot be kept; empty while it can
  Ref<Text> placeholderName;
  Ref<Button> butSave;

  void CallStart();
  // Shows why the typed name cannot be kept (nothing typed yet is no fault).
  void CheckTyped();
  void ButtonSaveClick();
  void ButtonCloseClick();

  // The refusal in the player's language.
  static std::string ReasonFor(PlayerName::Refusal refusal);
  // Opens the scene's dialog; then() follows once a name is kept. False without a dialog.
  static bool Open(World& world, std::function<void()> then = nullptr);
  // The dialog is open, or the back key closed it this frame: the dialogs under it leave
  // that key alone.
  static bool TakesBackKey(World& world);

  void Update() override;
  void VisitRefs(RefVisitor& v) override;

 private:
  void Close();
  void SetSaveUsable(bool usable);

  std::function<void()> then_;
  int64_t openedFrame_ = -1;
  int64_t closedByBackFrame_ = -1;
};

}  // namespace zv
