// The settings dialog's switches on a small rig: a main camera playing the music, a pool of
// effect players, the world-bend object and the page whose swipe distances follow the slider.
#include "localisation/message_setting.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/modules.h"
#include "core/page_main_game.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "world/curved_controller.h"

namespace zv {
namespace {

// Builds a fresh engine and scene for each test, while the settings under test live in Modules as
// static state shared by them all.
class SettingRig : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::RestoreDefaults();
    World& world = engine.world();
    // Stays open until SetUp returns, so the whole rig is built and wired inside one batch, before
    // a test runs its first frame.
    World::LifecycleBatch batch(world);
    GameObject* cam = world.CreateGameObject("MainCamera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    page = cam->AddComponent<PageMainGame>();
    camera = cam;
    // 4800 samples at 48000 Hz last 0.1 seconds, longer than the 0.02 second frame the tests run.
    const std::vector<float> tone(4800, 0.2f);
    Modules::audioBackgrond = AudioClip::FromSamples("Music", tone, 1, 48000);
    Modules::audioButton = AudioClip::FromSamples("Button", tone, 1, 48000);
    effect = world.CreateGameObject("Effects")->AddComponent<AudioSource>();
    // A pool of one player, so this single source tells whether an effect is sounding.
    Modules::audioSource = {effect};
    bend = world.CreateGameObject("WorldBend");
    bend->AddComponent<CurvedController>();

    GameObject* dialog = world.CreateGameObject("MessageSetting");
    setting = dialog->AddComponent<MessageSetting>();
    setting->curvedWorld = bend;
    for (Ref<Text>* value : {&setting->valueVolumeBG, &setting->valueVolumeAT, &setting->valueCountryEnemy,
                             &setting->valueCurvedWorld})
      *value = world.CreateGameObject("Value")->AddComponent<Text>();
    setting->sliderSensitivity = world.CreateGameObject("Slider")->AddComponent<Slider>();
  }
  // Volumes, language and the other static settings changed by one test would otherwise carry over
  // into the next.
  void TearDown() override { Modules::RestoreDefaults(); }

  float MusicVolume() const {
    // Returns -1 when there is no source or it is stopped, which keeps music that is off apart
    // from music playing at volume 0.
    const auto* music = camera->GetComponent<AudioSource>();
    return music && music->isPlaying() ? music->volume() : -1.0f;
  }

