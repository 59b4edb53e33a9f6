/*
 * Walks the enabled root canvases by sort order and turns their images, raw images and texts into
 * overlay geometry. For each graphic, Draw sets the rotation, pushes the clips of the masks above
 * it, calls the matching draw method, lets mesh effects rework the new vertices and pops the clips
 * again. The draw methods work with unrotated screen rects and leave the turning to the batcher's
 * transform. The count of missing glyphs restarts with each Draw and is summed over its texts.
 */
#include "platform/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"
#include "platform/render/texture_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/mesh_effect.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

ScreenRect ToScreenRect(const Rect& r) { return {r.min.x, r.min.y, r.size.x, r.size.y}; }

// Layout ignores rotation, so each rotated object in the chain turns what it draws (and its
// children) about its own pivot as laid out; the outermost turn is applied last.
glm::mat3 SpinOf(const RectTransform& rt) {
  glm::mat3 m(1.0f);
  for (const RectTransform* r = &rt; r; r = r->parentRect()) {
    // Every graphic of every frame comes here: skip the angle conversion for the unturned.
    if (r->transform()->localRotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) continue;
    const float degrees = r->transform()->localEulerAngles().z;
    if (degrees == 0.0f) continue;
    const Rect screen = r->GetScreenRect();
    const glm::vec2 pivot = screen.min + r->pivot * screen.size;
    // For 90 degrees about (100, 50), c is 0 and s is 1, so the translation is (150, -50) and the
    // pivot lands on (100, 50) again.
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    // Columns: x axis, y axis, translation, so that pivot maps to itself.
    const glm::mat3 turn(c, s, 0.0f, -s, c, 0.0f, pivot.x - (c * pivot.x - s * pivot.y),
                         pivot.y - (s * pivot.x + c * pivot.y), 1.0f);
    // The walk goes from the object outward, so multiplying on the left applies a parent's turn
    // after its child's.
    m = turn * m;
  }
  return m;
}

HAlign HorizontalOf(TextAnchor a) {
  const float x = AnchorFraction(a).x;
  // The fractions are 0, 0.5 and 1; thresholds halfway between them avoid comparing floats for
  // equality.
  return x < 0.25f ? HAlign::Left : (x > 0.75f ? HAlign::Right : HAlign::Centre);
}

VAlign VerticalOf(TextAnchor a) {
  const float y = AnchorFraction(a).y;
  return y < 0.25f ? VAlign::Top : (y > 0.75f ? VAlign::Bottom : VAlign::Middle);
}

}  // namespace

TextStyle StyleFromFontName(const std::string& font) {
  TextStyle style;
  const size_t dash = font.find('-');
  // A name without a dash keeps the default style throughout.
  if (dash == std::string::npos) return style;
  const std::string lang = font.substr(0, dash);
  const auto& known = FontLibrary::Languages();
  // An unknown language leaves the default in place, but the role after the dash still counts: an
  // unlisted prefix followed by "-Title" gives the title font in the default language.
  if (std::find(known.begin(), known.end(), lang) != known.end()) style.language = lang;
  style.role = font.substr(dash + 1) == "Title" ? FontRole::Title : FontRole::Body;
  if (style.language == "ar") style.direction = BaseDirection::RightToLeft;
  return style;
}

UiRenderer::UiRenderer(Engine& engine, Renderer& renderer) : engine_(engine), renderer_(renderer) {
  // The callback holds this object's address, which is why the class cannot be copied and the
  // destructor clears the hook. The renderer must outlive this object, since the destructor writes
  // to it.
  renderer_.onOverlay = [this](OverlayBatcher& overlay) { Draw(overlay); };
}

UiRenderer::~UiRenderer() { renderer_.onOverlay = nullptr; }

void UiRenderer::Draw(OverlayBatcher& overlay) {
  missingGlyphs_ = 0;
  std::vector<Canvas*> roots;
  for (Canvas* c : engine_.world().Enlisted<Canvas>())
    if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
  // Stable: canvases of equal order draw in creation order.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* canvas : roots) {
    for (Graphic* g : canvas->GraphicsInDrawOrder()) {
      // Set before drawing because DrawText asks the batcher whether it is transformed. A graphic
      // without a rect transform leaves the previous transform standing, but its draw method
      // returns before adding anything.
      if (const auto* rt = g->gameObject()->GetComponent<RectTransform>()) overlay.SetTransform(SpinOf(*rt));
      // Remembers where this graphic's vertices begin, so that its effects leave those of earlier
      // graphics alone.
      const size_t first = overlay.vertices().size();
      // Every mask above the graphic cuts it: a row's own window inside the list's.
      int clips = 0;
      // Starts at the graphic's own object, so a mask there cuts it too. Masks without a rect
      // transform push nothing, hence the separate count for the pops below.
      for (const Transform* t = g->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<RectMask>())
          if (const auto* maskRect = t->gameObject()->GetComponent<RectTransform>()) {
            overlay.PushClip(ToScreenRect(maskRect->GetScreenRect()));
            ++clips;
          }
      if (auto* img = dynamic_cast<Image*>(g))
        DrawImage(overlay, *img);
      else if (auto* raw = dynamic_cast<RawImage*>(g))
        DrawRawImage(overlay, *raw);
      else if (auto* text = dynamic_cast<Text*>(g))
        DrawText(overlay, *text);
      // Runs after the draw, when the vertices exist; the range is fetched anew for each enabled
      // effect.
      for (const MeshEffect* effect : g->gameObject()->GetComponents<MeshEffect>())
        if (effect->enabled()) effect->ModifyMesh(overlay.VerticesSince(first));
      for (; clips > 0; --clips) overlay.PopClip();
    }
  }
  // Keeps the last graphic's rotation from carrying over to whatever is drawn into the overlay
  // next.
  overlay.ResetTransform();
}

