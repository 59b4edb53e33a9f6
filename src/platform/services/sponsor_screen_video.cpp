/*
 * Plays a rewarded video as a countdown over a full-screen canvas built on the spot. Play marks
 * the service busy, builds the overlay and hands the caller's callback to a countdown component on
 * the root. That component ends by timeout, by the close button or by being destroyed, and each
 * way goes through the same one-shot callback, which clears the busy flag before the caller hears
 * the result. The callback captures the service, so the service must outlive a screen that is
 * still up.
 */
#include "platform/services/sponsor_screen_video.h"

#include <cmath>
#include <memory>
#include <utility>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/services/overlay_drawing.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// Counts the sponsor's seconds on real time (the game behind may be frozen) and ends the
// screen: watched when the count ran out, not watched when closed first.
class SponsorCountdown final : public Behaviour {
 public:
  float left = 5.0f;
  // Stays fixed while left runs down; it is the divisor of the ring's fill.
  float total = 5.0f;
  Ref<Text> number;
  Ref<Image> ring;
  // Filled while an answer is still owed; whoever answers empties it first, so it runs at most
  // once.
  std::function<void(bool)> finish;

  void Update() override {
    left -= Engine::Current().time().unscaledDeltaTime();
    if (left <= 0.0f) {
      End(true);
      return;
    }
    // Rounded up, so 4.2 seconds left shows 5 and the last fraction still shows 1; zero has
    // already ended the screen above.
    if (number) number->text = std::to_string(static_cast<int>(std::ceil(left)));
    if (ring) ring->SetFillAmount(left / total);
  }
  void End(bool watched) {
    if (!finish) return;
    // Taken out before Destroy, because OnDestroy would otherwise find it and report a second,
    // unwatched result.
    auto done = std::move(finish);
    finish = nullptr;
    gameObject()->world().Destroy(gameObject());
    done(watched);
  }
  // Taken away with its scene before the end: not watched, and the next request may come.
  void OnDestroy() override {
    if (!finish) return;
    auto done = std::move(finish);
    finish = nullptr;
    done(false);
  }
  void VisitRefs(RefVisitor& v) override {
    v(number);
    v(ring);
  }
};

}  // namespace

void SponsorScreenVideo::Play(const std::string& placement, Done done) {
  // Refused before anything is changed: a screen is already up, or there is no engine and so no
  // world to draw in.
  if (playing_ || !Engine::HasCurrent()) {
    if (done) done(false);
    return;
  }
  playing_ = true;
  Trace::Event("video.start", {{"placement", placement}, {"seconds", seconds}});
  World& world = Engine::Current().world();
  World::LifecycleBatch batch(world);

  GameObject* root = CreateUiObject(world, "SponsorScreen");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortOrder = 100;
  canvas->scaleMode = Canvas::ScaleMode::Expand;
  root->GetComponent<RectTransform>()->Stretch();
  PaintNode(root, "UI/White", {0.03f, 0.02f, 0.07f, 0.96f});  // takes every press behind it
  Image* glow = PaintNode(PlaceNode(world, "Glow", root->transform(), {0.5f, 0.5f}, {760, 760}, {0, 60}), "UI/Glow",
                      {1.0f, 0.45f, 0.2f, 0.55f});
  // Decoration leaves presses to the backdrop, which absorbs them.
  glow->raycastTarget = false;

  GameObject* card = PlaceNode(world, "Card", root->transform(), {0.5f, 0.5f}, {400, 420}, {0, 30});
  PaintNode(card, "UI/Panel", {0.96f, 0.42f, 0.18f, 1.0f}, true)->raycastTarget = false;
  WriteLine(world, "Title", card->transform(), {0.5f, 1.0f}, {380, 40}, {0, -30}, look.title, 20,
        {1, 1, 1, 0.85f}, look.font);
  GameObject* badge = PlaceNode(world, "Badge", card->transform(), {0.5f, 0.5f}, {150, 150}, {0, 40});
  PaintNode(badge, "UI/Circle", {1, 1, 1, 1})->raycastTarget = false;
  WriteLine(world, "Mark", badge->transform(), {0.5f, 0.5f}, {150, 150}, {0, 0}, "👟", 76, {1, 1, 1, 1}, "en-Body");
  // The product's name stays in its own (Latin) lettering whatever the player's language.
  WriteLine(world, "Product", card->transform(), {0.5f, 0.0f}, {380, 50}, {0, 110}, look.product, 32, {1, 1, 1, 1},
        look.brandFont);
  WriteLine(world, "Slogan", card->transform(), {0.5f, 0.0f}, {380, 40}, {0, 66}, look.slogan, 20,
        {1.0f, 0.93f, 0.8f, 1}, look.sloganFont);

  // The seconds left, in a ring that empties with them.
  GameObject* clock = PlaceNode(world, "Countdown", root->transform(), {0.5f, 0.0f}, {96, 96}, {0, 90});
  PaintNode(clock, "UI/Circle", {0, 0, 0, 0.5f})->raycastTarget = false;
  Image* ring = PaintNode(PlaceNode(world, "Ring", clock->transform(), {0.5f, 0.5f}, {96, 96}, {0, 0}), "UI/Circle",
                      {1.0f, 0.78f, 0.2f, 1});
  ring->type = Image::Type::Filled;
  ring->fillMethod = Image::FillMethod::Radial360;
  ring->fillOrigin = 2;
  ring->raycastTarget = false;
  // A dark disc 76 wide over the 96 wide filled one leaves a rim of 10, which turns the emptying
  // pie into a ring.
  PaintNode(PlaceNode(world, "Hole", clock->transform(), {0.5f, 0.5f}, {76, 76}, {0, 0}), "UI/Circle",
        {0.08f, 0.07f, 0.14f, 1})->raycastTarget = false;
  Text* number = WriteLine(world, "Number", clock->transform(), {0.5f, 0.5f}, {90, 90}, {0, 2},
                       std::to_string(static_cast<int>(std::ceil(seconds))), 40, {1, 1, 1, 1}, "en-Title");

  GameObject* close = PlaceCloseButton(world, root->transform(), look.rightToLeft);
  PaintNode(close, "UI/Circle", {1, 1, 1, 0.22f});
  WriteLine(world, "Glyph", close->transform(), {0.5f, 0.5f}, {56, 56}, {0, 0}, "✖", 26, {1, 1, 1, 1}, "en-Body");
  auto* button = close->AddComponent<Button>();

  auto* countdown = root->AddComponent<SponsorCountdown>();
  // Copied here, so changing seconds later does not affect a running screen. A length of zero or
  // less ends as watched at the first update, before the ring's division.
  countdown->left = countdown->total = seconds;
  countdown->number = number;
  countdown->ring = ring;
  countdown->finish = [this, placement, done = std::move(done)](bool watched) {
    // Cleared before done runs, so the caller can request the next video from inside its callback.
    playing_ = false;
    Trace::Event("video.end", {{"placement", placement}, {"watched", watched}});
    if (done) done(watched);
  };
  // The listener looks the countdown up at press time, so a press after it has gone does nothing.
  Ref<SponsorCountdown> self = countdown;
  button->onClick.AddListener([self] {
    if (SponsorCountdown* c = self.get()) c->End(false);
  });
}

}  // namespace zv
