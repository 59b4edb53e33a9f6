/*
 * Turns a language and role into font files through fontconfig, and a file plus pixel size into
 * FreeType and HarfBuzz objects ready for shaping and drawing. Chain runs Find over the candidates
 * and fallbacks; a file from its chain goes to Face, and the id that returns is an index into
 * faces_. Parsed files are shared by every pixel size through Shared, while each id has its own
 * FT_Size and hb_font_t. Chains and faces stay cached until the library is destroyed; failures are
 * not cached, so a later call tries again.
 */
#include "platform/text/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace zv {
namespace {

struct LanguageFonts {
  const char* code;
  std::vector<FontRequest> title;  // candidates, first installed one wins
  std::vector<FontRequest> body;
  const char* cjkVariant;          // which CJK face serves as fallback for ideographs
};

std::vector<FontRequest> LatinTitle() { return {{"Noto Sans Display", true}, {"Noto Sans", true}}; }
std::vector<FontRequest> LatinBody() { return {{"Noto Sans", false}, {"Noto Sans Display", false}}; }

const std::vector<LanguageFonts>& Table() {
  static const std::vector<LanguageFonts> table = {
      {"en", LatinTitle(), LatinBody(), "SC"},
      {"ru", LatinTitle(), LatinBody(), "SC"},
      {"fr", LatinTitle(), LatinBody(), "SC"},
      {"de", LatinTitle(), LatinBody(), "SC"},
      {"es", LatinTitle(), LatinBody(), "SC"},
      {"pt", LatinTitle(), LatinBody(), "SC"},
      {"vi", LatinTitle(), LatinBody(), "SC"},
      {"ar",
       {{"Noto Kufi Arabic", true}, {"Noto Naskh Arabic", true}, {"Noto Sans Arabic", true}},
       {{"Noto Sans Arabic", false}, {"Noto Naskh Arabic", false}},
       "SC"},
      {"ja", {{"Noto Sans CJK JP", true}}, {{"Noto Sans CJK JP", false}}, "JP"},
      {"ko", {{"Noto Sans CJK KR", true}}, {{"Noto Sans CJK KR", false}}, "KR"},
      {"zh", {{"Noto Sans CJK SC", true}}, {{"Noto Sans CJK SC", false}}, "SC"},
  };
  return table;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which a plain char can hold for UTF-8
           // bytes, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

}  // namespace

struct FontLibrary::Shared {
  FcConfig* fc = nullptr;
  FT_Library ft = nullptr;
  // One FreeType face a file, with a size object for each pixel size: a face of its own per
  // size would map and parse the file again (megabytes for the CJK collections).
  std::map<FontFile, FT_Face> ftFaces;
  std::map<FontFile, hb_face_t*> hbFaces;

  // Faces go before the FreeType library that made them. FT_Done_Face also frees every FT_Size of
  // the face, so FaceInfo::size needs no release of its own.
  ~Shared() {
    for (auto& [file, face] : ftFaces) FT_Done_Face(face);
    for (auto& [file, face] : hbFaces) hb_face_destroy(face);
    if (ft) FT_Done_FreeType(ft);
    if (fc) FcConfigDestroy(fc);
  }
};

FontLibrary::FontLibrary() : shared_(std::make_unique<Shared>()) {
  shared_->fc = FcInitLoadConfigAndFonts();
  // A failed start leaves a null handle here or in fc; Face and Find check for it and report the
  // error then.
  if (FT_Init_FreeType(&shared_->ft) != 0) shared_->ft = nullptr;
}

// Drops the sized fonts while shared_ still holds the HarfBuzz faces they were made from; members
// are destroyed only after this body.
FontLibrary::~FontLibrary() {
  for (auto& f : faces_)
    if (f->hb) hb_font_destroy(f->hb);
}

const std::vector<std::string>& FontLibrary::Languages() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> out;
    for (const auto& l : Table()) out.emplace_back(l.code);
    return out;
  }();
  return codes;
}