void UiRenderer::DrawImage(OverlayBatcher& overlay, const Image& image) {
  const auto* rt = image.gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  const ScreenRect rect = ToScreenRect(rt->GetScreenRect());
  // An empty or unknown sprite name leaves the texture null, and the image is still drawn in its
  // colour. A raw image whose texture is not found is skipped instead.
  const NamedTexture* sprite = image.sprite.empty() ? nullptr : TextureLibrary::Global().Find(image.sprite);
  std::shared_ptr<Texture> texture = sprite ? sprite->texture : nullptr;
  switch (image.type) {
    case Image::Type::Sliced:
      // The borders go along with the canvas scale, or 1 outside a canvas. Without a sprite there
      // are no borders to use, so the image falls through to the plain quad.
      if (sprite) {
        const Canvas* canvas = image.gameObject()->GetComponentInParent<Canvas>();
        overlay.DrawNineSlice(rect, image.color, texture, sprite->borders, canvas ? canvas->scaleFactor() : 1.0f);
        return;
      }
      break;
    case Image::Type::Filled: {
      const FillMethod method = image.fillMethod == Image::FillMethod::Horizontal ? FillMethod::Horizontal
                                : image.fillMethod == Image::FillMethod::Vertical ? FillMethod::Vertical
                                                                                  : FillMethod::Radial360;
      overlay.DrawFilled(rect, image.color, texture, {0, 0, 1, 1}, method, image.fillAmount(), image.fillOrigin,
                         image.fillClockwise);
      return;
    }
    case Image::Type::Simple:
      break;
  }
  overlay.DrawQuad(rect, image.color, texture);
}

void UiRenderer::DrawRawImage(OverlayBatcher& overlay, const RawImage& image) {
  const auto* rt = image.gameObject()->GetComponent<RectTransform>();
  const NamedTexture* tex = TextureLibrary::Global().Find(image.texture);
  if (!rt || !tex) return;
  overlay.DrawQuad(ToScreenRect(rt->GetScreenRect()), image.color, tex->texture,
                   {image.uvRect.min.x, image.uvRect.min.y, image.uvRect.size.x, image.uvRect.size.y});
}

void UiRenderer::DrawText(OverlayBatcher& overlay, const Text& text) {
  const auto* rt = text.gameObject()->GetComponent<RectTransform>();
  if (!rt || text.text.empty()) return;
  const ScreenRect rect = ToScreenRect(rt->GetScreenRect());
  const Canvas* canvas = text.gameObject()->GetComponentInParent<Canvas>();
  TextStyle style = StyleFromFontName(text.font);
  // The rect is already in screen pixels, so the font size has to be scaled to match: 14 at a
  // scale of 1.5 gives 21. The lower limit of 1 keeps a strongly shrunk canvas from asking for
  // size 0.
  style.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) *
                                                               (canvas ? canvas->scaleFactor() : 1.0f))));
  style.boxWidth = rect.width;
  style.boxHeight = rect.height;
  style.hAlign = HorizontalOf(text.alignment);
  style.vAlign = VerticalOf(text.alignment);
  style.wrap = text.horizontalOverflow == Text::HorizontalOverflow::Wrap;
  style.lineSpacing = text.lineSpacing;
  // A scissor cannot follow a turned box: turned text is not cut.
  const bool clip = text.verticalOverflow == Text::VerticalOverflow::Truncate && !overlay.transformed();
  // The clip is the whole rect, so truncated text that does not wrap is cut at the sides as well.
  // It sits inside any mask clips from Draw and has to be popped before those are.
  if (clip) overlay.PushClip(rect);
  missingGlyphs_ += text_.Draw(overlay, text.Runs(), style, rect).missingGlyphs;
  if (clip) overlay.PopClip();
}

}  // namespace zv
