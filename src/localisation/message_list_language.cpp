/*
 * Builds the list of languages from a template entry each time it opens, and carries a choice out
 * to the open screens. StartShowMessage clears the earlier copies, clones the template for each
 * supported language and wires each clone's click to its own ButtonLanguage. ChangeLanguage stores
 * the chosen index in Modules, has the other screens redraw from it and then closes the list. The
 * frame numbers of opening and of closing by Escape keep one key press from acting on two dialogs.
 */
#include "localisation/message_list_language.h"

#include "core/end_of_run_dialogs.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "core/pause_dialogs.h"
#include "localisation/all_languages.h"
#include "localisation/button_language.h"
#include "localisation/language_list.h"
#include "localisation/message_setting.h"
#include "localisation/right_to_left.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

constexpr glm::vec4 kCurrentLanguage{0.95f, 0.62f, 0.12f, 1.0f};

int64_t FrameNow() { return Engine::HasCurrent() ? Engine::Current().time().frameCount() : -1; }

// Null when either the named child or its component is absent, so a template without that part
// merely loses the decoration.
template <class T>
T* ChildComponent(GameObject* parent, const char* name) {
  GameObject* child = Modules::GetChildGameObject(parent, name);
  return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void MessageListLanguage::VisitRefs(RefVisitor& v) {
  v(settingBox);
  v(pauseBox);
  v(contentList);
  v(textTitle);
}

// A press in the frame that opened the list is ignored, or the same press could open and close it.
// The closing frame is noted before the close so that the settings dialog can ask about it.
void MessageListLanguage::Update() {
  const Input* input = Input::Current();
  if (!input || !input->GetKeyDown(Key::Escape) || FrameNow() == openedFrame_) return;
  closedByBackFrame_ = FrameNow();
  CloseListLanguage();
}

// The field starts at -2 because FrameNow gives -1 without an engine; starting at -1 would then
// report a close that did not happen.
bool MessageListLanguage::ClosedByBackThisFrame() const { return closedByBackFrame_ == FrameNow(); }

void MessageListLanguage::StartShowMessage() {
  openedFrame_ = FrameNow();
  const int lang = Modules::indexLanguage;
  if (textTitle) {
    textTitle->text = AllLanguages::Get(AllLanguages::menuLanguage, lang);
    textTitle->font = AllLanguages::Get(AllLanguages::listFontLangA, lang);
  }
  GameObject* content = contentList.get();
  if (!content) return;
  // The close button sits where the settings dialog's does.
  if (LanguageList::IsRightToLeft(lang) != mirrored_) {
    // MirrorChildren is a flip, not a setting, so it may run only when the direction differs from
    // the one laid out. Going from EN to SA flips once, and SA back to EN flips again.
    mirrored_ = !mirrored_;
    RightToLeft::MirrorChildren(content->transform()->parent());
  }
  // The first child named "Item" is kept as the template. The others are entries from an earlier
  // opening and would pile up if left.
  const GameObject* item = nullptr;
  for (Transform* child : content->transform()->children()) {
    if (child->gameObject()->name() == "Item" && !item)
      item = child->gameObject();
    else {
      // Hidden at once: the list lays out this frame, the copy goes at its end.
      child->gameObject()->SetActive(false);
      gameObject()->world().Destroy(child->gameObject());
    }
  }
  if (!item) return;
  for (size_t i = 0; i < LanguageList::listLanguage.size(); ++i) {
    if (i >= LanguageList::listSupport.size() || !LanguageList::listSupport[i]) continue;
    GameObject* entry = gameObject()->world().Instantiate(*item, content->transform());
    entry->SetName("Language" + LanguageList::listLangShort[i]);
    entry->SetActive(true);
    // The language in use stands out.
    if (static_cast<int>(i) == lang)
      if (auto* face = ChildComponent<Image>(entry, "Face")) face->color = kCurrentLanguage;
    if (auto* avatar = ChildComponent<Image>(entry, "Avatar"); avatar && i < AllLanguages::listIconLang.size())
      avatar->sprite = AllLanguages::listIconLang[i];
    if (auto* name = ChildComponent<Text>(entry, "Name")) {
      name->text = LanguageList::listLanguage[i];
      // The font is the entry's own, by i and not by lang, since each name is written in its own
      // script.
      name->font = AllLanguages::Get(AllLanguages::listFontLangA, static_cast<int>(i));
    }
    auto* language = entry->GetComponent<ButtonLanguage>();
    if (!language) continue;
    language->indexLang = static_cast<int>(i);
    language->listLanguageBox = gameObject();
    // A copied button still calls the template's listeners: point it at its own entry.
    if (auto* button = entry->GetComponent<Button>()) {
      button->onClick.RemoveAllListeners();
      // The listener holds a Ref and checks it on each click, so a click after the entry is gone
      // does nothing.
      Ref<ButtonLanguage> ref = language;
      button->onClick.AddListener([ref] {
        if (ButtonLanguage* l = ref.get()) l->ClickButton();
      });
    }
  }
}

void MessageListLanguage::ChangeLanguage(int indexLang) {
  // The index must change first: the calls below read the language from Modules, not from an
  // argument.
  Modules::indexLanguage = indexLang;
  Modules::SaveSettingValue();
  if (GameObject* box = settingBox.get())
    if (auto* setting = box->GetComponent<MessageSetting>()) setting->StartShowMessage();
  if (GameObject* box = pauseBox.get())
    if (auto* pause = box->GetComponent<MessagePauseGame>()) pause->UpdateLanguages();
  for (PageMainGame* page : gameObject()->world().FindObjectsOfType<PageMainGame>(true)) page->ChangeAllLanguage();
  CloseListLanguage();
}

void MessageListLanguage::CloseListLanguage() {
  CloseDialogBox(gameObject());
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

}  // namespace zv
