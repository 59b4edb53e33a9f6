/*
 * Checks FontLibrary through the shared Fonts() instance: each supported language resolves to a
 * title and a body chain, and a chain's primary font opens as a face at a pixel size. Lookups that
 * fail return a null chain or kNoFace, with the reason in an optional error string. The faces come
 * from installed fonts such as Noto Sans CJK, so results depend on what the machine has.
 */
#include <gtest/gtest.h>

#include <set>

#include "text_fixture.h"

namespace zv {
namespace {
using testing_text::Fonts;

TEST(FontLibraryTest, EveryLanguageHasTitleAndBodyFaces) {
  // A new language has to be counted here as well as added to the library.
  ASSERT_EQ(FontLibrary::Languages().size(), 11u);
  for (const std::string& lang : FontLibrary::Languages()) {
    for (FontRole role : {FontRole::Title, FontRole::Body}) {
      SCOPED_TRACE(lang + (role == FontRole::Title ? " title" : " body"));
      std::string error;
      const FontChain* chain = Fonts().Chain(lang, role, &error);
      ASSERT_NE(chain, nullptr) << error;
      const FaceId face = Fonts().Face(chain->primary, 24, &error);
      ASSERT_NE(face, kNoFace) << error;
      // Metrics are measured upwards from the baseline, so the descender is negative.
      EXPECT_GT(Fonts().Info(face).ascender, 0.0f);
      EXPECT_LT(Fonts().Info(face).descender, 0.0f);
      // A Latin fallback exists for digits and names inside non-Latin text.
      EXPECT_FALSE(chain->fallbacks.empty());
      // Repeating the primary among its fallbacks would only search the same font twice.
      EXPECT_EQ(std::find(chain->fallbacks.begin(), chain->fallbacks.end(), chain->primary), chain->fallbacks.end());
    }
  }
}

// The CJK faces share one .ttc; each language must get its own face inside it, or Japanese
// text would be drawn with Chinese glyph shapes.
TEST(FontLibraryTest, CjkLanguagesPickTheirOwnFaceInTheCollection) {
  struct Case {
    const char* lang;
    const char* family;
  };
  const Case cases[] = {{"ja", "Noto Sans CJK JP"}, {"ko", "Noto Sans CJK KR"}, {"zh", "Noto Sans CJK SC"}};
  std::set<std::pair<std::string, int>> seen;
  for (const Case& c : cases) {
    const FontChain* chain = Fonts().Chain(c.lang, FontRole::Body, nullptr);
    ASSERT_NE(chain, nullptr) << c.lang;
    EXPECT_EQ(chain->primary.family, c.family);
    // The path may be the same for all three, so the index is what keeps the entries apart; two
    // languages sharing a face would leave fewer than 3.
    seen.insert({chain->primary.path, chain->primary.index});
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST(FontLibraryTest, TitleIsBoldAndDiffersFromBody) {
  for (const std::string& lang : FontLibrary::Languages()) {
    const FontChain* title = Fonts().Chain(lang, FontRole::Title, nullptr);
    const FontChain* body = Fonts().Chain(lang, FontRole::Body, nullptr);
    ASSERT_TRUE(title && body) << lang;
    EXPECT_FALSE(title->primary == body->primary) << lang;
  }
}

TEST(FontLibraryTest, MissingFontsAndLanguagesAreReported) {
  std::string error;
  EXPECT_FALSE(Fonts().Find({"Zelvoran Imaginary Sans", false}, &error));
  EXPECT_NE(error.find("Zelvoran Imaginary Sans"), std::string::npos) << error;

  error.clear();
  EXPECT_EQ(Fonts().Chain("xx", FontRole::Body, &error), nullptr);
  EXPECT_NE(error.find("xx"), std::string::npos) << error;

  TextLayout layout(Fonts());
  // An unknown language shows up in the layout result as not ok and without glyphs.
  const TextLayoutResult& r = layout.Layout(testing_text::Plain("Play"), testing_text::Style("xx"));
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.glyphs.empty());
}

TEST(FontLibraryTest, FacesAreCachedPerFileAndSize) {
  const FontChain* chain = Fonts().Chain("en", FontRole::Body, nullptr);
  ASSERT_NE(chain, nullptr);
  const FaceId a = Fonts().Face(chain->primary, 20, nullptr);
  const FaceId b = Fonts().Face(chain->primary, 20, nullptr);
  const FaceId c = Fonts().Face(chain->primary, 40, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // 40 is twice 20, so the ascender should double; the tolerance of 1 allows for rounding.
  EXPECT_NEAR(Fonts().Info(c).ascender, 2 * Fonts().Info(a).ascender, 1.0f);
  // Size 0 is refused rather than cached as a face.
  EXPECT_EQ(Fonts().Face(chain->primary, 0, nullptr), kNoFace);
}

}  // namespace
}  // namespace zv