std::optional<FontFile> FontLibrary::Find(const FontRequest& request, std::string* error) {
  if (!shared_->fc) {
    SetError(error, "fontconfig could not be initialised");
    return std::nullopt;
  }
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  // FcFontMatch expects a pattern that has had both the configuration's rules and the defaults
  // applied.
  FcConfigSubstitute(shared_->fc, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(shared_->fc, pattern, &result);
  FcPatternDestroy(pattern);

  std::optional<FontFile> found;
  if (match) {
    bool familyMatches = false;
    FcChar8* value = nullptr;
    // A font can carry several family names, such as localised ones, so one equal name is enough.
    // Weight is not compared: a family without a bold face can still answer a bold request.
    for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &value) == FcResultMatch; ++n) {
      if (SameName(reinterpret_cast<const char*>(value), request.family)) familyMatches = true;
    }
    FcChar8* path = nullptr;
    int index = 0;
    if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      found = FontFile{reinterpret_cast<const char*>(path), index, request.family};
    }
    FcPatternDestroy(match);
  }
  if (!found) {
    SetError(error, "font family not installed: \"" + request.family + "\"" + (request.bold ? " bold" : ""));
  }
  return found;
}

const FontChain* FontLibrary::Chain(std::string_view language, FontRole role, std::string* error) {
  auto key = std::make_pair(std::string(language), role);
  if (auto it = chains_.find(key); it != chains_.end()) return &it->second;

  auto lang = std::find_if(Table().begin(), Table().end(),
                           [&](const LanguageFonts& l) { return language == l.code; });
  if (lang == Table().end()) {
    SetError(error, "no fonts for language \"" + std::string(language) + "\"");
    return nullptr;
  }
  const bool bold = role == FontRole::Title;
  FontChain chain;
  std::string tried;
  bool havePrimary = false;
  for (const FontRequest& candidate : bold ? lang->title : lang->body) {
    std::string why;
    if (auto file = Find(candidate, &why)) {
      chain.primary = *file;
      havePrimary = true;
      break;
    }
    tried += (tried.empty() ? "" : "; ") + why;
  }
  if (!havePrimary) {
    SetError(error, std::string(bold ? "title" : "body") + " font for \"" + lang->code + "\" missing: " + tried);
    return nullptr;
  }
  // Latin and digits turn up inside Arabic and CJK text, ideographs inside anything, and
  // emoji last; families that are not installed are simply left out of the chain.
  const std::vector<FontRequest> fallbacks = {
      {"Noto Sans", bold},
      {"Noto Sans Arabic", bold},
      {std::string("Noto Sans CJK ") + lang->cjkVariant, bold},
      {"Noto Color Emoji", false},
  };
  for (const FontRequest& request : fallbacks) {
    auto file = Find(request, nullptr);
    // Equal means same path and index. An English body set in Noto Sans skips the Noto Sans
    // fallback, while a title in Noto Sans Display keeps it.
    if (!file || *file == chain.primary) continue;
    if (std::find(chain.fallbacks.begin(), chain.fallbacks.end(), *file) != chain.fallbacks.end()) continue;
    chain.fallbacks.push_back(*file);
  }
  // Map nodes do not move, so pointers handed out earlier stay valid as more chains are added.
  return &chains_.emplace(std::move(key), std::move(chain)).first->second;
}

