/*
 * Finds, measures and rasterises glyphs through FreeType, caching each step. Find maps a character
 * to a font and glyph index, Metrics gives its size-independent outline measures, and Raster draws
 * it into the shared atlas at a bucket size. BeginFrame is where the atlas and its raster cache
 * are emptied, always together, because cached UVs point into the atlas. Pointers from Raster
 * therefore must not be kept across BeginFrame.
 */
#include "engine/render/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

// Owns the FT_Face and remembers the pixel size last set on it, so Raster can skip setting it
// again.
struct FontLibrary::Face {
  FT_Face face = nullptr;
  std::string path;
  int currentPixelSize = 0;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

namespace {
constexpr int BUCKETS[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};
}

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

std::vector<std::string> FontLibrary::DefaultChain() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
}

FontLibrary::FontLibrary() : FontLibrary(DefaultChain()) {}

FontLibrary::FontLibrary(const std::vector<std::string>& chain, int atlasSize) : _atlas(atlasSize) { Load(chain); }

FontLibrary::~FontLibrary() {
  // Faces go first: FT_Done_FreeType also destroys the library's remaining faces, and ~Face would
  // then release them a second time.
  _faces.clear();
  if (_ft) FT_Done_FreeType(static_cast<FT_Library>(_ft));
}

void FontLibrary::Load(const std::vector<std::string>& chain) {
  FT_Library ft = nullptr;
  if (FT_Init_FreeType(&ft) != 0) {
    Log::Error("FontLibrary: FreeType could not start; text draws as boxes");
    return;
  }
  _ft = ft;
  for (const std::string& path : chain) {
    FT_Face face = nullptr;
    if (FT_New_Face(ft, path.c_str(), 0, &face) != 0 || !face) {
      Log::Warning("FontLibrary: font not found: " + path);
      continue;
    }
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
      Log::Warning("FontLibrary: not a scalable font: " + path);
      FT_Done_Face(face);
      continue;
    }
    // Find passes Unicode code points, so the face has to look characters up through its Unicode
    // map.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    auto f = std::make_unique<Face>();
    f->face = face;
    f->path = path;
    // Line metrics come from the first font that loads, which is not the first of the chain if
    // that one was skipped.
    if (_faces.empty()) {
      const float em = float(face->units_per_EM);
      _line.ascender = float(face->ascender) / em;
      _line.descender = float(face->descender) / em;
      // Lines are at least as tall as ascender to descender, so neighbours do not overlap when the
      // font states a smaller height.
      _line.lineHeight = std::max(float(face->height) / em, _line.ascender - _line.descender);
    }
    _faces.push_back(std::move(f));
  }
  if (_faces.empty()) Log::Error("FontLibrary: no fonts could be loaded; text draws as boxes");
}

const GlyphMetrics& FontLibrary::MissingMetrics() {
  static const GlyphMetrics box{0.6f, 0.08f, 0.72f, 0.44f, 0.72f};
  return box;
}

GlyphId FontLibrary::Find(char32_t cp) {
  auto it = _lookup.find(cp);
  if (it != _lookup.end()) return it->second;
  GlyphId id;
  for (size_t i = 0; i < _faces.size(); ++i) {
    FT_UInt index = FT_Get_Char_Index(_faces[i]->face, FT_ULong(cp));
    if (index != 0) {
      id = GlyphId{std::uint16_t(i), std::uint32_t(index)};
      break;
    }
  }
  // A miss is stored too, so an unsupported character searches the chain only once.
  _lookup.emplace(cp, id);
  return id;
}

const GlyphMetrics& FontLibrary::Metrics(GlyphId g) {
  if (g.missing() || g.font >= _faces.size()) return MissingMetrics();
  // Bucket 0 because these metrics do not depend on pixel size.
  GlyphKey key{Pack(g, 0)};
  auto it = _metrics.find(key);
  if (it != _metrics.end()) return it->second;
  GlyphMetrics m = MissingMetrics();
  FT_Face face = _faces[g.font]->face;
  // Unscaled loading reports font units, hence the division by em: an advance of 1024 in a
  // 2048-unit em becomes 0.5. If loading fails, the box metrics are cached instead.
  if (FT_Load_Glyph(face, g.index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
    const float em = float(face->units_per_EM);
    const FT_Glyph_Metrics& gm = face->glyph->metrics;
    m.advance = float(gm.horiAdvance) / em;
    m.bearingX = float(gm.horiBearingX) / em;
    m.bearingY = float(gm.horiBearingY) / em;
    m.width = float(gm.width) / em;
    m.height = float(gm.height) / em;
  }
  return _metrics.emplace(key, m).first->second;
}

// Rounds up to the next bucket: 17 gives 20. Sizes above 128 stay at 128, so their quads are
// enlarged.
float FontLibrary::BucketFor(float pixelSize) {
  for (int b : BUCKETS)
    if (float(b) >= pixelSize) return float(b);
  return float(BUCKETS[std::size(BUCKETS) - 1]);
}

void FontLibrary::BeginFrame() {
  // With the default 1024 atlas, 0.9 is passed once more than 921 rows are handed out. Character
  // lookups and metrics do not depend on the atlas and stay cached.
  if (_atlasOverflow || _atlas.fill() > 0.9f) {
    _atlas.Clear();
    _rasters.clear();
    _atlasOverflow = false;
  }
}

const AtlasGlyph* FontLibrary::Raster(GlyphId g, float pixelSize) {
  // Written as a negated comparison so that NaN is refused as well.
  if (g.missing() || g.font >= _faces.size() || !(pixelSize > 0)) return nullptr;
  const int bucket = int(BucketFor(pixelSize));
  GlyphKey key{Pack(g, bucket)};
  auto it = _rasters.find(key);
  if (it != _rasters.end()) return &it->second;
  // After one glyph fails to fit, new ones are refused until BeginFrame clears the atlas; glyphs
  // already cached are still returned above.
  if (_atlasOverflow) return nullptr;

  Face& f = *_faces[g.font];
  if (f.currentPixelSize != bucket) {
    FT_Set_Pixel_Sizes(f.face, 0, FT_UInt(bucket));
    f.currentPixelSize = bucket;
  }
  AtlasGlyph out;
  out.bucket = float(bucket);
  if (FT_Load_Glyph(f.face, g.index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
    const FT_GlyphSlot slot = f.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    const int w = int(bm.width), h = int(bm.rows);
    // Glyphs without ink, such as a space, skip the atlas but are still cached with zero size, so
    // they are not loaded again.
    if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      auto where = _atlas.Allocate(w, h);
      if (!where) {
        _atlasOverflow = true;
        return nullptr;
      }
      // A negative pitch means the rows are stored bottom-up.
      const int pitch = bm.pitch;
      // With pitch -8 and 3 rows, the top row starts at byte 16 and Blit steps back 8 bytes per
      // row.
      const std::uint8_t* top = pitch >= 0 ? bm.buffer : bm.buffer + ptrdiff_t(-pitch) * (h - 1);
      _atlas.Blit(*where, top, pitch);
      out.uvMin = _atlas.UvOf(float(where->x), float(where->y));
      out.uvMax = _atlas.UvOf(float(where->x + w), float(where->y + h));
      out.left = float(slot->bitmap_left);
      out.top = float(slot->bitmap_top);
      out.width = float(w);
      out.height = float(h);
    }
  }
  return &_rasters.emplace(key, out).first->second;
}

}  // namespace engine
