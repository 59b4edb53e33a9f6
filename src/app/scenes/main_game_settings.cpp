/*
 * Builds the settings dialog and the language list as trees of UI objects and wires them to the
 * components that act on presses. A common shell gives both dialogs their dimmed screen, card,
 * title and close button and leaves them inactive. Row, pill and slider helpers then fill the
 * settings card, writing the texts they create straight into the component's fields through
 * references. Once both trees exist they are linked to each other and to the page, and only then
 * started. The state dump registered at the end reads those same fields back when it is called.
 */
#include "app/scenes/main_game_settings.h"

#include <string>

#include "app/scenes/language_flags.h"
#include "app/scenes/main_game_ui.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "core/pause_dialogs.h"
#include "localisation/auto_scale_ui_label.h"
#include "localisation/button_language.h"
#include "localisation/message_list_language.h"
#include "localisation/message_setting.h"
#include "online/message_player_name.h"
#include "online/show_player_name.h"
#include "platform/log/state_dump.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace zv::app {
namespace {

using namespace ui;

constexpr glm::vec4 kSettingAccent{0.45f, 0.5f, 0.62f, 1.0f};
constexpr glm::vec4 kRowShade{1.0f, 1.0f, 1.0f, 0.07f};
constexpr glm::vec4 kValueFace{0.2f, 0.5f, 0.95f, 1.0f};
// The height is a budget for nine rows and the bottom buttons. Row 8 starts 514 below the top edge
// and ends at 569, while the buttons reach 24 + 56 = 80 up from the bottom, so 660 leaves 11 units
// between them. Another row needs a taller card.
constexpr glm::vec2 kSettingCard{440.0f, 660.0f};
constexpr float kRowHeight = 55.0f;
// Two more than the row height, which leaves a thin gap between neighbouring bands.
constexpr float kRowPitch = 57.0f;
constexpr float kRowWidth = 404.0f;

// A dimmed screen holding a card with a title band and a close button in its corner.
struct Shell {
  GameObject* dialog;
  Transform* card;
  Text* title;
  Button* close;
};

// Returns with the dialog inactive and the title empty, so the caller adds its component, hands it
// the title and wires the close button. The pointers in the result belong to objects in the world,
// not to the caller.
Shell DialogShell(World& world, Transform* parent, const std::string& name, glm::vec2 size, glm::vec4 accent) {
  GameObject* dialog = Fill(world, name, parent);
  dialog->AddComponent<Image>()->color = {0.02f, 0.03f, 0.08f, 0.62f};  // takes the presses behind the card
  GameObject* card = Panel(world, "Card", dialog->transform(), {0.5f, 0.5f}, size, {0, -10}, kCard);
  GameObject* band = Panel(world, "TitleBand", card->transform(), {0.5f, 1.0f}, {size.x - 40, 60}, {0, 26}, accent);
  Text* title = Label(world, "Title", band->transform(), {0.5f, 0.5f}, {size.x - 110, 56}, {0, 0}, "", 28, kWhite);
  Button* close = RoundButton(world, "ButtonClose", card->transform(), {1.0f, 1.0f}, {-6, 6}, 48, kPink, "✖");
  // The animator is given the card by name, so this string has to match the name of the panel
  // created above.
  MakeDialogAnimator(dialog, "Card");
  dialog->SetActive(false);
  return {dialog, card->transform(), title, close};
}

// One row of the settings: a faint band with its label on the left.
Transform* Row(World& world, Transform* card, int index, const std::string& name, Ref<Text>& label) {
  // The index alone decides the place: row 0 hangs 58 below the card's top, clear of the title
  // band, and row 3 hangs 58 + 3 * 57 = 229 below it. Two rows with the same index would lie on
  // top of each other.
  GameObject* row = Panel(world, name, card, {0.5f, 1.0f}, {kRowWidth, kRowHeight},
                          {0, -58.0f - kRowPitch * static_cast<float>(index)}, kRowShade, false);
  // This runs before a pill or slider is added to the row, so it silences the band's own images
  // and leaves the controls added later able to take presses.
  for (Image* image : row->GetComponentsInChildren<Image>(true)) image->raycastTarget = false;
  Text* text = Label(world, "Label", row->transform(), {0.0f, 0.5f}, {200, kRowHeight}, {14, 0}, "", 17, kWhite);
  text->alignment = TextAnchor::MiddleLeft;
  text->lineSpacing = 0.85f;  // a label and its note in two lines within the row
  label = text;
  return row->transform();
}

// The value of a row as a pill on its right end that grows leftwards with its text.
Button* ValuePill(World& world, Transform* row, Ref<Text>& value, bool pressable = true) {
  // Returns null for a pill that can't be pressed, so such a result must not be handed on for a
  // click handler. The value text is written to the caller's reference in both cases.
  GameObject* pill = Node(world, "Value", row, {1.0f, 0.5f}, {120, 40}, {-10, 0});
  auto* face = pill->AddComponent<Image>();
  face->sprite = "UI/Panel";
  face->type = Image::Type::Sliced;
  face->color = pressable ? kValueFace : glm::vec4(1, 1, 1, 0.16f);
  Text* text = Label(world, "Text", pill->transform(), {0.5f, 0.5f}, {100, 38}, {0, 1}, "", 18, kWhite);
  // Overflow keeps a long value on one line past the label's fixed 100 units, since it is the pill
  // behind it that adapts its width.
  text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
  value = text;
  auto* grow = text->gameObject()->AddComponent<AutoScaleUILabel>();
  grow->background = pill->GetComponent<RectTransform>();
  grow->widthStart = 44.0f;
  grow->widthPerUnit = 11.0f;
  if (!pressable) {
    face->raycastTarget = false;
    return nullptr;
  }
  auto* button = pill->AddComponent<Button>();
  button->targetGraphic = face;
  return button;
}

// A track, its fill and a round handle; the slider spans 0 to 1.
Slider* SensitivitySlider(World& world, Transform* row) {
  // The track's image is the one that takes presses; the fill and the handle are switched off as
  // targets so neither gets between the pointer and the slider. The 22 unit margin leaves room for
  // half of the 34 wide handle, 17 units, to stick out at the right end.
  GameObject* track = Node(world, "SliderSensitivity", row, {1.0f, 0.5f}, {170, 26}, {-22, 0});
  auto* trackImage = track->AddComponent<Image>();
  trackImage->sprite = "UI/Panel";
  trackImage->type = Image::Type::Sliced;
  trackImage->color = {0.05f, 0.07f, 0.15f, 0.9f};
  GameObject* fill = CreateUiObject(world, "Fill", track->transform());
  auto* fillRect = fill->GetComponent<RectTransform>();
  fillRect->Stretch();
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->sprite = "UI/Panel";
  fillImage->type = Image::Type::Sliced;
  fillImage->color = kGreen;
  fillImage->raycastTarget = false;
  GameObject* handle = Disc(world, "Handle", track->transform(), {0.0f, 0.5f}, 34, {0, 0}, kWhite);
  auto* handleRect = handle->GetComponent<RectTransform>();
  // A centred pivot puts the middle of the disc, not its left edge, on the slider's current
  // position.
  handleRect->pivot = {0.5f, 0.5f};
  for (Image* image : handle->GetComponentsInChildren<Image>(true)) image->raycastTarget = false;
  auto* slider = track->AddComponent<Slider>();
  slider->fillRect = fillRect;
  slider->handleRect = handleRect;
  slider->SetRange(0.0f, 1.0f);
  return slider;
}

// Reads the pause dialog from the page while building and stores the finished list back on the
// page, so the page has to be set up that far before the call.
GameObject* BuildLanguageList(World& world, Transform* dialogs, PageMainGame* page) {
  Shell shell = DialogShell(world, dialogs, "MessageListLanguage", {440, 500}, kBlue);
  auto* list = shell.dialog->AddComponent<MessageListLanguage>();
  list->textTitle = shell.title;
  OnClickOf(shell.close, list, &MessageListLanguage::CloseListLanguage);
  list->pauseBox = page->mesPauseGame;

  // Two columns of 197 and a gap of 10 fill the width of 404 exactly. Five rows take 5 * 62 + 4 *
  // 10 = 350 of the 400 height, while a sixth would bring it to 422, so ten entries fit.
  GameObject* content = Node(world, "Content", shell.card, {0.5f, 1.0f}, {404, 400}, {0, -56});
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = {197, 62};
  grid->spacing = {10, 10};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  list->contentList = content;

  // The entry copied once per language; the template itself stays hidden.
  GameObject* item = Panel(world, "Item", content->transform(), {0.0f, 1.0f}, {197, 62}, {0, 0},
                           {0.22f, 0.28f, 0.5f, 1.0f}, false);
  GameObject* avatar = Node(world, "Avatar", item->transform(), {0.0f, 0.5f}, {48, 32}, {12, 0});
  avatar->AddComponent<Image>()->raycastTarget = false;
  Text* name = Label(world, "Name", item->transform(), {1.0f, 0.5f}, {122, 56}, {-8, 0}, "", 21, kWhite);
  name->alignment = TextAnchor::MiddleCenter;
  auto* language = item->AddComponent<ButtonLanguage>();
  language->listLanguageBox = shell.dialog;
  auto* button = item->AddComponent<Button>();
  // The pressed look goes to the panel's child called "Face". The lookup is dereferenced at once,
  // so the name must match the one the panel helper gives that child.
  button->targetGraphic = item->transform()->Find("Face")->gameObject()->GetComponent<Image>();
  item->SetActive(false);
  page->listLanguageBox = shell.dialog;
  return shell.dialog;
}

GameObject* BuildSetting(World& world, Transform* dialogs) {
  Shell shell = DialogShell(world, dialogs, "MessageSetting", kSettingCard, kSettingAccent);
  auto* setting = shell.dialog->AddComponent<MessageSetting>();
  setting->textTitle = shell.title;
  // The search covers inactive objects too, so the bend is found even while it is switched off. It
  // has to be in the world before this dialog is built.
  setting->curvedWorld = world.FindIncludingInactive("WorldBend");
  OnClickOf(shell.close, setting, &MessageSetting::ButtonCloseMessage);
  Transform* card = shell.card;

  // Language: the flag beside the language's code.
  Transform* row = Row(world, card, 0, "RowLanguage", setting->textLanguage);
  // Built by hand because it holds a flag as well as a text. The width is fixed at 130: the flag
  // covers 10 to 52 from the left and the code starts at 130 - 8 - 64 = 58, so the two don't
  // touch.
  GameObject* pill = Node(world, "Value", row, {1.0f, 0.5f}, {130, 40}, {-10, 0});
  auto* face = pill->AddComponent<Image>();
  face->sprite = "UI/Panel";
  face->type = Image::Type::Sliced;
  face->color = kValueFace;
  GameObject* flag = Node(world, "Flag", pill->transform(), {0.0f, 0.5f}, {42, 28}, {10, 0});
  auto* flagImage = flag->AddComponent<Image>();
  flagImage->raycastTarget = false;
  setting->iconFlag = flagImage;
  setting->valueLanguage = Label(world, "Text", pill->transform(), {1.0f, 0.5f}, {64, 38}, {-8, 1}, "", 20, kWhite);
  auto* languageButton = pill->AddComponent<Button>();
  languageButton->targetGraphic = face;
  OnClickOf(languageButton, setting, &MessageSetting::ButtonLanguageClick);

  // The calls nest from the inside out: the row fills the label field, the pill fills the value
  // field, and the button that comes back gets the handler. The rows below follow the same
  // pattern.
  OnClickOf(ValuePill(world, Row(world, card, 1, "RowMusic", setting->textBGMusic), setting->valueVolumeBG),
            setting, &MessageSetting::ButtonVolumeBGClick);
  OnClickOf(ValuePill(world, Row(world, card, 2, "RowSounds", setting->textAGMusic), setting->valueVolumeAT),
            setting, &MessageSetting::ButtonVolumeATClick);
  OnClickOf(ValuePill(world, Row(world, card, 3, "RowEffects", setting->textLevelEffect),
                      setting->valueReducedEffect),
            setting, &MessageSetting::ButtonReducedEffects);
  // Shown, not changed: no control sets the sky effects.
  ValuePill(world, Row(world, card, 4, "RowSky", setting->textSkyEffect), setting->valueSkyEffect, false);
  Slider* slider = SensitivitySlider(world, Row(world, card, 5, "RowSensitivity", setting->textSensitivity));
  setting->sliderSensitivity = slider;
  {
    // The listener holds a Ref instead of a raw pointer and does nothing once the component is
    // gone. It is added after the range was set, so setting the range can't reach the handler.
    Ref<MessageSetting> ref = setting;
    slider->onValueChanged.AddListener([ref](float) {
      if (MessageSetting* s = ref.get()) s->SliderSensitivity();
    });
  }
  OnClickOf(ValuePill(world, Row(world, card, 6, "RowCompetitor", setting->textCompetitor),
                      setting->valueCountryEnemy),
            setting, &MessageSetting::ButtonCountryEnemy);
  OnClickOf(ValuePill(world, Row(world, card, 7, "RowCurvedWorld", setting->textCurvedWorld),
                      setting->valueCurvedWorld),
            setting, &MessageSetting::ButtonCurvedWorld);

  // The display name the boards and races show: the pill opens the name dialog.
  Ref<Text> nameLabel, nameValue;
  // The component has no fields for this row, so local references carry the label and the value
  // just long enough to attach their own components.
  Button* name = ValuePill(world, Row(world, card, 8, "RowName", nameLabel), nameValue);
  Localised(nameLabel.get(), AllLanguages::nameSetting);
  // With markup off, a name containing tags is shown character by character instead of being
  // styled by them.
  nameValue->supportRichText = false;  // the player's own text
  nameValue->gameObject()->AddComponent<ShowPlayerName>()->text = nameValue;
  {
    // The world is captured by address and must therefore outlive the button. The handler is a
    // plain function with no component behind it, so it plays the click sound itself.
    World* scene = &world;
    OnPress(name, [scene] {
      Modules::PlayAudioClipFree(Modules::audioButton, false);
      MessagePlayerName::Open(*scene);
    });
  }

  Text* privacyCaption = nullptr;
  // The pair sits at 102 either side of the middle, each 196 wide, so they span 4 to 200 on their
  // side with 8 units between them.
  Button* privacy = WideButton(world, "ButtonPrivacyPolicy", card, {0.5f, 0.0f}, {196, 56}, {-102, 24}, kBlue,
                               &privacyCaption);
  Text* quitCaption = nullptr;
  Button* quit = WideButton(world, "ButtonQuitGame", card, {0.5f, 0.0f}, {196, 56}, {102, 24}, kPink, &quitCaption);
  for (Text* caption : {privacyCaption, quitCaption}) {
    caption->fontSize = 18;
    caption->gameObject()->GetComponent<RectTransform>()->sizeDelta.x -= 16.0f;
  }
  setting->textButtonPrivacyPolicy = privacyCaption;
  setting->textButtonQuitGame = quitCaption;
  OnClickOf(privacy, setting, &MessageSetting::ButtonPrivacyPolicy);
  OnClickOf(quit, setting, &MessageSetting::ButtonQuitGame);
  return shell.dialog;
}

// An empty or expired reference gives an empty string, so the dump can run with some texts absent.
std::string TextOf(const Ref<Text>& text) { return text ? text->text : std::string(); }

// What the settings show, for the harness: the value texts, the slider's place on screen, the
// swipe distances they set, and one label each of the screens a language change relabels.
void RegisterSettingsDump(MessageSetting* setting, PageMainGame* page) {
  Ref<MessageSetting> box = setting;
  Ref<PageMainGame> main = page;
  StateDump::Register("settings", [box, main] {
    const MessageSetting* s = box.get();
    const PageMainGame* p = main.get();
    // The dump can be called after the scene is gone; it then answers with a JSON null instead of
    // an object.
    if (!s || !p) return nlohmann::json(nullptr);
    nlohmann::json out = {{"valueLanguage", TextOf(s->valueLanguage)},
                          {"valueVolumeBG", TextOf(s->valueVolumeBG)},
                          {"valueVolumeAT", TextOf(s->valueVolumeAT)},
                          {"valueReducedEffect", TextOf(s->valueReducedEffect)},
                          {"valueSkyEffect", TextOf(s->valueSkyEffect)},
                          {"valueCountryEnemy", TextOf(s->valueCountryEnemy)},
                          {"valueCurvedWorld", TextOf(s->valueCurvedWorld)},
                          {"textTitle", TextOf(s->textTitle)},
                          {"tapToPlay", TextOf(p->textTapToPlay)},
                          {"minSwipeDistX", p->minSwipeDistX},
                          {"minSwipeDistY", p->minSwipeDistY},
                          {"originSwipeDistX", p->originSwipeDistX},
                          {"originSwipeDistY", p->originSwipeDistY}};
    // The pause title and the slider are added only when their objects exist, so a reader must
    // expect either key to be absent.
    if (const GameObject* pause = p->mesPauseGame.get())
      if (const auto* dialog = pause->GetComponent<MessagePauseGame>()) out["pauseTitle"] = TextOf(dialog->textSetting);
    if (const Slider* slider = s->sliderSensitivity.get()) {
      // The rectangle is measured at each call, so it follows the current layout and screen size.
      const Rect r = slider->gameObject()->GetComponent<RectTransform>()->GetScreenRect();
      out["slider"] = {{"value", slider->value()}, {"x", r.min.x}, {"y", r.min.y}, {"width", r.size.x}, {"height", r.size.y}};
    }
    return out;
  });
}

}  // namespace

void BuildSettingsDialogs(World& world, Transform* dialogs, PageMainGame* page) {
  RegisterLanguageFlags();
  // The list goes on after the settings so it draws above them.
  GameObject* setting = BuildSetting(world, dialogs);
  GameObject* languages = BuildLanguageList(world, dialogs, page);
  auto* box = setting->GetComponent<MessageSetting>();
  // Each dialog needs the other, which is why these links wait until both have been built.
  box->listLanguages = languages;
  languages->GetComponent<MessageListLanguage>()->settingBox = setting;
  page->mesSetting = setting;
  // Both starts come after the links and the page's field are set, so whatever they look up
  // through those is already in place.
  box->StartShowMessage();
  languages->GetComponent<MessageListLanguage>()->StartShowMessage();
  RegisterSettingsDump(box, page);
}

}  // namespace zv::app