  Engine engine;
  PageMainGame* page = nullptr;
  GameObject* camera = nullptr;
  AudioSource* effect = nullptr;
  GameObject* bend = nullptr;
  MessageSetting* setting = nullptr;
};

TEST_F(SettingRig, MusicSwitchRestartsTheLoopAtTheNewVolume) {
  engine.Frame(0.02f);
  setting->ButtonVolumeBGClick();
  EXPECT_EQ(Modules::volumeBackground, 0);
  EXPECT_EQ(setting->valueVolumeBG->text, "Off");
  EXPECT_EQ(MusicVolume(), 0.0f) << "the music plays on, silent";
  setting->ButtonVolumeBGClick();
  EXPECT_EQ(setting->valueVolumeBG->text, "On");
  EXPECT_EQ(MusicVolume(), 1.0f);
}

TEST_F(SettingRig, GameSoundsOffStopsEffectsAndKeepsNewOnesQuiet) {
  engine.Frame(0.02f);
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // Without a sounding effect the later check that the switch stops it would prove nothing, so the
  // test ends here if none started.
  ASSERT_TRUE(effect->isPlaying());
  setting->ButtonVolumeATClick();
  EXPECT_EQ(setting->valueVolumeAT->text, "Off");
  EXPECT_FALSE(effect->isPlaying()) << "a sounding effect stops with the switch";
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  EXPECT_FALSE(effect->isPlaying());
  setting->ButtonVolumeATClick();
  EXPECT_TRUE(effect->isPlaying()) << "switching back on sounds the button";
}

TEST_F(SettingRig, CompetitorAndCurvedWorldToggleWhatTheyNameAndAreStored) {
  engine.Frame(0.02f);
  setting->ButtonCountryEnemy();
  EXPECT_EQ(Modules::countryEnemy, 0);
  EXPECT_EQ(setting->valueCountryEnemy->text, "Friend");
  setting->ButtonCountryEnemy();
  EXPECT_EQ(setting->valueCountryEnemy->text, "Country");

  setting->ButtonCurvedWorld();
  EXPECT_EQ(Modules::curvedWorld, 0);
  EXPECT_FALSE(bend->activeSelf());
  // Checked apart from the object's active state, because the renderer reads its own settings and
  // the change has to reach them too.
  EXPECT_FALSE(RenderSettings::Active().bend.enabled) << "the renderer stops bending";
  setting->ButtonCurvedWorld();
  EXPECT_TRUE(bend->activeSelf());
  EXPECT_TRUE(RenderSettings::Active().bend.enabled);
}

TEST_F(SettingRig, SliderRoundsToWholePercentAndMovesBothSwipeDistances) {
  engine.Frame(0.02f);
  const struct {
    float slider;
    int stored;
    // Distance added to the page's original swipe distances: 10 minus a fifth of the stored
    // percentage. A slider at 0.604 is stored as 60 and gives 10 - 12 = -2, while 0.996 rounds up
    // to 100 and gives -10.
    float offset;
  } cases[] = {{1.0f, 100, -10}, {0.0f, 0, 10}, {0.5f, 50, 0}, {0.604f, 60, -2}, {0.996f, 100, -10}};
  for (const auto& c : cases) {
    // Sets the value without a notification, so the handler's work comes from the direct call
    // below.
    setting->sliderSensitivity->SetValueWithoutNotify(c.slider);
    setting->SliderSensitivity();
    EXPECT_EQ(Modules::valueSensitivity, c.stored) << c.slider;
    // Measured from the original distance, not the current one, so moves do not add up: going from
    // 1.0 to 0.0 must end at +10, not at 0.
    EXPECT_EQ(page->minSwipeDistX, page->originSwipeDistX + c.offset) << c.slider;
    EXPECT_EQ(page->minSwipeDistY, page->originSwipeDistY + c.offset) << c.slider;
  }
}

TEST_F(SettingRig, RowsReadFromTheRightInArabicAndBackInEnglish) {
  World& world = engine.world();
  GameObject* row = CreateUiObject(world, "RowMusic");
  auto* label = CreateUiObject(world, "Label", row->transform())->AddComponent<Text>();
  label->alignment = TextAnchor::MiddleLeft;
  // Anchored to the row's left edge and set 14 units in, the layout that Arabic has to mirror.
  label->gameObject()->GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {200, 50}, {14, 0});
  setting->textBGMusic = label;
  GameObject* value = CreateUiObject(world, "Value", row->transform());
  value->GetComponent<RectTransform>()->Place({1.0f, 0.5f}, {120, 40}, {-10, 0});
  // Replaces the value text made in SetUp with one in the same row as the label, so both ends of a
  // row can be seen to swap.
  setting->valueVolumeBG = value->AddComponent<Text>();
  const struct {
    int language;
    TextAnchor alignment;
    // Mirroring moves the label's anchor from 0 to 1 and turns its offset from 14 to -14, while
    // the value's anchor goes from 1 to 0. Language 6 is Arabic, and the last case must restore
    // the starting layout exactly.
    float labelAnchor, labelX, valueAnchor;
  } cases[] = {{6, TextAnchor::MiddleRight, 1.0f, -14.0f, 0.0f}, {6, TextAnchor::MiddleRight, 1.0f, -14.0f, 0.0f},
               {0, TextAnchor::MiddleLeft, 0.0f, 14.0f, 1.0f}};
  for (const auto& c : cases) {
    Modules::indexLanguage = c.language;
    // The row is not rebuilt between cases, so each showing starts from the layout the previous
    // one left.
    setting->StartShowMessage();
    const auto* labelRect = label->gameObject()->GetComponent<RectTransform>();
    EXPECT_EQ(label->alignment, c.alignment) << c.language;
    EXPECT_EQ(labelRect->anchorMin.x, c.labelAnchor) << c.language;
    EXPECT_EQ(labelRect->pivot.x, c.labelAnchor) << c.language;
    EXPECT_EQ(labelRect->anchoredPosition.x, c.labelX) << c.language << ": showing twice must not flip back";
    EXPECT_EQ(value->GetComponent<RectTransform>()->anchorMax.x, c.valueAnchor) << c.language;
  }
}

}  // namespace
}  // namespace zv
