#pragma once
// Widget makers shared by the main scene's builders: rounded shaded panels, labels, round
// icon buttons and the small clips that open and close them.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"

#include "localisation/all_languages.h"
#include "localisation/localised_label.h"
#include "platform/scene/game_object.h"

namespace zv {
class PageMainGame;
class GameObject;
class Text;
class Transform;
class World;
}  // namespace zv

namespace zv::app::ui {

// Palette of the menu.
inline constexpr glm::vec4 kInk{0.09f, 0.11f, 0.2f, 1.0f};
inline constexpr glm::vec4 kCard{0.13f, 0.17f, 0.32f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.78f, 0.2f, 1.0f};
inline constexpr glm::vec4 kOrange{1.0f, 0.55f, 0.15f, 1.0f};
inline constexpr glm::vec4 kGreen{0.3f, 0.8f, 0.35f, 1.0f};
inline constexpr glm::vec4 kBlue{0.25f, 0.55f, 0.98f, 1.0f};
inline constexpr glm::vec4 kPink{0.95f, 0.35f, 0.55f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Behind a player's picture: the placeholder's white figure reads on it, and a downloaded
// picture, never tinted, shows in its own colours over it.
inline constexpr glm::vec4 kAvatarBack{0.25f, 0.32f, 0.55f, 1.0f};
// The caption of a button that plays a rewarded video (the revive, the head start): a clapper
// and a play sign read the same in every language.
inline constexpr const char* kWatchVideoCaption = "🎬 ▶";
inline constexpr const char* kWatchVideoFont = "en-Body";

// A UI object placed at an anchor point of its parent (anchor = pivot), size and offset.
GameObject* Node(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
                 glm::vec2 pos = glm::vec2(0.0f));
// Fills the parent.
GameObject* Fill(World& world, const std::string& name, Transform* parent);
// A rounded panel with a soft shadow beneath it.
GameObject* Panel(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
                  glm::vec2 pos, glm::vec4 colour, bool shadow = true);
// A panel without the top light, for cards that hold rows of their own.
GameObject* FlatPanel(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 pos, glm::vec4 colour);
// A circle (optionally with a shadow).
GameObject* Disc(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, float size,
                 glm::vec2 pos, glm::vec4 colour, bool shadow = true);
Text* Label(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
            glm::vec2 pos, const std::string& text, int fontSize, glm::vec4 colour = kWhite,
            const std::string& font = "en-Title");
// A round button with an icon glyph and a short caption below it; returns the button.
Button* RoundButton(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                    float size, glm::vec4 colour, const std::string& glyph, Text** caption = nullptr);
// A wide rounded button with a caption inside it.
Button* WideButton(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 pos, glm::vec4 colour, Text** caption);

// Calls the target's member handler on a click, while the target lives.
template <class T, class F>
void OnClickOf(Button* button, T* target, F handler) {
  Ref<T> ref = target;
  button->onClick.AddListener([ref, handler] {
    if (T* t = ref.get()) (t->*handler)();
  });
}
// The button runs fn on every click.
void OnPress(Button* button, std::function<void()> fn);
// A full-screen page on its own canvas: the dark backdrop with a glow of the accent colour.
// Its canvas fits the reference page to the screen's short side, so a wide window shows the
// whole page in the middle instead of cutting off its bottom.
GameObject* PageRoot(World& world, const std::string& name, glm::vec4 accent);
// A wallet counter: an icon disc with a glyph and the value beside it.
GameObject* Counter(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                    float width, glm::vec4 iconColour, const std::string& glyph, Text** value);
// A tab button: its dim face with the caption `dim`, and over it the lit look (caption `lit`,
// returned in `on`) that shows while the tab's panel is open.
Button* Tab(World& world, const std::string& name, Transform* parent, glm::vec2 pos, glm::vec4 colour, Text** dim,
            Text** lit, GameObject** on);
// A bar of `steps` segments (a level bar); returns the fill image's object, its fill the level.
GameObject* StepBar(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 pos, int steps, glm::vec4 colour);

// Clip scaling the node at path from one scale to another, with a little overshoot when
// growing; optional event at its end.
ClipPtr ScaleClip(const std::string& name, const std::string& path, float from, float to, float seconds,
                  const std::string& endEvent = {}, const std::string& startEvent = {});
// "TriOpen" and "TriClose" play these from any state.
std::shared_ptr<AnimatorController> OpenCloseController(ClipPtr open, ClipPtr close);
// Adds the open/close state machine to a dialog whose card is the child at cardPath:
// "TriOpen" pops it in, "TriClose" shrinks it and ends with "DeactiveBox".
void MakeDialogAnimator(GameObject* dialog, const std::string& cardPath);

// A label that reads its text from the language tables, now and after every language change.
inline const AllLanguages::Texts kNoText;
void Localised(Text* text, const AllLanguages::Texts& texts, LocalisedLabel::Font font = LocalisedLabel::Font::A);

// A dialog: a dimmed screen with a card ("Card"), a title band, a note and a close button
// that closes it through the page. Title and note follow the language.
GameObject* BuildDialog(World& world, Transform* parent, const std::string& name, const AllLanguages::Texts& title,
                        const AllLanguages::Texts& note, glm::vec4 accent, PageMainGame* page,
                        glm::vec2 size = {400, 340});
// The close button of a built dialog, its listeners removed so it can be pointed elsewhere.
Button* CloseButtonOf(GameObject* dialog);
// The title text of a built dialog.
Text* TitleOf(GameObject* dialog);

}  // namespace zv::app::ui
