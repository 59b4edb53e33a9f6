/*
 * Gathers the game's shared resources and publishes them through static fields.
 * LoadSoundsFromAssets fills the clip fields from files chosen by field name, and Start copies
 * those clips, the icons and the lists to Modules and the language tables to AllLanguages. The
 * clips are copied as they stand at that moment, so loading has to come before Start for them to
 * reach Modules. CreateAudioPool works apart from this and hands its players to the caller.
 */
#include "core/list_resources_game.h"

#include <map>
#include <utility>

#include "core/frame_rate_policy.h"
#include "localisation/all_languages.h"
#include "platform/assets/asset_paths.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// Which file each clip field plays. The bonus road keeps the main loop, the take-off and
// the run-start sounds their own.
const std::map<std::string, std::string>& SoundFiles() {
  // The keys must equal the field names in ZV_MODULES_SOUNDS letter for letter, because the loader
  // looks them up by the field's own name.
  static const std::map<std::string, std::string> files = {
      {"audioBackgrond", "BackgroundLoop.ogg"}, {"audioRoadBonus", "BackgroundLoop.ogg"},
      {"audioButton", "Button.wav"},            {"audioTapPlay", "TapPlay.wav"},
      {"audioOpenBox", "OpenBox.wav"},          {"audioSwipeMove", "SwipeMove.wav"},
      {"audioSwipeUp", "SwipeUp.wav"},          {"audioSwipeDown", "SwipeDown.wav"},
      {"audioUpSkis", "UpSkis.wav"},            {"audioCollider", "Collider.wav"},
      {"audioColliderDie", "ColliderDie.wav"},  {"audioSurprise", "Surprise.wav"},
      {"audioShowMessage", "ShowMessage.wav"},  {"audioRocket", "Rocket.wav"},
      {"audioCable", "Hoverbike.wav"},          {"audioTrapoline", "Trampoline.wav"},
      {"audioBrokenGlass", "GlassBreak.wav"},   {"audioParReborn", "Revive.wav"},
      {"audioParColSkis", "BoardBreak.wav"},    {"audioBonusText", "BannerDing.wav"},
      {"audioEatBonusBox", "BonusBox.wav"},     {"audioPoStart", "PoliceWhistle.wav"},
      {"audioPoNear", "PoliceSirenNear.wav"},         {"audioPoFar", "PoliceSirenFar.wav"},
  };
  return files;
}

// Fields naming the same file share one clip: audioBackgrond and audioRoadBonus both get the
// single loaded BackgroundLoop.ogg.
AudioClip::Ptr LoadShared(const std::string& relative) {
  static std::map<std::string, AudioClip::Ptr> cache;
  if (auto it = cache.find(relative); it != cache.end()) return it->second;
  std::string error;
  AudioClip::Ptr clip = AudioClip::LoadFile(AssetPaths::Resolve(relative).string(), &error);
  if (!clip) Log("sounds: " + error);
  cache[relative] = clip;  // a failure is remembered too: no second attempt per launch
  return clip;
}

}  // namespace

std::string ListResourcesGame::SoundFileOf(const std::string& fieldName) {
  const auto& files = SoundFiles();
  const auto it = files.find(fieldName);
  // An unlisted name gives an empty string, not the bare folder.
  return it == files.end() ? std::string() : "sounds/" + it->second;
}

void ListResourcesGame::LoadSoundsFromAssets() {
// #name turns the field's identifier into the text that SoundFileOf searches for.
#define ZV_RESOURCE_LOAD(type, name, value) name = LoadShared(SoundFileOf(#name));
  ZV_MODULES_SOUNDS(ZV_RESOURCE_LOAD)
#undef ZV_RESOURCE_LOAD
}

std::vector<Ref<AudioSource>> ListResourcesGame::CreateAudioPool(World& world, int count) {
  GameObject* holder = world.CreateGameObject("AudioEffects");
  // All players sit on one object that outlives scene changes, so the returned references stay
  // usable across loads.
  world.DontDestroyOnLoad(holder);
  std::vector<Ref<AudioSource>> pool;
  for (int i = 0; i < count; ++i) {
    auto* player = holder->AddComponent<AudioSource>();
    // Keeps a new player silent until something asks it to play.
    player->SetPlayOnAwake(false);
    pool.emplace_back(player);
  }
  return pool;
}

void ListResourcesGame::Start() {
  // An empty authored list would leave every label without a font or flag: keep the built-in
  // tables then.
  if (!listIconLang.empty()) AllLanguages::listIconLang = listIconLang;
  if (!listFontLangA.empty()) AllLanguages::listFontLangA = listFontLangA;
  if (!listFontLangB.empty()) AllLanguages::listFontLangB = listFontLangB;

  // These are assigned even when empty, unlike the language tables above.
  Modules::listIconItem = listIconItem;
  Modules::listIconBonus = listIconBonus;
  Modules::listMissions = listMissions;
  Modules::listChallenge = listChallenge;
  Modules::iconHeadStart = iconHeadStart;
  Modules::iconScoreBooster = iconScoreBooster;
  Modules::iconAvatarNull = iconAvatarNull;
  Modules::audioSource = audioSource;
#define ZV_RESOURCE_COPY(type, name, value) Modules::name = name;
  ZV_MODULES_SOUNDS(ZV_RESOURCE_COPY)
#undef ZV_RESOURCE_COPY

  if (textWaitAMoment) {
    // Comes after the font tables are replaced, so the label takes its font from the authored list
    // when there is one.
    textWaitAMoment->font = AllLanguages::Get(AllLanguages::listFontLangB, Modules::indexLanguage);
    textWaitAMoment->text = AllLanguages::Get(AllLanguages::menuWaitMoment, Modules::indexLanguage);
  }
  // Waiting for the display is switched off so that the target of 60 sets the pace, not the
  // refresh rate.
  FrameRatePolicy::targetFrameRate = 60;
  FrameRatePolicy::vSyncCount = 0;
}

void ListResourcesGame::VisitRefs(RefVisitor& v) {
  // Taken by reference so the visitor gets the list's own model references and not those of a
  // copy.
  for (ListMissionsClass& m : listMissions) v(m.model);
  for (ListChallengeClass& c : listChallenge) v(c.model);
  v(audioSource);
  v(textWaitAMoment);
}

}  // namespace zv
