/*
 * Builds the menu's widgets as small trees of UI objects. Node and Fill create and place an
 * object, Panel, Disc and Label put images or text on it, and the buttons, counters, tabs, pages
 * and dialogs are put together from those. The child names given here (Face, Shine, Rim, Card,
 * TitleBand, Title, ButtonClose) work as keys: other functions look parts up by them, so a rename
 * has to be made at both ends. Later children are meant to lie over earlier ones, which fixes the
 * order of creation. Pages and dialogs are handed back inactive, and dialogs also get an animator
 * driven by triggers.
 */
#include "app/scenes/main_game_ui.h"

#include <memory>

#include "core/deactive_message_box.h"
#include "core/page_main_game.h"
#include "localisation/mirror_for_reading.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/scene/world.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv::app::ui {

GameObject* Node(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
                 glm::vec2 pos) {
  GameObject* go = CreateUiObject(world, name, parent);
  go->GetComponent<RectTransform>()->Place(anchor, size, pos);
  return go;
}

GameObject* Fill(World& world, const std::string& name, Transform* parent) {
  GameObject* go = CreateUiObject(world, name, parent);
  go->GetComponent<RectTransform>()->Stretch();
  return go;
}

// The returned root carries no image of its own. The picture sits on the child Face, so a caller
// that wants to tint the panel or use it as a button's target has to fetch that child.
GameObject* Panel(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
                  glm::vec2 pos, glm::vec4 colour, bool shadow) {
  GameObject* go = Node(world, name, parent, anchor, size, pos);
  if (shadow) {
    // The shadow is 11 units larger on each side and 5 lower. Under a 400 by 340 panel it measures
    // 422 by 362 and shows 16 units below the bottom edge but just 6 above the top. It is made
    // before the face so that it lies behind it.
    GameObject* s = Node(world, "Shadow", go->transform(), {0.5f, 0.5f}, size + glm::vec2(22.0f), {0, -5});
    auto* si = s->AddComponent<Image>();
    si->sprite = "UI/PanelShadow";
    si->type = Image::Type::Sliced;
    si->color = {0, 0, 0, 0.55f};
    si->raycastTarget = false;
  }
  // The face is the image meant to take presses; the shadow and the shine have their raycasts
  // turned off.
  GameObject* face = Fill(world, "Face", go->transform());
  auto* image = face->AddComponent<Image>();
  image->sprite = "UI/Panel";
  image->type = Image::Type::Sliced;
  image->color = colour;
  // A soft top light that fades out down the face.
  GameObject* shine = Node(world, "Shine", face->transform(), {0.5f, 1.0f}, {size.x - 8.0f, size.y - 8.0f}, {0, -4});
  auto* si = shine->AddComponent<Image>();
  si->sprite = "UI/Shine";
  si->type = Image::Type::Sliced;
  si->color = {1, 1, 1, 0.16f};
  si->raycastTarget = false;
  return go;
}

GameObject* FlatPanel(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 pos, glm::vec4 colour) {
  GameObject* go = Panel(world, name, parent, anchor, size, pos, colour);
  // The full panel is built first and its top light then hidden, so this lookup depends on the
  // names and nesting that Panel uses.
  go->transform()->Find("Face")->Find("Shine")->gameObject()->SetActive(false);
  return go;
}

// The white rim is a full-size circle and the coloured face lies over it, 6 units smaller, which
// leaves a ring 3 units wide: a 48 disc gets a 42 face. The face ignores raycasts, so presses land
// on the rim across the whole circle.
GameObject* Disc(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, float size,
                 glm::vec2 pos, glm::vec4 colour, bool shadow) {
  GameObject* go = Node(world, name, parent, anchor, {size, size}, pos);
  if (shadow) {
    // The glow is a quarter larger than the disc: for size 48 it is 60 across, 6 units past each
    // edge, and moved 4 down.
    GameObject* s = Node(world, "Shadow", go->transform(), {0.5f, 0.5f}, glm::vec2(size * 1.25f), {0, -4});
    auto* si = s->AddComponent<Image>();
    si->sprite = "UI/Glow";
    si->color = {0, 0, 0, 0.6f};
    si->raycastTarget = false;
  }
  GameObject* rim = Fill(world, "Rim", go->transform());
  auto* ri = rim->AddComponent<Image>();
  ri->sprite = "UI/Circle";
  ri->color = {1, 1, 1, 0.95f};
  GameObject* face = Node(world, "Face", go->transform(), {0.5f, 0.5f}, glm::vec2(size - 6.0f));
  auto* image = face->AddComponent<Image>();
  image->sprite = "UI/Circle";
  image->color = colour;
  image->raycastTarget = false;
  GameObject* shine = Node(world, "Shine", face->transform(), {0.5f, 1.0f}, {size * 0.62f, size * 0.34f}, {0, -4});
  auto* si = shine->AddComponent<Image>();
  si->sprite = "UI/Circle";
  si->color = {1, 1, 1, 0.22f};
  si->raycastTarget = false;
  return go;
}

