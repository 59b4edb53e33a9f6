#include "app/scenes/overtake_pop_up.h"

#include <memory>

#include "app/scenes/main_game_ui.h"
#include "core/modules.h"
#include "localisation/mirror_for_reading.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"
#include "platform/scene/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "world/terrain_controller.h"

namespace zv::app {
namespace {

using namespace ui;

constexpr glm::vec2 kCardSize{320, 84};

// The passed player's picture bounces in; the card stands still, as text keeps its size
// under a scale and would spill out of a shrunken card.
ClipPtr PopClip() {
  auto clip = std::make_shared<AnimationClip>("Pop", 1.0f);
  clip->AddScaleCurve("Card/AvatarBack", {{0.0f, {0.2f, 0.2f, 1}}, {0.16f, {1.18f, 1.18f, 1}}, {0.28f, {1, 1, 1}}});
  return clip;
}

}  // namespace

void BuildOvertakePopUp(World& world, Transform* play, TerrainController& track) {
  // Below the score, the target and the goal counter; above the hero.
  GameObject* contain = Node(world, "ContainEffectAvatar", play, {0.5f, 0.5f}, kCardSize, {0, 150});
  GameObject* pop = Node(world, "EffectAvatar", play, {0.5f, 0.5f}, kCardSize);
  GameObject* card = Panel(world, "Card", pop->transform(), {0.5f, 0.5f}, kCardSize, {0, 0}, {0.1f, 0.14f, 0.3f, 0.94f});
  GameObject* ring = Disc(world, "AvatarBack", card->transform(), {0.0f, 0.5f}, 68, {10, 0}, kGold, false);
  GameObject* face = Disc(world, "Face", ring->transform(), {0.5f, 0.5f}, 60, {0, 0}, kAvatarBack, false);
  auto* avatar = Node(world, "Avatar", face->transform(), {0.5f, 0.5f}, {52, 52})->AddComponent<Image>();
  avatar->sprite = Modules::iconAvatarNull;
  avatar->preserveAspect = true;
  Text* name = Label(world, "TextHighScore", card->transform(), {1.0f, 0.5f}, {224, 60}, {-12, 0}, "", 24, kGold);
  name->alignment = TextAnchor::MiddleLeft;
  name->supportRichText = false;  // names come from other players
  card->AddComponent<MirrorForReading>();  // the picture on the right in Arabic
  for (Graphic* g : pop->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
  pop->AddComponent<Animation>()->SetClip(PopClip());
  pop->SetActive(false);
  track.effectAvatar = pop;
  track.containEffectAvatar = contain;
}

}  // namespace zv::app
