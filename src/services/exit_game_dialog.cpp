#include "services/exit_game_dialog.h"

#include "core/modules.h"
#include "localisation/all_languages.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/desktop_phone_bridge.h"

namespace zv {
namespace {

constexpr int kSortOrder = 1000;  // above every page and dialog of the game

Image* AddImage(GameObject* go, const char* sprite, glm::vec4 colour) {
  auto* image = go->AddComponent<Image>();
  image->sprite = sprite;
  image->type = Image::Type::Sliced;
  image->color = colour;
  return image;
}

Text* AddLabel(World& world, Transform* parent, const char* name, const std::string& text, const std::string& font,
               int size, glm::vec2 anchor, glm::vec2 box, glm::vec2 position, glm::vec4 colour) {
  GameObject* go = CreateUiObject(world, name, parent);
  go->GetComponent<RectTransform>()->Place(anchor, box, position);
  auto* label = go->AddComponent<Text>();
  label->text = text;
  label->font = font;
  label->fontSize = size;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = colour;
  label->raycastTarget = false;
  return label;
}

Button* AddButton(World& world, Transform* parent, const char* name, const std::string& caption, glm::vec2 position,
                  glm::vec4 colour) {
  GameObject* go = CreateUiObject(world, name, parent);
  go->GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {150, 56}, position);
  Image* face = AddImage(go, "UI/Panel", colour);
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = face;
  const std::string& font = AllLanguages::Get(AllLanguages::listFontLangA, Modules::indexLanguage);
  AddLabel(world, go->transform(), "Text", caption, font, 24, {0.5f, 0.5f}, {150, 56}, {0, 0}, {1, 1, 1, 1});
  return button;
}

}  // namespace

ExitGameDialog* ExitGameDialog::Open(World& world) {
  World::LifecycleBatch batch(world);
  GameObject* root = CreateUiObject(world, DesktopPhoneBridge::kDialogName);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortOrder = kSortOrder;
  canvas->scaleMode = Canvas::ScaleMode::Expand;  // the card stays its size on a landscape window
  auto* dialog = root->AddComponent<ExitGameDialog>();

  // The dimmed screen also takes every touch, so nothing behind the dialog reacts.
  GameObject* dim = CreateUiObject(world, "Dim", root->transform());
  dim->GetComponent<RectTransform>()->Stretch();
  AddImage(dim, "UI/White", {0.02f, 0.03f, 0.08f, 0.7f})->type = Image::Type::Simple;

  GameObject* shadow = CreateUiObject(world, "Shadow", root->transform());
  shadow->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {404, 284}, {0, -6});
  AddImage(shadow, "UI/PanelShadow", {0, 0, 0, 0.8f})->raycastTarget = false;

  GameObject* panel = CreateUiObject(world, "Panel", root->transform());
  panel->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {380, 260});
  AddImage(panel, "UI/Panel", {0.11f, 0.14f, 0.27f, 1.0f});

  const int lang = Modules::indexLanguage;
  AddLabel(world, panel->transform(), "Title", AllLanguages::Get(AllLanguages::menuQuitGame, lang),
           AllLanguages::Get(AllLanguages::listFontLangA, lang), 32, {0.5f, 1.0f}, {340, 50}, {0, -30},
           {1.0f, 0.8f, 0.25f, 1.0f});
  AddLabel(world, panel->transform(), "Message", "Leave the game now?",
           AllLanguages::Get(AllLanguages::listFontLangB, lang), 21, {0.5f, 1.0f}, {340, 44}, {0, -88},
           {0.88f, 0.9f, 0.96f, 1.0f});

  Button* cancel = AddButton(world, panel->transform(), "ButtonCancel", AllLanguages::Get(AllLanguages::menuCancel, lang),
                             {-85, 32}, {0.33f, 0.38f, 0.52f, 1.0f});
  Button* quit = AddButton(world, panel->transform(), "ButtonQuit", "Quit", {85, 32}, {0.9f, 0.3f, 0.28f, 1.0f});
  cancel->onClick.AddListener([dialog] { dialog->Cancel(); });
  quit->onClick.AddListener([dialog] { dialog->Quit(); });
  return dialog;
}

void ExitGameDialog::Quit() {
  Log("exit dialog: quit");
  Trace::Event("quit-request");
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

void ExitGameDialog::Cancel() {
  Trace::Event("exit-dialog", {{"choice", "cancel"}});
  gameObject()->world().Destroy(gameObject());
}

void ExitGameDialog::Update() {
  const Input* input = Input::Of(Engine::Current());
  if (input && input->GetKeyDown(Key::Escape)) Cancel();
}

}  // namespace zv
