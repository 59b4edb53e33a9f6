#include "app/scenes/language_flags.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "localisation/all_languages.h"
#include "localisation/language_list.h"
#include "platform/render/texture.h"
#include "platform/render/texture_library.h"

namespace zv::app {
namespace {

using Colour = glm::vec3;
// Colour of a flag at (u, v) over the unit square, v going down from the top edge.
using Paint = Colour (*)(float u, float v);

constexpr Colour kWhite{1.0f, 1.0f, 1.0f};
constexpr Colour kRed{0.8f, 0.1f, 0.15f};
constexpr Colour kBlue{0.0f, 0.22f, 0.55f};
constexpr Colour kYellow{1.0f, 0.8f, 0.0f};
constexpr Colour kGreen{0.0f, 0.45f, 0.25f};
constexpr Colour kBlack{0.05f, 0.05f, 0.05f};

Colour Bands(float t, Colour a, Colour b, Colour c) { return t < 1.0f / 3 ? a : (t < 2.0f / 3 ? b : c); }

// Inside a five-pointed star of outer radius r centred at (cu, cv), point up; the flag is
// three units wide for two tall, so u is stretched to keep the star round.
bool Star(float u, float v, float cu, float cv, float r) {
  const float x = (u - cu) * 1.5f, y = cv - v;
  const float radius = std::hypot(x, y);
  if (radius > r) return false;
  const float a = std::atan2(x, y);
  const float sector = 2.0f * 3.14159265f / 5.0f;
  const float k = std::fmod(std::abs(a) + sector / 2.0f, sector) - sector / 2.0f;
  const float inner = r * 0.382f;
  // The edge between an outer and an inner point, as a function of the angle from the point.
  const float edge = inner + (r - inner) * (1.0f - std::abs(k) / (sector / 2.0f));
  return radius < edge * 0.95f;
}

bool Disc(float u, float v, float cu, float cv, float r) { return std::hypot((u - cu) * 1.5f, v - cv) < r; }

Colour English(float u, float v) {
  const float x = (u - 0.5f) * 1.5f, y = v - 0.5f;
  if (std::abs(x) < 0.09f || std::abs(y) < 0.1f) return kRed;
  if (std::abs(x) < 0.16f || std::abs(y) < 0.17f) return kWhite;
  const float diag = std::min(std::abs(x * 0.667f - y), std::abs(x * 0.667f + y));
  if (diag < 0.04f) return kRed;
  if (diag < 0.09f) return kWhite;
  return kBlue;
}
Colour Russian(float, float v) { return Bands(v, kWhite, {0.0f, 0.22f, 0.65f}, kRed); }
Colour French(float u, float) { return Bands(u, {0.0f, 0.14f, 0.58f}, kWhite, {0.93f, 0.16f, 0.22f}); }
Colour German(float, float v) { return Bands(v, kBlack, {0.87f, 0.0f, 0.0f}, kYellow); }
Colour Spanish(float, float v) { return v < 0.25f || v > 0.75f ? Colour{0.67f, 0.08f, 0.11f} : kYellow; }
Colour Portuguese(float u, float v) {
  if (Disc(u, v, 0.4f, 0.5f, 0.2f) && !Disc(u, v, 0.4f, 0.5f, 0.14f)) return kYellow;
  if (Disc(u, v, 0.4f, 0.5f, 0.14f)) return kWhite;
  return u < 0.4f ? Colour{0.0f, 0.4f, 0.0f} : Colour{1.0f, 0.0f, 0.0f};
}
Colour Arabic(float u, float v) {
  // White writing over a sword, drawn as two white bars.
  if (v > 0.28f && v < 0.42f && u > 0.25f && u < 0.75f) return kWhite;
  if (v > 0.62f && v < 0.68f && u > 0.22f && u < 0.78f) return kWhite;
  return kGreen;
}
Colour Japanese(float u, float v) { return Disc(u, v, 0.5f, 0.5f, 0.3f) ? Colour{0.74f, 0.0f, 0.18f} : kWhite; }
Colour Korean(float u, float v) {
  const float x = (u - 0.5f) * 1.5f, y = v - 0.5f;
  if (std::hypot(x, y) < 0.25f) return y < 0.0f ? Colour{0.8f, 0.0f, 0.2f} : Colour{0.0f, 0.2f, 0.6f};
  // The four trigrams, one short black block in each corner.
  const float ax = std::abs(x), ay = std::abs(y);
  if (ax > 0.42f && ax < 0.6f && ay > 0.3f && ay < 0.42f) return kBlack;
  return kWhite;
}
Colour Chinese(float u, float v) {
  if (Star(u, v, 0.17f, 0.27f, 0.17f)) return kYellow;
  for (const glm::vec2 s : {glm::vec2(0.33f, 0.1f), glm::vec2(0.4f, 0.2f), glm::vec2(0.4f, 0.35f), glm::vec2(0.33f, 0.45f)})
    if (Star(u, v, s.x, s.y, 0.06f)) return kYellow;
  return {0.93f, 0.11f, 0.14f};
}
Colour Vietnamese(float u, float v) { return Star(u, v, 0.5f, 0.52f, 0.34f) ? kYellow : Colour{0.85f, 0.15f, 0.1f}; }

// In language order.
constexpr Paint kFlags[AllLanguages::kLanguageCount] = {English,  Russian,  French, German, Spanish,   Portuguese,
                                                        Arabic,   Japanese, Korean, Chinese, Vietnamese};

std::shared_ptr<Texture> Draw(Paint paint) {
  constexpr int kW = 60, kH = 40;
  std::vector<uint8_t> rgba(static_cast<size_t>(kW * kH * 4), 255);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Colour sum{0.0f};
      for (int s = 0; s < 4; ++s) {  // 2 x 2 samples soften the edges
        const float u = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / kW;
        const float v = (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / kH;
        sum += paint(u, v);
      }
      for (int c = 0; c < 3; ++c)
        rgba[static_cast<size_t>((y * kW + x) * 4 + c)] = static_cast<uint8_t>(glm::clamp(sum[c] / 4.0f, 0.0f, 1.0f) * 255.0f);
    }
  return std::make_shared<Texture>(kW, kH, std::move(rgba));
}

}  // namespace

void RegisterLanguageFlags() {
  if (!AllLanguages::listIconLang.empty()) return;
  TextureLibrary& library = TextureLibrary::Global();
  for (size_t i = 0; i < LanguageList::listLangShort.size() && i < AllLanguages::kLanguageCount; ++i) {
    const std::string name = "Flags/" + LanguageList::listLangShort[i];
    if (!library.Find(name)) library.Register(name, Draw(kFlags[i]));
    AllLanguages::listIconLang.push_back(name);
  }
}

}  // namespace zv::app
