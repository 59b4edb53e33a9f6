// Every label of every page and dialog the main scene builds (and of the quit prompt and the
// adverts, drawn when they are shown), in each of the eleven languages,
// laid out by the text engine at the reference 480 x 800 screen: its text must fit the panel
// it was given and be drawable by the language's fonts. Pages added to the scene are covered
// without naming them here.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/localised_house_adverts.h"
#include "app/localised_sponsor_video.h"
#include "app/scenes/main_game_scene.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "core/pause_dialogs.h"
#include "localisation/all_languages.h"
#include "localisation/auto_scale_ui_label.h"
#include "localisation/language_list.h"
#include "localisation/message_list_language.h"
#include "localisation/message_setting.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/services/house_advert_service.h"
#include "platform/scene/world.h"
#include "platform/text/text_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_renderer.h"
#include "services/exit_game_dialog.h"

namespace zv {
namespace {

constexpr float kSlack = 1.0f;  // pixels of rounding in the layout's advances

std::string PathOf(const GameObject& go) {
  std::string path = go.name();
  for (const Transform* t = go.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
  return path;
}

// The rect a label draws into: its own box, or for a label that may run past its box (a value
// that grows its pill), the nearest enclosing object that draws a background.
Rect PanelOf(const Text& text) {
  const auto* own = text.gameObject()->GetComponent<RectTransform>();
  if (text.horizontalOverflow == Text::HorizontalOverflow::Wrap) return own->GetScreenRect();
  for (const Transform* t = text.transform()->parent(); t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    const bool drawsBackground = go->GetComponent<Image>() || t->Find("Face");
    if (drawsBackground)
      if (const auto* rect = go->GetComponent<RectTransform>()) return rect->GetScreenRect();
  }
  return own->GetScreenRect();
}

// Lays a label out as the text engine draws it and says what does not fit.
class FitCheck {
 public:
  // Adds the label's faults to `faults`; false when the layout itself failed.
  bool Check(const Text& text, std::ostringstream& faults) {
    const auto* rect = text.gameObject()->GetComponent<RectTransform>();
    if (!rect) return true;
    const Rect box = rect->GetScreenRect();
    TextStyle style = StyleFromFontName(text.font);
    style.pixelSize = text.fontSize;
    style.boxWidth = box.size.x;
    style.boxHeight = box.size.y;
    style.wrap = text.horizontalOverflow == Text::HorizontalOverflow::Wrap;
    style.lineSpacing = text.lineSpacing;
    const TextLayoutResult& laid = layout_.Layout(text.Runs(), style);
    if (!laid.ok()) {
      faults << "\n  " << PathOf(*text.gameObject()) << ": " << laid.error;
      return false;
    }
    const std::string where = PathOf(*text.gameObject()) + " \"" + text.text + "\"";
    const Rect panel = PanelOf(text);
    if (laid.width > panel.size.x + kSlack)
      faults << "\n  " << where << ": " << laid.width << " wide in a panel of " << panel.size.x;
    // One line taller than its box only loses the edge of its line gap; more lines lose text.
    if (text.verticalOverflow == Text::VerticalOverflow::Truncate && laid.lines.size() > 1 &&
        laid.height > box.size.y + kSlack)
      faults << "\n  " << where << ": " << laid.height << " tall in a box of " << box.size.y << " (lines cut off)";
    if (laid.missingGlyphs > 0) faults << "\n  " << where << ": " << laid.missingGlyphs << " characters no font has";
    return true;
  }

 private:
  FontLibrary fonts_;
  TextLayout layout_{fonts_};
};

class LabelsFit : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::RestoreDefaults();
    World::LifecycleBatch batch(engine.world());
    app::BuildMainGameScene(engine.world());
    ExitGameDialog::Open(engine.world());  // the desktop's quit prompt, opened by the back key in the menu
  }
  void TearDown() override { Modules::RestoreDefaults(); }

  // Relabels everything the way a language change does, and lets the self-sizing labels grow.
  void ShowLanguage(int lang) {
    Modules::indexLanguage = lang;
    World& world = engine.world();
    for (PageMainGame* page : world.FindObjectsOfType<PageMainGame>(true)) page->ChangeAllLanguage();
    for (MessageSetting* s : world.FindObjectsOfType<MessageSetting>(true)) s->StartShowMessage();
    for (MessageListLanguage* l : world.FindObjectsOfType<MessageListLanguage>(true)) l->StartShowMessage();
    for (MessagePauseGame* p : world.FindObjectsOfType<MessagePauseGame>(true)) p->UpdateLanguages();
    for (AutoScaleUILabel* a : world.FindObjectsOfType<AutoScaleUILabel>(true)) {
      if (!started_) a->Start();
      a->Update();
    }
    started_ = true;
  }

