// Heroes "002" to "007". Stella is tall and slim: a mint bomber jacket over a short skirt and
// leggings, a ponytail and headphones. Tadita is short and broad: a yellow vest, baggy cargo
// shorts with socks pulled up, and a mass of curls held by a headband. Akio is small and quick
// in a white gi-like jacket with a black belt; Runubis wears gold and lapis like a young
// pharaoh; Rock Star runs in a studded black jacket and red jeans; Kiki in a party-pink tank
// and violet shorts.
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

HeroLook Look(float width, float height, HeadStyle head, TopStyle top, LegStyle legs, MenuStyle menu, bool backpack,
              glm::vec4 top1, glm::vec4 top2, glm::vec4 leg1, glm::vec4 leg2, glm::vec4 skin, glm::vec4 hair,
              glm::vec4 hat1, glm::vec4 hat2, glm::vec4 shoe1, glm::vec4 shoe2) {
  HeroLook l;
  l.width = width;
  l.height = height;
  l.head = head;
  l.top = top;
  l.legs = legs;
  l.menu = menu;
  l.backpack = backpack;
  l.topColour = top1;
  l.topTrim = top2;
  l.legColour = leg1;
  l.legTrim = leg2;
  l.skin = skin;
  l.hair = hair;
  l.hat = hat1;
  l.hatTrim = hat2;
  l.shoe = shoe1;
  l.shoeStripe = shoe2;
  l.bag = top2;
  l.bagDark = top2 * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
  return l;
}

HeroLook Akio() {
  return Look(0.92f, 0.95f, HeadStyle::Headband, TopStyle::Jacket, LegStyle::Jeans, MenuStyle::Flex, false,
              Rgb(244, 244, 236), Rgb(24, 24, 28), Rgb(236, 236, 228), Rgb(24, 24, 28), Rgb(236, 196, 150),
              Rgb(20, 18, 22), Rgb(220, 30, 40), Rgb(255, 255, 255), Rgb(30, 30, 34), Rgb(220, 30, 40));
}

HeroLook Runubis() {
  return Look(1.0f, 1.08f, HeadStyle::Cap, TopStyle::Tank, LegStyle::Shorts, MenuStyle::LookAround, true,
              Rgb(250, 196, 40), Rgb(30, 60, 170), Rgb(240, 232, 200), Rgb(250, 196, 40), Rgb(176, 120, 76),
              Rgb(16, 14, 20), Rgb(30, 60, 170), Rgb(250, 196, 40), Rgb(250, 196, 40), Rgb(30, 60, 170));
}

HeroLook RockStar() {
  return Look(1.04f, 1.0f, HeadStyle::Ponytail, TopStyle::Jacket, LegStyle::Jeans, MenuStyle::MusicNod, false,
              Rgb(28, 28, 34), Rgb(210, 210, 220), Rgb(200, 30, 40), Rgb(120, 16, 24), Rgb(240, 200, 170),
              Rgb(110, 30, 150), Rgb(28, 28, 34), Rgb(210, 210, 220), Rgb(28, 28, 34), Rgb(240, 240, 240));
}

HeroLook Kiki() {
  return Look(0.9f, 0.98f, HeadStyle::Ponytail, TopStyle::Tank, LegStyle::Shorts, MenuStyle::MusicNod, true,
              Rgb(255, 110, 190), Rgb(255, 236, 90), Rgb(120, 70, 210), Rgb(255, 110, 190), Rgb(120, 78, 56),
              Rgb(255, 140, 40), Rgb(255, 236, 90), Rgb(255, 110, 190), Rgb(255, 255, 255), Rgb(120, 70, 210));
}

}  // namespace

bool WriteHeroes(const std::string& dir, std::string* error) {
  return WriteHeroModel(Stella(), dir + "/hero_002.glb", error) && WriteHeroModel(Tadita(), dir + "/hero_003.glb", error) &&
         WriteHeroModel(Akio(), dir + "/hero_004.glb", error) && WriteHeroModel(Runubis(), dir + "/hero_005.glb", error) &&
         WriteHeroModel(RockStar(), dir + "/hero_006.glb", error) && WriteHeroModel(Kiki(), dir + "/hero_007.glb", error);
}

}  // namespace zv::gen