// Text ignores raycasts, so a caption laid over a button does not swallow the press meant for it.
// The component is returned so that callers can change font, alignment or wrapping afterwards.
Text* Label(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
            glm::vec2 pos, const std::string& text, int fontSize, glm::vec4 colour, const std::string& font) {
  GameObject* go = Node(world, name, parent, anchor, size, pos);
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->font = font;
  t->fontSize = fontSize;
  t->color = colour;
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

Button* RoundButton(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                    float size, glm::vec4 colour, const std::string& glyph, Text** caption) {
  GameObject* go = Disc(world, name, parent, anchor, size, pos, colour);
  // The glyph is sized from the disc and the fraction is cut off: 48 gives 22.08, so 22, and 60
  // gives 27.6, so 27.
  Label(world, "Icon", go->transform(), {0.5f, 0.5f}, glm::vec2(size), {0, 1}, glyph,
        static_cast<int>(size * 0.46f), kWhite, "en-Body");
  if (caption) {
    // A dark backing as wide as the caption's box keeps the caption readable over bright
    // rails and walls in every language.
    GameObject* back = Panel(world, "CaptionBack", go->transform(), {0.5f, 0.0f}, {size + 52.0f, 22.0f}, {0, -17},
                             {0.05f, 0.07f, 0.15f, 0.6f}, false);
    // With no shadow built, the face is the first image under the backing, and its shine already
    // ignores raycasts. The backing is wider than the disc, so without this line the area beside
    // the button would catch presses too.
    back->GetComponentInChildren<Image>()->raycastTarget = false;
    *caption = Label(world, "Caption", go->transform(), {0.5f, 0.0f}, {size + 52.0f, 24.0f}, {0, -18}, "",
                     14, kWhite);
  }
  auto* button = go->AddComponent<Button>();
  // The rim is the disc's image that receives presses, so the button uses it as its graphic.
  button->targetGraphic = go->transform()->Find("Rim")->gameObject()->GetComponent<Image>();
  return button;
}

// The caption is created empty even when the caller passes null for it; the pointer is then simply
// not handed back.
Button* WideButton(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 pos, glm::vec4 colour, Text** caption) {
  GameObject* go = Panel(world, name, parent, anchor, size, pos, colour);
  Text* t = Label(world, "Caption", go->transform(), {0.5f, 0.5f}, size, {0, 1}, "", 22, kWhite);
  if (caption) *caption = t;
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = go->transform()->Find("Face")->gameObject()->GetComponent<Image>();
  return button;
}

// Unlike OnClickOf, this keeps no Ref to a target. Whatever fn captures must outlive the button,
// or fn must check it itself.
void OnPress(Button* button, std::function<void()> fn) { button->onClick.AddListener(std::move(fn)); }

GameObject* PageRoot(World& world, const std::string& name, glm::vec4 accent) {
  GameObject* root = CreateUiObject(world, name);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortOrder = 10;
  canvas->scaleMode = Canvas::ScaleMode::Expand;
  // The backdrop reaches past the reference page on wide screens.
  GameObject* back = Node(world, "Background", root->transform(), {0.5f, 0.5f}, {4000, 4000});
  auto* bg = back->AddComponent<Image>();
  bg->color = kInk;
  GameObject* glow = Node(world, "Glow", root->transform(), {0.5f, 1.0f}, {760, 560}, {0, 130});
  auto* gi = glow->AddComponent<Image>();
  gi->sprite = "UI/Glow";
  // The accent keeps its hue and its alpha is multiplied by 0.45, so an opaque accent gives a glow
  // of alpha 0.45.
  gi->color = accent * glm::vec4(1, 1, 1, 0.45f);
  gi->raycastTarget = false;
  GameObject* low = Node(world, "GlowLow", root->transform(), {0.5f, 0.0f}, {700, 420}, {0, -160});
  auto* li = low->AddComponent<Image>();
  li->sprite = "UI/Glow";
  li->color = glm::vec4(0.25f, 0.4f, 0.9f, 0.25f);
  li->raycastTarget = false;
  // The page starts hidden; whoever opens it has to activate the root.
  root->SetActive(false);
  return root;
}

// The value pointer is written without a check, so it must not be null. In a pill 150 wide the
// icon spans 2 to 40 and the value's box 38 to 140; right alignment keeps short numbers away from
// the icon.
GameObject* Counter(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                    float width, glm::vec4 iconColour, const std::string& glyph, Text** value) {
  GameObject* pill = Panel(world, name, parent, anchor, {width, 42}, pos, {0.05f, 0.07f, 0.15f, 0.78f}, false);
  GameObject* icon = Disc(world, "Icon", pill->transform(), {0.0f, 0.5f}, 38, {2, 0}, iconColour, false);
  Label(world, "Glyph", icon->transform(), {0.5f, 0.5f}, {38, 38}, {0, 1}, glyph, 18, kWhite, "en-Body");
  *value = Label(world, "Value", pill->transform(), {1.0f, 0.5f}, {width - 48, 40}, {-10, 0}, "0", 21, kWhite);
  (*value)->alignment = TextAnchor::MiddleRight;
  pill->AddComponent<MirrorForReading>();  // in Arabic the icon comes first, at the right
  return pill;
}

// All three output pointers are required. Both looks are active on return, so the caller must hide
// the lit one for a tab that starts closed.
Button* Tab(World& world, const std::string& name, Transform* parent, glm::vec2 pos, glm::vec4 colour, Text** dim,
            Text** lit, GameObject** on) {
  Button* button = WideButton(world, name, parent, {0.5f, 1.0f}, {214, 52}, pos, {0.18f, 0.22f, 0.38f, 1}, dim);
  (*dim)->color = {0.75f, 0.8f, 0.95f, 1};
  (*dim)->fontSize = 20;
  GameObject* look = Panel(world, "On", button->transform(), {0.5f, 0.5f}, {214, 52}, {0, 0}, colour, false);
  // The lit look covers the button, so its images let presses through to the dim face beneath,
  // which is the button's graphic.
  for (Image* image : look->GetComponentsInChildren<Image>(true)) image->raycastTarget = false;
  *lit = Label(world, "Caption", look->transform(), {0.5f, 0.5f}, {214, 52}, {0, 1}, "", 21, kWhite);
  *on = look;
  return button;
}

GameObject* StepBar(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 pos, int steps, glm::vec4 colour) {
  GameObject* bar = Node(world, name, parent, anchor, size, pos);
  auto* back = bar->AddComponent<Image>();
  back->sprite = "UI/Panel";
  back->type = Image::Type::Sliced;
  back->color = {0.02f, 0.03f, 0.08f, 0.7f};
  back->raycastTarget = false;
  // The fill is 6 units smaller than the bar in both directions, which leaves a 3 unit margin. The
  // cuts are made after it so that they stay visible over the filled part.
  GameObject* fill = Node(world, "Fill", bar->transform(), {0.5f, 0.5f}, size - glm::vec2(6.0f));
  auto* fi = fill->AddComponent<Image>();
  fi->sprite = "UI/White";
  fi->type = Image::Type::Filled;
  fi->fillMethod = Image::FillMethod::Horizontal;
  fi->color = colour;
  fi->raycastTarget = false;
  fi->SetFillAmount(0.0f);
  // Thin dark cuts split the bar into its steps.
  const float inner = size.x - 6.0f;
  // Each cut is 2 wide and shifted back by 1 to centre it on its boundary. With a width of 206 and
  // 4 steps, inner is 200 and the cuts start at 52, 102 and 152, centred on 53, 103 and 153. With
  // one step or fewer the loop does not run, so a zero never divides.
  for (int i = 1; i < steps; ++i) {
    GameObject* cut = Node(world, "Cut", bar->transform(), {0.0f, 0.5f}, {2, size.y - 6.0f},
                           {3.0f + inner * static_cast<float>(i) / static_cast<float>(steps) - 1.0f, 0});
    auto* ci = cut->AddComponent<Image>();
    ci->sprite = "UI/White";
    ci->color = {0.02f, 0.03f, 0.08f, 0.9f};
    ci->raycastTarget = false;
  }
  bar->AddComponent<MirrorForReading>();  // fills from the right in Arabic
  return fill;
}

ClipPtr ScaleClip(const std::string& name, const std::string& path, float from, float to, float seconds,
                  const std::string& endEvent, const std::string& startEvent) {
  auto clip = std::make_shared<AnimationClip>(name, seconds);
  std::vector<std::pair<float, glm::vec3>> keys{{0.0f, glm::vec3(from, from, 1)}};
  // Growing from 0.6 to 1.0 in 0.24 seconds reaches 1.06 at 0.168 and settles at 1.0 at the end. A
  // shrinking or unchanged scale gets just its two end keys.
  if (to > from) keys.push_back({seconds * 0.7f, glm::vec3(to * 1.06f, to * 1.06f, 1)});
  keys.push_back({seconds, glm::vec3(to, to, 1)});
  clip->AddScaleCurve(path, keys);
  if (!startEvent.empty()) clip->AddEvent(0.0f, startEvent);
  if (!endEvent.empty()) clip->AddEvent(seconds, endEvent);
  return clip;
}

std::shared_ptr<AnimatorController> OpenCloseController(ClipPtr open, ClipPtr close) {
  auto controller = std::make_shared<AnimatorController>();
  // Idle has no clip, so the card is left unscaled until a trigger arrives.
  controller->AddState("Idle", nullptr);
  controller->AddState("Open", std::move(open));
  controller->AddState("Close", std::move(close));
  for (const char* to : {"Open", "Close"}) {
    AnimatorTransition t;
    t.from = AnimatorTransition::kAnyState;
    t.to = to;
    // The trigger name is the state name with "Tri" in front, giving TriOpen and TriClose, so a
    // renamed state also renames its trigger.
    t.conditions.push_back({AnimatorCondition::Kind::Trigger, std::string("Tri") + to, 0});
    // A trigger that arrives while its own state is playing can enter that state again.
    t.canTransitionToSelf = true;
    controller->AddTransition(t);
  }
  controller->SetDefaultState("Idle");
  return controller;
}

// The card path is resolved from the dialog, which holds the animator. DeactiveBox sits at the end
// of the 0.14 second close clip, so the shrink plays out before the event is raised.
void MakeDialogAnimator(GameObject* dialog, const std::string& cardPath) {
  auto controller = OpenCloseController(ScaleClip("Open", cardPath, 0.6f, 1.0f, 0.24f, {}, "PlayAudioShow"),
                                        ScaleClip("Close", cardPath, 1.0f, 0.6f, 0.14f, "DeactiveBox"));
  auto* animator = dialog->AddComponent<Animator>();
  // Dialogs open over a paused game too.
  animator->updateMode = AnimationUpdateMode::UnscaledTime;
  animator->SetController(controller);
  dialog->AddComponent<DeactiveMessageBox>();
}

// A dialog: a dimmed screen with a card, a title, a note and a close button.
void Localised(Text* text, const AllLanguages::Texts& texts, LocalisedLabel::Font font) {
  // A null text is skipped, so the result of an optional caption can be passed straight in.
  if (text) LocalisedLabel::Attach(*text, texts, font);
}

GameObject* BuildDialog(World& world, Transform* parent, const std::string& name, const AllLanguages::Texts& title,
                        const AllLanguages::Texts& note, glm::vec4 accent, PageMainGame* page, glm::vec2 size) {
  GameObject* dialog = Fill(world, name, parent);
  auto* dim = dialog->AddComponent<Image>();
  dim->color = {0.02f, 0.03f, 0.08f, 0.62f};  // takes the presses behind the card
  GameObject* card = Panel(world, "Card", dialog->transform(), {0.5f, 0.5f}, size, {0, 20}, kCard);
  // The band is 60 high and raised by 26, so it sticks out above the card's top edge and covers
  // the upper 34 units inside it.
  GameObject* band = Panel(world, "TitleBand", card->transform(), {0.5f, 1.0f}, {size.x - 40, 60}, {0, 26}, accent);
  Localised(Label(world, "Title", band->transform(), {0.5f, 0.5f}, {size.x - 60, 56}, {0, 0}, "", 28, kWhite), title);
  // The note starts 56 below the top and is 150 shorter than the card, which leaves 94 units free
  // at the bottom whatever the height: 340 gives a note 190 high.
  Text* body = Label(world, "Note", card->transform(), {0.5f, 1.0f}, {size.x - 50, size.y - 150}, {0, -56}, "", 19,
                     kWhite, "en-Body");
  body->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  Localised(body, note, LocalisedLabel::Font::B);
  Button* close = RoundButton(world, "ButtonClose", card->transform(), {1.0f, 1.0f}, {-6, 6}, 48, kPink, "✖");
  card->AddComponent<MirrorForReading>();  // in Arabic the close button and side-by-side parts swap sides
  // The listener holds Refs instead of raw pointers, so a click after the page has gone does
  // nothing.
  Ref<PageMainGame> ref = page;
  Ref<GameObject> self = dialog;
  close->onClick.AddListener([ref, self] {
    if (PageMainGame* p = ref.get()) p->CloseDialog(self.get());
  });
  MakeDialogAnimator(dialog, "Card");
  dialog->SetActive(false);
  return dialog;
}

// This changes the dialog as well as reading it. Each call strips the listeners, including any
// added after an earlier call, so call it once and attach the new handler to the result; until
// then the button does nothing.
Button* CloseButtonOf(GameObject* dialog) {
  Transform* close = dialog->transform()->Find("Card")->Find("ButtonClose");
  Button* button = close->gameObject()->GetComponent<Button>();
  button->onClick.RemoveAllListeners();
  return button;
}

// Works on dialogs made by BuildDialog, whose nesting of Card, TitleBand and Title it follows.
Text* TitleOf(GameObject* dialog) {
  return dialog->transform()->Find("Card")->Find("TitleBand")->Find("Title")->gameObject()->GetComponent<Text>();
}

}  // namespace zv::app::ui