  Engine engine;
  FitCheck fit;
  bool started_ = false;
};

// Words a label may show in English in every language: the game's name, the languages' own
// names and codes in the language list, and the names of heroes and boards (the first line
// of their cards; "Name: Max" for a hero).
bool SameInEveryLanguage(const std::string& text) {
  if (text.find("ZELVORAN") != std::string::npos || text.find(AllLanguages::gameName) != std::string::npos) return true;
  for (const auto* list : {&LanguageList::listLanguage, &LanguageList::listLangShort})
    for (const std::string& name : *list)
      if (text == name) return true;
  for (const auto* cards : {&AllLanguages::heroInfoHero, &AllLanguages::heroInfoHoverboard})
    for (const AllLanguages::Texts& card : *cards) {
      std::string name = card.front().substr(0, card.front().find('\n'));
      if (name.rfind("Name: ", 0) == 0) name = name.substr(6);
      if (text.find(name) != std::string::npos) return true;
    }
  return false;
}

// Four ASCII letters in a row: a word, not a number, a sign or an icon.
bool HasEnglishWord(const std::string& text) {
  int run = 0;
  for (char c : text) {
    run = std::isalpha(static_cast<unsigned char>(c)) ? run + 1 : 0;
    if (run >= 4) return true;
  }
  return false;
}

// A word that reads the same in all eleven languages was never taken from the tables (a
// loanword such as HOVERBOARD stays in some languages, never in Russian, Arabic and Japanese).
TEST_F(LabelsFit, NoLabelReadsInEnglishInEveryLanguage) {
  ShowLanguage(0);
  std::map<const Text*, std::string> english;
  for (Text* text : engine.world().FindObjectsOfType<Text>(true))
    if (HasEnglishWord(text->text) && !SameInEveryLanguage(text->text)) english[text] = text->text;
  ASSERT_FALSE(english.empty());
  for (int lang = 1; lang < AllLanguages::kLanguageCount; ++lang) {
    ShowLanguage(lang);
    std::erase_if(english, [](const auto& entry) { return entry.first->text != entry.second; });
  }
  std::ostringstream faults;
  for (const auto& [text, words] : english) faults << "\n  " << PathOf(*text->gameObject()) << " \"" << words << "\"";
  EXPECT_TRUE(english.empty()) << "labels in English whatever the language:" << faults.str();
}

TEST_F(LabelsFit, EveryLabelFitsItsPanelInEveryLanguage) {
  int checked = 0;
  for (int lang = 0; lang < AllLanguages::kLanguageCount; ++lang) {
    ShowLanguage(lang);
    std::ostringstream faults;
    for (Text* text : engine.world().FindObjectsOfType<Text>(true)) {
      if (text->text.empty() || !text->gameObject()->GetComponent<RectTransform>()) continue;
      ASSERT_TRUE(fit.Check(*text, faults)) << faults.str();
      ++checked;
    }
    EXPECT_TRUE(faults.str().empty()) << LanguageList::listLanguage[static_cast<size_t>(lang)] << ":" << faults.str();
  }
  EXPECT_GT(checked, 11 * 50) << "the scene's labels were found";
}


// The adverts are drawn when they are shown, in the language of that moment: the house
// adverts of the rotation and the sponsor screen of the rewarded video, each shown afresh in
// every language. Their labels fit, and none is the English one left in another language.
TEST(AdvertLabels, FitAndSpeakEveryLanguage) {
  FitCheck fit;
  std::map<std::string, std::string> inEnglish;  // label path with its advert's place -> text
  int checked = 0;
  for (int lang = 0; lang < AllLanguages::kLanguageCount; ++lang) {
    Modules::indexLanguage = lang;
    Engine engine;
    Input input{engine, 480, 800};
    app::LocalisedSponsorVideo sponsor;
    HouseAdvertService adverts{sponsor, app::LocalisedHouseAdverts()};
    for (int i = 0; i < 3; ++i) adverts.ShowInterstitial();
    sponsor.Play("fit", nullptr);
    std::ostringstream faults;
    std::map<std::string, int> shown;  // how many of each label so far: the adverts share their names
    for (Text* text : engine.world().FindObjectsOfType<Text>(true)) {
      if (text->text.empty()) continue;
      ASSERT_TRUE(fit.Check(*text, faults)) << faults.str();
      ++checked;
      const std::string path = PathOf(*text->gameObject());
      const std::string key = path + "#" + std::to_string(shown[path]++);
      if (lang == 0) inEnglish[key] = text->text;
      else if (inEnglish[key] == text->text && HasEnglishWord(text->text) && !SameInEveryLanguage(text->text))
        faults << "\n  " << path << " \"" << text->text << "\" is the English one";
    }
    EXPECT_TRUE(faults.str().empty()) << LanguageList::listLanguage[static_cast<size_t>(lang)] << ":" << faults.str();
  }
  Modules::RestoreDefaults();
  EXPECT_GE(checked, 11 * 12) << "three house adverts and the sponsor screen were drawn";
}

}  // namespace
}  // namespace zv
