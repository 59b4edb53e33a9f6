/*
 * Holds the installed reader in a function-local static, built on first use, so installing it
 * during another source file's static set-up works.
 */
#include "world/hero_view.h"

#include <utility>

namespace zv {
namespace {

HeroFlagReader& HideMeshBonusReader() {
  static HeroFlagReader reader;
  return reader;
}

}  // namespace

bool HeroHideMeshBonus(const GameObject* hero) {
  const HeroFlagReader& reader = HideMeshBonusReader();
  return hero && reader && reader(*hero);
}

void SetHeroHideMeshBonusReader(HeroFlagReader reader) { HideMeshBonusReader() = std::move(reader); }

}  // namespace zv
