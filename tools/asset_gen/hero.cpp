// Hero "001", Max: a street runner in a hoodie, cap, jeans and sneakers with a backpack.
#include "hero_rig.h"
#include "mesh_builder.h"
#include "models.h"

namespace zv::gen {

bool WriteHero(const std::string& dir, std::string* error) {
  HeroLook max;
  max.head = HeadStyle::Cap;
  max.top = TopStyle::Hoodie;
  max.legs = LegStyle::Jeans;
  max.menu = MenuStyle::LookAround;
  max.topColour = Rgb(236, 92, 52);
  max.topTrim = Rgb(255, 214, 92);
  max.legColour = Rgb(46, 66, 120);
  max.legTrim = Rgb(92, 118, 176);
  max.skin = Rgb(226, 170, 128);
  max.hair = Rgb(58, 36, 24);
  max.hat = Rgb(32, 120, 220);
  max.hatTrim = Rgb(20, 70, 150);
  max.shoe = Rgb(244, 244, 240);
  max.shoeStripe = Rgb(232, 40, 60);
  max.bag = Rgb(60, 190, 140);
  max.bagDark = Rgb(30, 120, 90);
  return WriteHeroModel(max, dir + "/hero.glb", error);
}

}  // namespace zv::gen
