/*
 * Stands in for an advertising vendor with a full-screen panel drawn in the game's own UI and a
 * player for rewarded videos. Load requests only set a flag, which the next EarlyUpdate turns into
 * a Loaded event. Showing an interstitial builds the panel, whose timer reveals the close button,
 * and the panel's destruction reports Closed. Rewarded videos go to the player, whose callback is
 * translated into events.
 */
#include "platform/services/house_advert_service.h"

#include <cmath>
#include <utility>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/overlay_drawing.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// Holds the close button back for its seconds of real time (the game behind is frozen or
// over), then lets the player close the panel.
class HousePanelTimer final : public Behaviour {
 public:
  float left = 3.0f;
  Ref<GameObject> close;
  std::function<void()> closed;

  void Update() override {
    // Once the time has run out this returns early, so the button is revealed once: 0.01 s left
    // and a 0.016 s frame give -0.006, and the next frame stops here.
    if (left <= 0.0f) return;
    left -= Engine::Current().time().unscaledDeltaTime();
    if (left <= 0.0f && close) close->SetActive(true);
  }
  void Close() {
    if (left > 0.0f) return;
    // Deferred to the end of the frame, so the button is not freed inside its own click.
    gameObject()->world().Destroy(gameObject());
  }
  void OnDestroy() override {
    // Reported from here and not from Close, so a panel removed by a scene change also counts as
    // closed. World::Shutdown runs no OnDestroy and reports nothing.
    if (auto done = std::move(closed)) done();
  }
  void VisitRefs(RefVisitor& v) override { v(close); }
};

void DrawPanel(World& world, const HouseAdvertService::Panel& panel, float closeAfter, std::function<void()> closed) {
  // Keeps the timer's Awake and OnEnable waiting until its fields below are filled in.
  World::LifecycleBatch batch(world);
  const glm::vec4 hue{panel.hue[0], panel.hue[1], panel.hue[2], 1.0f};
  GameObject* root = CreateUiObject(world, HouseAdvertService::kPanelName);
  auto* canvas = root->AddComponent<Canvas>();
  // The nodes painted below give up raycastTarget, leaving presses to the backdrop and the close
  // button.
  canvas->sortOrder = 100;
  canvas->scaleMode = Canvas::ScaleMode::Expand;
  root->GetComponent<RectTransform>()->Stretch();
  PaintNode(root, "UI/White", {hue.r * 0.2f, hue.g * 0.2f, hue.b * 0.25f, 0.97f});  // takes every press behind it
  PaintNode(PlaceNode(world, "Glow", root->transform(), {0.5f, 0.5f}, {760, 760}, {0, 80}), "UI/Glow",
            {hue.r, hue.g, hue.b, 0.6f})->raycastTarget = false;

  GameObject* card = PlaceNode(world, "Card", root->transform(), {0.5f, 0.5f}, {420, 470}, {0, 20});
  PaintNode(card, "UI/Panel", hue, true)->raycastTarget = false;
  GameObject* badge = PlaceNode(world, "Badge", card->transform(), {0.5f, 1.0f}, {170, 170}, {0, -40});
  PaintNode(badge, "UI/Circle", {1, 1, 1, 0.95f})->raycastTarget = false;
  WriteLine(world, "Picture", badge->transform(), {0.5f, 0.5f}, {170, 170}, {0, 0}, panel.glyph, 86, {1, 1, 1, 1},
            "en-Body");
  // Laid out from the top: the picture, the headline under it, then the line.
  WriteLine(world, "Headline", card->transform(), {0.5f, 1.0f}, {390, 70}, {0, -228}, panel.headline, 28,
            {1, 1, 1, 1}, panel.font);
  WriteLine(world, "Line", card->transform(), {0.5f, 1.0f}, {370, 130}, {0, -300}, panel.line, 20,
            {1, 1, 1, 0.92f}, panel.bodyFont);

  GameObject* close = PlaceCloseButton(world, root->transform(), panel.rightToLeft);
  PaintNode(close, "UI/Circle", {1, 1, 1, 0.25f});
  WriteLine(world, "Glyph", close->transform(), {0.5f, 0.5f}, {56, 56}, {0, 0}, "✖", 26, {1, 1, 1, 1}, "en-Body");
  auto* button = close->AddComponent<Button>();
  // Hidden until the timer has run down; Close checks the time as well.
  close->SetActive(false);

  auto* timer = root->AddComponent<HousePanelTimer>();
  timer->left = closeAfter;
  timer->close = close;
  timer->closed = std::move(closed);
  // The listener holds a Ref, not a bare pointer, so a click that comes after the timer has died
  // finds null and does nothing.
  Ref<HousePanelTimer> self = timer;
  button->onClick.AddListener([self] {
    if (HousePanelTimer* t = self.get()) t->Close();
  });
}

}  // namespace

HouseAdvertService::HouseAdvertService(RewardedVideo& player, Picker picker)
    : player_(player), picker_(std::move(picker)) {}

void HouseAdvertService::LoadInterstitial(const std::string&) { interstitialDue_ = true; }
void HouseAdvertService::LoadRewardBasedVideo(const std::string&) { rewardDue_ = true; }

void HouseAdvertService::EarlyUpdate() {
  // Answered a frame later, as a vendor's service would: never from inside the request.
  const bool interstitial = std::exchange(interstitialDue_, false);
  // If the player is not ready, the request is dropped without an event and the caller's timeout
  // has to notice.
  const bool reward = std::exchange(rewardDue_, false) && player_.Ready();
  AdvertEvents* to = events();
  if (!to) return;
  if (interstitial) to->HandleInterstitialLoaded();
  if (reward) to->HandleRewardBasedVideoLoaded();
}

void HouseAdvertService::ShowInterstitial() {
  if (!Engine::HasCurrent()) return;
  // Without a picker the panel is drawn from the default Panel values.
  const Panel panel = picker_ ? picker_() : Panel{};
  Trace::Event("advert.show", {{"kind", "interstitial"}, {"headline", panel.headline}});
  if (AdvertEvents* to = events()) to->HandleInterstitialOpened();
  // The callback keeps this, so the service must outlive the panel.
  DrawPanel(Engine::Current().world(), panel, closeAfter, [this] {
    Trace::Event("advert.close", {{"kind", "interstitial"}});
    if (AdvertEvents* to = events()) to->HandleInterstitialClosed();
  });
}

void HouseAdvertService::ShowRewardBasedVideo(const std::string& placement) {
  if (AdvertEvents* to = events()) {
    to->HandleRewardBasedVideoOpened();
    to->HandleRewardBasedVideoStarted();
  }
  player_.Play(placement, [this](bool watched) {
    // Looked up again when the video ends, since the listener may have changed or gone while it
    // played.
    AdvertEvents* to = events();
    if (!to) return;
    if (watched) to->HandleRewardBasedVideoCompleted();
    to->HandleRewardBasedVideoClosed();
  });
}

}  // namespace zv
