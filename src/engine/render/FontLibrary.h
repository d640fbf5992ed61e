#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GlyphAtlas.h"

namespace engine {

// A glyph of one font of the chain; `font == MISSING` when no font has the character.
struct GlyphId {
  static constexpr std::uint16_t MISSING = 0xFFFF;
  std::uint16_t font = MISSING;
  std::uint32_t index = 0;
  bool missing() const { return font == MISSING; }
  friend bool operator==(const GlyphId&, const GlyphId&) = default;
};

// Outline metrics of a glyph for a 1 px em (multiply by the font size). Y up from the baseline.
struct GlyphMetrics {
  float advance = 0;
  float bearingX = 0, bearingY = 0;  // left and top of the ink box
  float width = 0, height = 0;       // of the ink box
};

// Line metrics of the first font of the chain, for a 1 px em.
struct LineMetrics {
  float ascender = 0.76f, descender = -0.24f, lineHeight = 1.16f;
};

// A glyph rasterised into the atlas at one of a few pixel sizes (the bucket at or above the size
// asked for; quads scale it to the exact size).
struct AtlasGlyph {
  Vector2 uvMin{0}, uvMax{0};
  float left = 0, top = 0;        // bitmap offset from the pen, in bucket pixels (y up)
  float width = 0, height = 0;    // bitmap size in bucket pixels
  float bucket = 0;               // pixel size it was rasterised at
};

// The fonts text is drawn with, through FreeType: a fallback chain searched in order for each
// character (DejaVu Sans for Latin, Greek and Cyrillic, then WenQuanYi Micro Hei for Chinese and
// Japanese). Missing fonts are logged once and skipped; with no font at all every character is a
// missing glyph, which layout sizes and the renderer draws as a box. Main thread only.
class FontLibrary {
 public:
  static FontLibrary& Instance();

  FontLibrary();
  explicit FontLibrary(const std::vector<std::string>& fontChain, int atlasSize = 1024);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  static std::vector<std::string> DefaultChain();

  size_t fontCount() const { return _faces.size(); }
  GlyphId Find(char32_t codepoint);
  const GlyphMetrics& Metrics(GlyphId glyph);
  const LineMetrics& lineMetrics() const { return _line; }
  // Metrics used for a character no font has: a box about the size of a capital letter.
  static const GlyphMetrics& MissingMetrics();

  // Rasterises on first use; nullptr when the atlas is full for now (see BeginFrame) or the glyph
  // has no font.
  const AtlasGlyph* Raster(GlyphId glyph, float pixelSize);
  GlyphAtlas& atlas() { return _atlas; }
  // Starts the atlas over when it is nearly full, so glyphs that did not fit get room.
  void BeginFrame();
  static float BucketFor(float pixelSize);

 private:
  struct Face;
  struct GlyphKey {
    std::uint64_t packed;
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
  };
  struct KeyHash {
    size_t operator()(const GlyphKey& k) const { return std::hash<std::uint64_t>{}(k.packed); }
  };
  static std::uint64_t Pack(GlyphId g, int bucket) {
    return (std::uint64_t(g.font) << 48) | (std::uint64_t(bucket) << 32) | g.index;
  }

  void Load(const std::vector<std::string>& chain);

  void* _ft = nullptr;  // FT_Library
  std::vector<std::unique_ptr<Face>> _faces;
  LineMetrics _line;
  std::unordered_map<char32_t, GlyphId> _lookup;
  std::unordered_map<GlyphKey, GlyphMetrics, KeyHash> _metrics;
  std::unordered_map<GlyphKey, AtlasGlyph, KeyHash> _rasters;
  GlyphAtlas _atlas;
  bool _atlasOverflow = false;
};

}  // namespace engine