FaceId FontLibrary::Face(const FontFile& file, int pixelSize, std::string* error) {
  auto key = std::make_tuple(file.path, file.index, pixelSize);
  if (auto it = faceIndex_.find(key); it != faceIndex_.end()) return it->second;
  if (pixelSize <= 0) {
    SetError(error, "font pixel size must be positive");
    return kNoFace;
  }
  if (!shared_->ft) {
    SetError(error, "FreeType could not be initialised");
    return kNoFace;
  }

  auto info = std::make_unique<FaceInfo>();
  info->file = file;
  info->pixelSize = pixelSize;
  // operator[] puts a null entry in the map for a new file and FT_New_Face fills it in place; the
  // erase on failure keeps a null from reaching ~Shared.
  FT_Face& shared = shared_->ftFaces[file];
  if (!shared && FT_New_Face(shared_->ft, file.path.c_str(), file.index, &shared) != 0) {
    shared_->ftFaces.erase(file);
    SetError(error, "cannot open font file " + file.path + " #" + std::to_string(file.index));
    return kNoFace;
  }
  FT_Face ft = info->ft = shared;
  if (FT_New_Size(ft, &info->size) != 0) {
    SetError(error, "cannot size font " + file.path);
    return kNoFace;
  }
  // The sizing calls below act on the face's active size, so the new one must be made active first
  // or they would change a size owned by another FaceInfo.
  FT_Activate_Size(info->size);
  if (FT_IS_SCALABLE(ft)) {
    FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize));
  } else if (ft->num_fixed_sizes > 0) {
    // Bitmap-only (colour emoji): take the smallest strike not below the wanted size and
    // let the atlas scale its bitmaps down.
    const FT_Pos want = static_cast<FT_Pos>(pixelSize) << 6;
    // Sizes are 26.6 fixed point. For 48 px, want is 3072; of strikes at 64 px (4096) and 128 px
    // (8192) the first is picked and strikeScale is 48 / 64 = 0.75. For 200 px neither is big
    // enough, so the largest serves and strikeScale is 1.5625.
    int best = -1, largest = 0;
    for (int i = 0; i < ft->num_fixed_sizes; ++i) {
      const FT_Pos ppem = ft->available_sizes[i].y_ppem;
      if (ppem >= want && (best < 0 || ppem < ft->available_sizes[best].y_ppem)) best = i;
      if (ppem > ft->available_sizes[largest].y_ppem) largest = i;
    }
    if (best < 0) best = largest;
    FT_Select_Size(ft, best);
    info->colourBitmaps = FT_HAS_COLOR(ft);
    info->strikeScale = static_cast<float>(pixelSize) / (static_cast<float>(ft->available_sizes[best].y_ppem) / 64.0f);
  } else {
    FT_Done_Size(info->size);
    SetError(error, "font has neither outlines nor bitmaps: " + file.path);
    return kNoFace;
  }

  hb_face_t*& hbFace = shared_->hbFaces[file];
  if (!hbFace) {
    // HarfBuzz reads the file itself instead of going through the FT_Face. If that fails only the
    // new size is released; the FreeType face stays in ftFaces for later calls.
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.path.c_str());
    if (!blob) {
      FT_Done_Size(info->size);
      shared_->hbFaces.erase(file);
      SetError(error, "cannot read font file " + file.path);
      return kNoFace;
    }
    hbFace = hb_face_create(blob, static_cast<unsigned>(file.index));
    hb_blob_destroy(blob);
  }
  // HarfBuzz's own OpenType functions at a 26.6 pixel scale: positions come out in 1/64 px,
  // for bitmap fonts too (their hmtx is in font units like any other).
  info->hb = hb_font_create(hbFace);
  // At 20 px an em is 1280 units, so dividing by 64 below gives pixels: an ascender of 1408
  // becomes 22.
  hb_font_set_scale(info->hb, pixelSize * 64, pixelSize * 64);
  hb_font_extents_t extents{};
  hb_font_get_h_extents(info->hb, &extents);
  info->ascender = static_cast<float>(extents.ascender) / 64.0f;
  info->descender = static_cast<float>(extents.descender) / 64.0f;
  info->lineGap = static_cast<float>(extents.line_gap) / 64.0f;

  // Added only once everything has loaded, so a failure never uses up an id. Entries sit behind
  // unique_ptr, which keeps references from Info valid as the vector grows.
  const FaceId id = static_cast<FaceId>(faces_.size());
  faces_.push_back(std::move(info));
  faceIndex_.emplace(std::move(key), id);
  return id;
}

uint32_t FontLibrary::NominalGlyph(FaceId id, char32_t codepoint) const {
  if (id < 0 || id >= faceCount()) return 0;
  hb_codepoint_t glyph = 0;
  // Glyph 0 is the missing-glyph box in OpenType fonts, so 0 can stand for unknown ids and
  // unmapped characters alike.
  return hb_font_get_nominal_glyph(faces_[static_cast<size_t>(id)]->hb, codepoint, &glyph) ? glyph : 0;
}

}  // namespace zv
