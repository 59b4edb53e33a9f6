/*
 * Checks the geometry OverlayBatcher builds: how draw calls merge into batches, how clips combine,
 * and how partial fills and nine-slice panels are cut. Tests draw into a fresh batcher and read
 * back its vertices, indices and batches, so no renderer takes part. Rectangles are x, y, width,
 * height, with y growing upwards. Where the exact vertices would be awkward to spell out, Area()
 * sums the triangles instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/overlay_batcher.h"

namespace zv {
namespace {

// Area covered by the triangles of the batcher, in square pixels.
float Area(const OverlayBatcher& o) {
  // Half the cross product of two edges is a triangle's area, so a 10 by 10 quad gives 50 + 50.
  // The absolute value makes winding irrelevant, and overlapping triangles count twice.
  float a = 0.0f;
  const auto& v = o.vertices();
  const auto& i = o.indices();
  // Written as k + 2 because size() - 2 would wrap around on an empty, unsigned size.
  for (size_t k = 0; k + 2 < i.size(); k += 3) {
    const glm::vec2 p = v[i[k]].position, q = v[i[k + 1]].position, r = v[i[k + 2]].position;
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

TEST(OverlayBatcherTest, ConsecutiveQuadsWithOneTextureShareABatch) {
  OverlayBatcher o;
  auto a = Texture::Solid(255, 0, 0), b = Texture::Solid(0, 255, 0);
  o.DrawQuad({0, 0, 10, 10}, glm::vec4(1), a);
  o.DrawQuad({10, 0, 10, 10}, glm::vec4(1), a);
  o.DrawQuad({20, 0, 10, 10}, glm::vec4(1), b);
  o.DrawQuad({30, 0, 10, 10}, glm::vec4(1), a);  // painting order wins over merging
  o.PushClip({0, 0, 15, 15});
  o.DrawQuad({0, 0, 10, 10}, glm::vec4(1), a);
  o.PopClip();
  // The clip is popped by now, so this quad could not join the clipped fourth batch; if it were
  // kept it would open a fifth.
  o.DrawQuad({0, 0, 10, 10}, glm::vec4(0, 0, 0, 0), a);  // invisible: skipped
  ASSERT_EQ(o.batches().size(), 4u);
  EXPECT_EQ(o.batches()[0].indexCount, 12u);
  EXPECT_EQ(o.batches()[2].firstIndex, 18u);
  EXPECT_TRUE(o.batches()[3].clipped);
  EXPECT_EQ(o.batches()[3].clip, glm::ivec4(0, 0, 15, 15));
  o.Clear();
  EXPECT_TRUE(o.empty());
}

TEST(OverlayBatcherTest, NestedClipsIntersect) {
  OverlayBatcher o;
  o.PushClip({0, 0, 100, 100});
  o.PushClip({50, 80, 100, 100});
  o.DrawQuad({0, 0, 10, 10}, glm::vec4(1));
  // x runs from 50 to min(100, 150) and y from 80 to min(100, 180), leaving 50 by 20. The quad
  // lies outside that area but must still be recorded, since back() reads its batch.
  EXPECT_EQ(o.batches().back().clip, glm::ivec4(50, 80, 50, 20));
}

TEST(OverlayBatcherTest, LinearFillsCutRectAndUvFromTheirOrigin) {
  struct Case {
    FillMethod method;
    FillOrigin origin;
    glm::vec2 lo, hi, uvLo, uvHi;
  };
  // A quarter of the 120 by 40 rect is 30 wide or 10 high. Origin 0 keeps the low edge (x 10 to
  // 40), origin 1 the high edge (x 100 to 130), and the UVs are cut by the same share.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, {10, 20}, {40, 60}, {0, 0}, {0.25f, 1}},
      {FillMethod::Horizontal, 1, {100, 20}, {130, 60}, {0.75f, 0}, {1, 1}},
      {FillMethod::Vertical, 0, {10, 20}, {130, 30}, {0, 0}, {1, 0.25f}},
      {FillMethod::Vertical, 1, {10, 50}, {130, 60}, {0, 0.75f}, {1, 1}},
  };
  for (const Case& c : cases) {
    OverlayBatcher o;
    o.DrawFilled({10, 20, 120, 40}, glm::vec4(1), nullptr, {0, 0, 1, 1}, c.method, 0.25f, c.origin);
    ASSERT_EQ(o.vertices().size(), 4u);
    EXPECT_EQ(o.vertices()[0].position, c.lo);
    EXPECT_EQ(o.vertices()[2].position, c.hi);
    EXPECT_EQ(o.vertices()[0].uv, c.uvLo);
    EXPECT_EQ(o.vertices()[2].uv, c.uvHi);
  }
}

TEST(OverlayBatcherTest, RadialFillCoversItsShareStartingAtTheTop) {
  const ScreenRect r{100, 200, 80, 60};
  for (float amount : {0.1f, 0.125f, 0.3f, 0.5f, 0.77f, 0.99f}) {
    for (bool clockwise : {true, false}) {
      SCOPED_TRACE(testing::Message() << amount << (clockwise ? " cw" : " ccw"));
      OverlayBatcher o;
      o.DrawFilled(r, glm::vec4(1), nullptr, {0, 0, 1, 1}, FillMethod::Radial360, amount, 0, clockwise);
      // In a square the swept share equals the area share at the corners' angles; between,
      // the rim runs along the edge, so compare against the exact edge-swept area.
      const float expected = [&] {
        // Sample the angular sweep finely against the rectangle boundary.
        const int n = 20000;
        float a = 0.0f;
        for (int k = 0; k < n; ++k) {
          const float t0 = amount * 6.2831853f * static_cast<float>(k) / n;
          const float t1 = amount * 6.2831853f * static_cast<float>(k + 1) / n;
          auto rim = [&](float t) {
            glm::vec2 d(std::sin(t), std::cos(t));
            // Dividing by the larger component puts the direction on a square, which is then
            // stretched to the rect. At amount 0.125 the end angle is 45 degrees, d becomes (1, 1)
            // and the rim point is the corner, (40, 30) from the centre.
            d /= std::max(std::abs(d.x), std::abs(d.y));
            return d * glm::vec2(r.width, r.height) * 0.5f;
          };
          const glm::vec2 p = rim(t0), q = rim(t1);
          a += std::abs(p.x * q.y - q.x * p.y) * 0.5f;
        }
        return a;
      }();
      EXPECT_NEAR(Area(o), expected, r.width * r.height * 0.002f);
      // The first rim vertex is the top middle, and a quarter-or-less fill stays on its side.
      EXPECT_EQ(o.vertices()[1].position, glm::vec2(140, 260));
      if (amount <= 0.25f) {
        for (const auto& v : o.vertices()) EXPECT_GE((v.position.x - 140.0f) * (clockwise ? 1.0f : -1.0f), 0.0f);
      }
    }
  }
  OverlayBatcher full;
  full.DrawFilled(r, glm::vec4(1), nullptr, {0, 0, 1, 1}, FillMethod::Radial360, 1.0f);
  EXPECT_FLOAT_EQ(Area(full), r.width * r.height);
  OverlayBatcher none;
  none.DrawFilled(r, glm::vec4(1), nullptr, {0, 0, 1, 1}, FillMethod::Radial360, 0.0f);
  EXPECT_TRUE(none.empty());
}

TEST(OverlayBatcherTest, NineSliceKeepsBordersAndShrinksThemWhenTooSmall) {
  auto tex = std::make_shared<Texture>(32, 32, std::vector<uint8_t>(32 * 32 * 4, 255));
  struct Case {
    ScreenRect rect;
    float scale;
    float left, right;  // expected screen widths of the side columns
  };
  // Borders that do not fit shrink by one common factor: 6 / (8 + 4) = 0.5 gives 4 and 2.
  const Case cases[] = {
      {{0, 0, 200, 100}, 1.0f, 8.0f, 4.0f},
      {{0, 0, 200, 100}, 2.0f, 16.0f, 8.0f},
      {{0, 0, 6, 100}, 1.0f, 4.0f, 2.0f},  // 8 + 4 does not fit in 6
  };
  for (const Case& c : cases) {
    OverlayBatcher o;
    o.DrawNineSlice(c.rect, glm::vec4(1), tex, {8, 8, 4, 4}, c.scale);
    ASSERT_EQ(o.vertices().size(), 16u);
    EXPECT_EQ(o.indices().size(), 54u);
    const auto& v = o.vertices();
    EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, c.left);
    EXPECT_FLOAT_EQ(v[3].position.x - v[2].position.x, c.right);
    // Texture borders stay in texture pixels whatever the screen size.
    EXPECT_FLOAT_EQ(v[1].uv.x, 8.0f / 32.0f);
    EXPECT_FLOAT_EQ(v[2].uv.x, 1.0f - 4.0f / 32.0f);
  }
  OverlayBatcher hollow;
  hollow.DrawNineSlice({0, 0, 100, 100}, glm::vec4(1), tex, {8, 8, 8, 8}, 1.0f, false);
  // The last argument leaves out the middle cell, 100 - 8 - 8 = 84 on each side.
  EXPECT_FLOAT_EQ(Area(hollow), 100.0f * 100.0f - 84.0f * 84.0f);
}

}  // namespace
}  // namespace zv
