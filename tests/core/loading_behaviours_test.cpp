/*
 * Exercises the small behaviours attached to menu and loading objects, along with the registry
 * that hands fonts, icons and sounds to Modules and AllLanguages. Each test builds just the
 * objects its behaviour needs, advances the engine in steps of 0.01 or 0.02 s and checks the
 * visible result, such as a text, an active flag or a trigger. Behaviours find their collaborators
 * through static Modules fields, so these are set before the frames run and are reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/auto_disable_me.h"
#include "core/call_ani_random.h"
#include "core/check_active_main.h"
#include "core/deactive_message_box.h"
#include "core/debug_controller.h"
#include "core/destroy_particle.h"
#include "core/disable_me.h"
#include "core/frame_rate_policy.h"
#include "core/list_resources_game.h"
#include "core/modules.h"
#include "core/quit_on_escape_or_back.h"
#include "core/text_loading.h"
#include "localisation/all_languages.h"
#include "platform/animation/animator.h"
#include "platform/assets/asset_paths.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// 441 samples at 44100 Hz in one channel make 10 ms of a constant level, enough for tests that
// compare a clip by name or pointer.
AudioClip::Ptr Clip(const char* name) {
  const std::vector<float> samples(441, 0.1f);
  return AudioClip::FromSamples(name, samples, 1, 44100);
}

class Behaviours : public ::testing::Test {
 protected:
  void SetUp() override { Modules::RestoreDefaults(); }
  void TearDown() override { Modules::RestoreDefaults(); }
  void RunFor(float seconds) {
    // The small margin absorbs rounding in t. Ten additions of 0.01 may end just below 0.1, and
    // without the margin that would run an eleventh frame.
    for (float t = 0; t < seconds - 1e-4f; t += 0.01f) engine.Frame(0.01f);
  }
  Engine engine;
  // Bound to the engine above, so it has to be declared after it.
  World& world = engine.world();
};

TEST_F(Behaviours, TextLoadingCountsDotsOncePerSecondEvenWhenStartedTwice) {
  GameObject* go = world.CreateGameObject("Label");
  auto* text = go->AddComponent<Text>();
  auto* dots = go->AddComponent<TextLoading>();
  dots->textLoading = text;
  text->text = "-";
  dots->CallStart();
  RunFor(0.1f);
  dots->CallStart();  // the first start's update must not run on its own clock
  const char* expected[] = {"-", "Loading.", "Loading.", "Loading..", "Loading...", "Loading", "Loading."};
  // The times sit just before and after the expected changes. An update left over from the first
  // start, 0.1 s earlier, would already have replaced the dash at 0.2 s. After three dots the
  // count wraps to none, then goes on with one.
  const float at[] = {0.2f, 0.3f, 1.2f, 1.3f, 2.3f, 3.3f, 4.3f};  // seconds after the second start
  float elapsed = 0.0f;
  for (size_t i = 0; i < std::size(at); ++i) {
    // The table holds absolute times, so only the difference from the last sample is run.
    RunFor(at[i] - elapsed);
    elapsed = at[i];
    EXPECT_EQ(text->text, expected[i]) << "at " << at[i] << " s";
  }
  go->SetActive(false);
  const std::string shown = text->text;
  RunFor(2.0f);
  EXPECT_EQ(text->text, shown) << "a hidden label stops";
}

TEST_F(Behaviours, CheckActiveMainShowsThePoolWithItsObject) {
  GameObject* pool = world.CreateGameObject("PoolTerrains");
  Modules::poolTerrains = pool;
  GameObject* page = world.CreateGameObject("MainPage");
  page->AddComponent<CheckActiveMain>();
  page->SetActive(false);
  // Hiding the page hides the pool as well, although the two objects are not parent and child; the
  // link is Modules::poolTerrains.
  EXPECT_FALSE(pool->activeSelf());
  page->SetActive(true);
  EXPECT_TRUE(pool->activeSelf());
  Modules::poolTerrains = nullptr;
  page->SetActive(false);  // no pool: nothing to do
}

TEST_F(Behaviours, AnimationEventsReachTheirBehaviours) {
  GameObject* players = world.CreateGameObject("Effects");
  // With a single player the sound has to land on index 0, which is where the test looks.
  Modules::audioSource = {players->AddComponent<AudioSource>()};
  Modules::audioShowMessage = Clip("ShowMessage");

  GameObject* dialog = world.CreateGameObject("Dialog");
  dialog->AddComponent<DeactiveMessageBox>();
  EXPECT_TRUE(dialog->SendMessage("PlayAudioShow"));
  EXPECT_EQ(Modules::audioSource[0]->clip(), Modules::audioShowMessage);
  EXPECT_TRUE(dialog->SendMessage("DeactiveBox"));
  EXPECT_FALSE(dialog->activeSelf());

  GameObject* banner = world.CreateGameObject("Banner");
  banner->AddComponent<DisableMe>();
  EXPECT_FALSE(banner->SendMessage("DeactiveBox")) << "each answers only its own names";
  EXPECT_TRUE(banner->SendMessage("DisableObjects"));
  EXPECT_FALSE(banner->activeSelf());
}

TEST_F(Behaviours, AutoDisableMeHidesThePlaceholderOnceThePictureIsThere) {
  GameObject* avatar = world.CreateGameObject("Avatar");
  auto* picture = avatar->AddComponent<Image>();
  // Cleared explicitly so that the picture counts as not loaded yet.
  picture->sprite.clear();
  GameObject* spinner = world.CreateGameObject("Spinner");
  spinner->AddComponent<AutoDisableMe>()->imageCheck = picture;
  RunFor(0.1f);
  EXPECT_TRUE(spinner->activeSelf());
  picture->sprite = "Avatars/Friend";
  RunFor(0.05f);
  EXPECT_FALSE(spinner->activeSelf());
}

TEST_F(Behaviours, DestroyParticlePlaysItsSoundAndLeavesAfterItsEffect) {
  GameObject* players = world.CreateGameObject("Effects");
  Modules::audioSource = {players->AddComponent<AudioSource>(), players->AddComponent<AudioSource>()};
  RunFor(1.0f);
  struct Case {
    const char* clip;
    float timeMore;
    float pitch;       // of the player it took
    float goneAfter;   // seconds; < 0: kept
  };
  // EatCoin leaves after the effect's 1 s plus 0.5 s more, 1.5 s in all. A negative timeMore keeps
  // the object.
  const Case cases[] = {{"EatCoin", 0.5f, 0.75f, 1.5f}, {"Collider", -1.0f, 1.0f, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    // Frees the players so that the sound of each case is found on player 0 again.
    for (auto& p : Modules::audioSource) p->Stop();
    GameObject* burst = world.CreateGameObject("Burst");
    burst->AddComponent<ParticleSystem>()->duration = 1.0f;
    auto* effect = burst->AddComponent<DestroyParticle>();
    effect->listSound = {Clip(c.clip)};
    effect->timeMore = c.timeMore;
    // A Ref turns false once its object is destroyed, whereas the raw pointer would be left
    // dangling.
    const Ref<GameObject> alive = burst;
    engine.Frame(0.01f);
    EXPECT_EQ(Modules::audioSource[0]->clip()->name(), c.clip);
    EXPECT_FLOAT_EQ(Modules::audioSource[0]->pitch(), c.pitch);
    // With the first frame this makes 1.41 s, just short of the 1.5 s; the next run goes to 1.61
    // s, just past it.
    RunFor(1.4f);
    EXPECT_TRUE(alive);
    RunFor(0.2f);
    EXPECT_EQ(static_cast<bool>(alive), c.goneAfter < 0);
  }
}

TEST_F(Behaviours, CallAniRandomPlaysOnlyWhileTheMainPageShows) {
  GameObject* mainPage = world.CreateGameObject("MainGame");
  Modules::containMainGame = mainPage;
  GameObject* menu = world.CreateGameObject("Decor");
  GameObject* deco = world.CreateGameObject("Balloon", menu->transform());
  auto* animator = deco->AddComponent<Animator>();
  CallAniRandom* idle = nullptr;
  {
    // The fields must be set before the component starts, and the batch delays that start to the
    // end of the block.
    World::LifecycleBatch batch(world);
    idle = deco->AddComponent<CallAniRandom>();
    idle->myAnimator = animator;
    // Equal bounds fix the random pause at 1 s.
    idle->timeRandom = {1.0f, 1.0f};
  }
  mainPage->SetActive(false);
  // The try at about 1 s falls while the page is hidden, so it must be skipped without setting the
  // trigger.
  RunFor(1.1f);
  EXPECT_FALSE(animator->IsTriggerSet("TriPlay"));
  mainPage->SetActive(true);
  // Reaches 2.1 s in total, past the second try at about 2 s, which finds the page showing.
  RunFor(1.0f);
  EXPECT_TRUE(animator->IsTriggerSet("TriPlay")) << "the next try comes after a new pause";
}

TEST_F(Behaviours, DebugOverlayAddsAFrameRateLineAndStaysShort) {
  GameObject* go = world.CreateGameObject("Debug");
  auto* text = go->AddComponent<Text>();
  {
    World::LifecycleBatch batch(world);
    auto* debug = go->AddComponent<DebugController>();
    debug->textDebug = text;
    debug->checkFPS = true;
  }
  EXPECT_EQ(Modules::textDebug.get(), text);
  // Steps of 0.02 s give 1 / 0.02 = 50 frames a second, hence the 50.0 expected below.
  for (int i = 0; i < 100; ++i) engine.Frame(0.02f);  // 2 s at 50 frames a second
  EXPECT_NE(text->text.find("\nFPS:50.0"), std::string::npos) << text->text;
  // Another 20 s of rate lines, to show that old lines are dropped and the text does not grow
  // without end.
  for (int i = 0; i < 1000; ++i) engine.Frame(0.02f);
  EXPECT_LE(std::count(text->text.begin(), text->text.end(), '\n'), static_cast<long>(DebugController::kKeepLines));
}

TEST_F(Behaviours, TheBackKeyQuits) {
  Input input(engine);
  world.CreateGameObject("StartUp")->AddComponent<QuitOnEscapeOrBack>();
  // A frame without any key first, so that the quit below can only come from the key press.
  engine.Frame(0.02f);
  EXPECT_FALSE(engine.QuitRequested());
  input.PushKeyDown(Key::Escape);
  engine.Frame(0.02f);
  EXPECT_TRUE(engine.QuitRequested());
}

// Saves the static lists and settings that the registry overwrites, which would otherwise carry
// over into later tests.
class Resources : public Behaviours {
 protected:
  void SetUp() override {
    Behaviours::SetUp();
    savedFontsA = AllLanguages::listFontLangA;
    savedIcons = AllLanguages::listIconLang;
  }
  // Puts the language lists and the frame rate settings back before the base class resets Modules.
  void TearDown() override {
    AllLanguages::listFontLangA = savedFontsA;
    AllLanguages::listIconLang = savedIcons;
    FrameRatePolicy::targetFrameRate = -1;
    FrameRatePolicy::vSyncCount = 1;
    Behaviours::TearDown();
  }
  AllLanguages::Texts savedFontsA;
  std::vector<std::string> savedIcons;
};

TEST_F(Resources, EveryClipFieldHasASoundFileThatExists) {
// Applied to each entry of the sound list, with #name turning the field name into the text to look
// up. A field added to that list is checked without touching this test; type and value go unused.
#define ZV_CHECK_FILE(type, name, value)                                             \
  {                                                                                \
    const std::string file = ListResourcesGame::SoundFileOf(#name);                \
    EXPECT_FALSE(file.empty()) << #name;                                           \
    EXPECT_TRUE(std::filesystem::exists(AssetPaths::Resolve(file))) << file;        \
  }
  ZV_MODULES_SOUNDS(ZV_CHECK_FILE)
#undef ZV_CHECK_FILE
  EXPECT_EQ(ListResourcesGame::SoundFileOf("audioNothing"), "");
}

TEST_F(Resources, FirstFrameCopiesEverythingAndLabelsTheWaitText) {
  // Language 2 is used so that a lookup that ignores the index and takes entry 0 would be noticed.
  Modules::indexLanguage = 2;
  GameObject* go = world.CreateGameObject("StartUp");
  GameObject* label = world.CreateGameObject("Wait");
  auto* wait = label->AddComponent<Text>();
  ListResourcesGame* registry = nullptr;
  {
    World::LifecycleBatch batch(world);
    registry = go->AddComponent<ListResourcesGame>();
    // One entry per language, because the list is indexed by language. listFontLangB is left empty
    // on purpose for the check further down.
    registry->listFontLangA.assign(AllLanguages::kLanguageCount, "custom-Title");
    registry->listIconLang = {"Flags/EN"};
    registry->listIconItem = {"Icons/Coin", "Icons/Key"};
    registry->iconHeadStart = "Icons/HeadStart";
    // Sounds and players are filled in by hand inside the batch, so they are in place before the
    // first frame copies them to Modules.
    registry->LoadSoundsFromAssets();
    registry->audioSource = ListResourcesGame::CreateAudioPool(world);
    registry->textWaitAMoment = wait;
  }
  ASSERT_NE(registry->audioButton, nullptr);
  EXPECT_EQ(registry->audioButton->name(), "Button");
  EXPECT_EQ(registry->audioRoadBonus, registry->audioBackgrond) << "one decoded copy per file";
  // The copy to Modules and AllLanguages is made by this frame, so the checks on them have to come
  // after it.
  engine.Frame(0.02f);

  EXPECT_EQ(Modules::audioSource.size(), static_cast<size_t>(ListResourcesGame::kDefaultPoolSize));
  EXPECT_EQ(Modules::audioEatBonusBox, registry->audioEatBonusBox);
  EXPECT_EQ(Modules::audioPoFar->name(), "SirenFar");
  EXPECT_EQ(Modules::listIconItem, registry->listIconItem);
  EXPECT_EQ(Modules::iconHeadStart, "Icons/HeadStart");
  EXPECT_EQ(AllLanguages::listFontLangA[2], "custom-Title");
  EXPECT_EQ(AllLanguages::listIconLang, registry->listIconLang);
  EXPECT_EQ(wait->font, AllLanguages::listFontLangB[2]) << "an empty authored list keeps the built-in fonts";
  EXPECT_EQ(wait->text, AllLanguages::menuWaitMoment[2]);
  EXPECT_EQ(FrameRatePolicy::targetFrameRate, 60);
  EXPECT_EQ(FrameRatePolicy::vSyncCount, 0);

  // Refs taken before the scene change, to tell afterwards which of the two objects was destroyed.
  const Ref<GameObject> holder = Modules::audioSource[0]->gameObject();
  const Ref<GameObject> sceneObject = go;
  // An empty scene: whatever is still alive after loading it was kept from the old one.
  world.RegisterScene("Next", [](World&) {});
  world.LoadScene("Next");
  engine.Frame(0.02f);
  EXPECT_TRUE(holder) << "the effect players outlive the scene";
  EXPECT_FALSE(sceneObject) << "the scene itself is gone";
}

}  // namespace
}  // namespace zv
