#pragma once
// Finds the game's fonts through fontconfig (Debian's Noto families), keeps the per-language
// title/body choice with its fallback chain, and owns the loaded FreeType/HarfBuzz faces.
// FreeType and HarfBuzz stay out of this header so users of the library need neither.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/text/text_run.h"

struct FT_FaceRec_;
struct FT_SizeRec_;
struct hb_font_t;

namespace zv {

struct FontRequest {
  std::string family;
  bool bold = false;
};

// A face inside a font file (.ttc collections hold several, hence the index).
struct FontFile {
  std::string path;
  int index = 0;
  std::string family;  // the family fontconfig reported for the match
  bool operator<(const FontFile& o) const { return std::tie(path, index) < std::tie(o.path, o.index); }
  bool operator==(const FontFile& o) const { return path == o.path && index == o.index; }
};

// Primary face for a language and role, then the faces tried for characters it lacks.
struct FontChain {
  FontFile primary;
  std::vector<FontFile> fallbacks;
};

// What layout and the atlas need to know about a sized face; metrics in pixels, y up.
struct FaceInfo {
  FontFile file;
  int pixelSize = 0;
  bool colourBitmaps = false;  // bitmap-only colour font (emoji): strikes are scaled to size
  float strikeScale = 1.0f;    // pixelSize / strike size for such fonts, 1 otherwise
  float ascender = 0, descender = 0, lineGap = 0;
  FT_FaceRec_* ft = nullptr;    // shared by every size of the file: activate `size` before use
  FT_SizeRec_* size = nullptr;
  hb_font_t* hb = nullptr;
};

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The eleven language codes the game ships ("en", "ru", ..., "vi").
  static const std::vector<std::string>& Languages();

  // Looks a family up through fontconfig. Fontconfig always answers with *something*, so
  // a match whose family differs from the request counts as not found.
  std::optional<FontFile> Find(const FontRequest& request, std::string* error);

  // The title or body chain for a language code; nullptr with a message when the language
  // is unknown or none of its candidate families is installed.
  const FontChain* Chain(std::string_view language, FontRole role, std::string* error);

  // Loads (or returns the cached) face of a file at a pixel size.
  FaceId Face(const FontFile& file, int pixelSize, std::string* error);
  const FaceInfo& Info(FaceId id) const { return *faces_[static_cast<size_t>(id)]; }
  int faceCount() const { return static_cast<int>(faces_.size()); }

  // True when the face maps the code point to a real glyph.
  bool HasGlyph(FaceId id, char32_t codepoint) const { return NominalGlyph(id, codepoint) != 0; }
  // The face's own glyph for the code point; 0 when it has none.
  uint32_t NominalGlyph(FaceId id, char32_t codepoint) const;

 private:
  struct Shared;  // FreeType library, fontconfig config, HarfBuzz faces per file
  std::unique_ptr<Shared> shared_;
  std::vector<std::unique_ptr<FaceInfo>> faces_;
  std::map<std::tuple<std::string, int, int>, FaceId> faceIndex_;
  std::map<std::pair<std::string, FontRole>, FontChain> chains_;
};

}  // namespace zv
