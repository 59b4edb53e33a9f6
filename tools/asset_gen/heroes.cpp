// Heroes "002" and "003". Stella is tall and slim: a mint bomber jacket over a short skirt and
// leggings, a ponytail and headphones. Tadita is short and broad: a yellow vest, baggy cargo
// shorts with socks pulled up, and a mass of curls held by a headband.
#include "hero_rig.h"
#include "mesh_builder.h"
#include "models.h"

namespace zv::gen {
namespace {

HeroLook Stella() {
  HeroLook l;
  l.width = 0.88f;
  l.height = 1.05f;
  l.head = HeadStyle::Ponytail;
  l.top = TopStyle::Jacket;
  l.legs = LegStyle::Leggings;
  l.menu = MenuStyle::MusicNod;
  l.backpack = false;
  l.topColour = Rgb(72, 214, 176);
  l.topTrim = Rgb(236, 60, 150);
  l.legColour = Rgb(60, 40, 96);
  l.legTrim = Rgb(236, 60, 150);
  l.skin = Rgb(246, 204, 170);
  l.hair = Rgb(250, 196, 70);
  l.hat = Rgb(40, 40, 48);
  l.hatTrim = Rgb(236, 60, 150);
  l.shoe = Rgb(236, 60, 150);
  l.shoeStripe = Rgb(255, 255, 255);
  l.bag = l.bagDark = l.topColour;
  return l;
}

HeroLook Tadita() {
  HeroLook l;
  l.width = 1.18f;
  l.height = 0.93f;
  l.head = HeadStyle::Headband;
  l.top = TopStyle::Tank;
  l.legs = LegStyle::Shorts;
  l.menu = MenuStyle::Flex;
  l.backpack = true;
  l.topColour = Rgb(255, 206, 40);
  l.topTrim = Rgb(220, 40, 40);
  l.legColour = Rgb(92, 120, 52);
  l.legTrim = Rgb(246, 246, 246);
  l.skin = Rgb(140, 90, 60);
  l.hair = Rgb(26, 20, 18);
  l.hat = Rgb(220, 40, 40);
  l.hatTrim = Rgb(255, 255, 255);
  l.shoe = Rgb(40, 40, 44);
  l.shoeStripe = Rgb(255, 206, 40);
  l.bag = Rgb(220, 40, 40);
  l.bagDark = Rgb(140, 20, 20);
  return l;
}

}  // namespace

bool WriteHeroes(const std::string& dir, std::string* error) {
  return WriteHeroModel(Stella(), dir + "/hero_002.glb", error) && WriteHeroModel(Tadita(), dir + "/hero_003.glb", error);
}

}  // namespace zv::gen
