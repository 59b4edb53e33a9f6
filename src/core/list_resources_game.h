#pragma once
// The shared resources of the game (flags, fonts, icons, mission templates, the effect
// players and every sound clip), authored on one start-up object and copied into AllLanguages
// and Modules on its first frame.
#include <string>
#include <vector>

#include "core/modules.h"
#include "platform/scene/component.h"

namespace zv {

class AudioSource;
class Text;
class World;

class ListResourcesGame final : public Behaviour {
 public:
  // How many effects can sound at once before new ones are dropped.
  static constexpr int kDefaultPoolSize = 8;

  std::vector<SpriteName> listIconLang;
  std::vector<std::string> listFontLangA;
  std::vector<std::string> listFontLangB;
  std::vector<SpriteName> listIconItem;
  std::vector<SpriteName> listIconBonus;
  std::vector<ListMissionsClass> listMissions;
  std::vector<ListChallengeClass> listChallenge;
  SpriteName iconHeadStart;
  SpriteName iconScoreBooster;
  SpriteName iconAvatarNull;
  std::vector<Ref<AudioSource>> audioSource;
#define ZV_RESOURCE_CLIP(type, name, value) type name = value;
  ZV_MODULES_SOUNDS(ZV_RESOURCE_CLIP)
#undef ZV_RESOURCE_CLIP
  // The loading screen's "wait a moment" note; relabelled here, not copied.
  Ref<Text> textWaitAMoment;

  void Start() override;
  void VisitRefs(RefVisitor& v) override;

  // Fills every clip field from assets/sounds (a clip that cannot be read stays empty and is
  // logged). Files are decoded once per process and shared between fields and launches.
  void LoadSoundsFromAssets();
  // The asset file a clip field is read from, e.g. "sounds/EatCoin.wav"; empty if unknown.
  static std::string SoundFileOf(const std::string& fieldName);
  // count idle players on one object that outlives scene changes, named "AudioEffects".
  static std::vector<Ref<AudioSource>> CreateAudioPool(World& world, int count = kDefaultPoolSize);
};

}  // namespace zv
