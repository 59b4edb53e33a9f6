#pragma once
// The hero page: every hero and hoverboard in a list, a large lit preview of the one picked,
// its description, and one button that buys it or chooses it for the next run.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace zv {

class AudioSource;
class Image;
class Text;

class PageConstructHero final : public Behaviour {
 public:
  std::string codeHeroChoose = "001", codeSkisChoose = "001";
  int indexChooseHero = 0, indexChooseSkis = 0;
  bool mesLoadListHero = false, mesLoadListSkis = false;
  int runLoadListHero = 0, runLoadListSkis = 0;
  Ref<GameObject> heroChooseShow;
  bool showErrorHero = false, showErrorSkis = false;
  std::string valueOriginButBuyHero, valueOriginButBuySkis;
  glm::vec4 colorOriginButBuyHero{1.0f}, colorOriginButBuySkis{1.0f};
  glm::vec4 colorError{1.0f, 0.0f, 0.0f, 1.0f};
  std::vector<float> valueScrollHero, valueScrollSkis;
  std::vector<AudioClip::Ptr> audioHero;
  Ref<AudioSource> audioSourceHero;
  glm::vec3 pointShowHero{0.0f}, scaleShowHero{1.0f}, pointShowSkis{0.0f}, scaleShowSkis{1.0f};
  glm::vec3 pointShowThumHero{0.0f}, scaleShowThumHero{1.0f}, pointShowThumSkis{0.0f}, scaleShowThumSkis{1.0f};
  // Thumbnails stand in a row from their point, this far apart; each entry shows its slot.
  glm::vec3 stepThumHero{3.0f, 0.0f, 0.0f}, stepThumSkis{3.0f, 0.0f, 0.0f};
  // Where each thumbnail's own camera stands, from its slot.
  glm::vec3 thumbCameraHero{0.0f, 0.95f, -5.0f}, thumbCameraSkis{0.0f, 0.0f, -4.2f};
  Ref<Text> textValueHero, textValueSkis, textNoteHero, textNoteSkis, textKey, textCoin, textHighScore;
  Ref<Image> iconHeroSale, iconSkisSale;
  Ref<GameObject> contentHero, contentSkis, itemTempHero, itemTempSkis, panelBuyHero, panelBuySkis;
  Ref<GameObject> containPreview;  // the preview model's holder, on the turntable
  Ref<GameObject> containThumHero, containThumSkis;  // holders of the thumbnail copies
  Ref<Text> textHeroA, textHeroB, textSkisA, textSkisB, textPlay;
  Ref<GameObject> tabHeroOn, tabSkisOn;  // the lit look of each tab
  float timeShowError = 1.0f;

  void Update() override;
  void FixedUpdate() override;
  // Nothing of a visit outlives it: the preview, the entries and the thumbnails go.
  void OnDisable() override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override;

  void CallStart();
  void ChangeAllLanguage();
  void ButtonBuyHeroClick(bool playAudio);
  void ButtonBuySkisClick(bool playAudio);
  void ButtonHeroClick(const std::string& codeHero);
  void ButtonSkisClick(const std::string& codeSkis);
  void ButtonCoinHeroClick();
  void ButtonCoinSkisClick();
  void ButtonPlayClick();
  void ButtonGoHomeClick();
  void ButtonRankClick();
  void LoadListHero();
  void LoadListSkis();
  void LoadHeroChoose();
  void LoadSkisChoose();
  void ShowMessageErrorHero(const std::string& textError);
  void ShowMessageErrorSkis(const std::string& textError);
  void ResetValueOriginHero();
  void ResetValueOriginSkis();
  void PlayAudioHero(int index);

 private:
  void BuildNextEntry(bool heroes);
  void HighlightEntries(GameObject* content, const std::string& code);
  void ClearList(GameObject* content, GameObject* thumbs);
  GameObject* MakePreviewHero(const std::string& code);
  void ShowPanel(bool heroes, bool playAudio);
  GameObject* CatalogueEntry(bool heroes, const std::string& code, int* price) const;
  void BuyOrChoose(bool heroes);
  void ShowMessageError(bool heroes, const std::string& textError);
  void ResetValueOrigin(bool heroes);
};

// The action button's text for a catalogue item: "SELECTED" for the one in use, "UNLOCKED"
// for one owned, else its price.
std::string ActionText(const std::string& code, const std::string& codeUse, const std::vector<std::string>& owned,
                       float cost, int indexLanguage);

}  // namespace zv
