#pragma once
// The game's mission tokens and challenge letters: what the score server's records may name.
// Each mission kind has a name in every language, an icon for the dialog and the banner, and
// a model for its token on the track; each letter A to Z has the model of its token. The
// tokens are small voxel figures built from pixel pictures, so icon and token match.
#include <string>
#include <vector>

#include "core/catalogue_records.h"

namespace zv {

class World;

struct MissionCatalogue {
  static constexpr int kKinds = 3;  // stars, hearts, gems

  // The kind's name in that language ("Stars"); empty for a kind the game does not have.
  static const std::string& KindName(int kind, int indexLanguage);

  // Registers the kind and reward icons that are not registered yet.
  static void RegisterIcons();
  // Token templates, made once per process and kept across scenes.
  static std::vector<ListMissionsClass> Missions(World& world);
  static std::vector<ListChallengeClass> Letters(World& world);
};

}  // namespace zv
