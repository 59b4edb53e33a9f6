#pragma once
// The settings dialog: language, music, game sounds, level of effects, sky effects, swipe
// sensitivity, where the run's opponent comes from, the bent world, the privacy policy and
// quitting. Every setting lives in Modules and is stored the moment it changes.
#include <cstdint>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class Image;
class Slider;
class Text;

class MessageSetting final : public Behaviour {
 public:
  // Values, in the second font.
  Ref<Text> valueLanguage, valueVolumeBG, valueVolumeAT, valueReducedEffect, valueSkyEffect, valueCountryEnemy,
      valueCurvedWorld;
  Ref<Image> iconFlag;
  Ref<Slider> sliderSensitivity;  // 0 to 1
  Ref<GameObject> listLanguages;  // the language dialog
  Ref<GameObject> curvedWorld;    // the world-bend controller's object
  // Labels, in the first font.
  Ref<Text> textTitle, textLanguage, textBGMusic, textAGMusic, textLevelEffect, textSkyEffect, textSensitivity,
      textCompetitor, textCurvedWorld, textButtonPrivacyPolicy, textButtonQuitGame;

  void Update() override;
  void VisitRefs(RefVisitor& v) override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;

  void StartShowMessage();
  void ButtonLanguageClick();
  void ButtonVolumeBGClick();
  void ButtonVolumeATClick();
  void ButtonReducedEffects();
  void SliderSensitivity();
  void ButtonCountryEnemy();
  void ButtonCurvedWorld();
  void ButtonCloseMessage();
  void ButtonPrivacyPolicy();
  void ButtonQuitGame();

 private:
  void ShowValues();
  // Rows read from the right in a right-to-left language: label on the right, value on the left.
  void MirrorRows(bool rightToLeft);
  bool mirrored_ = false;
  // The back key that opened the dialog must not close it in the same frame.
  int64_t openedFrame_ = -1;
};

}  // namespace zv
