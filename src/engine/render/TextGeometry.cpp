/*
 * Converts the glyphs of a finished TextLayout into textured rectangles for a renderer. Each glyph
 * takes one of three paths: a missing one becomes four thin bars, one without a bitmap is skipped,
 * and the others become a single quad placed from the atlas entry's offsets.
 */
#include "engine/render/TextGeometry.h"

namespace engine {

namespace {

Color Multiply(const Color& a, const Color* tint) {
  if (!tint) return a;
  return {a.r * tint->r, a.g * tint->g, a.b * tint->b, a.a * tint->a};
}

// The outline of the missing-glyph box, drawn with the atlas's solid block.
void AppendBox(const LaidGlyph& g, Vector2 offset, Vector2 solid, const Color& color, std::vector<TextQuad>& out) {
  const GlyphMetrics& m = FontLibrary::MissingMetrics();
  // Metrics are in em units and bearingY reaches up to the glyph's top, so subtracting the height
  // gives the bottom edge.
  const Vector2 lo = g.pen + offset + Vector2{m.bearingX, m.bearingY - m.height} * g.size;
  const Vector2 hi = lo + Vector2{m.width, m.height} * g.size;
  // At size 50 the bars are 3 pixels thick; at size 10 the minimum of 1 applies.
  const float t = std::max(1.f, g.size * 0.06f);
  const Vector2 edges[4][2] = {
      {lo, {hi.x, lo.y + t}}, {{lo.x, hi.y - t}, hi}, {lo, {lo.x + t, hi.y}}, {{hi.x - t, lo.y}, hi}};
  for (const auto& e : edges) out.push_back(TextQuad{e[0], e[1], solid, solid, color});
}

}  // namespace

void TextGeometry::Append(const TextLayout& layout, FontLibrary& fonts, std::vector<TextQuad>& out, Vector2 offset,
                          const Color* tint) {
  const Vector2 solid = fonts.atlas().solidUv();
  for (const LaidGlyph& g : layout.glyphs()) {
    const Color color = Multiply(g.color, tint);
    if (g.missing()) {
      AppendBox(g, offset, solid, color, out);
      continue;
    }
    const AtlasGlyph* a = fonts.Raster(g.glyph, g.size);
    if (!a || a->width <= 0 || a->height <= 0) continue;  // a space, or no room this frame
    // The bitmap was rasterised at its bucket's size: with bucket 32 and size 40 the scale is
    // 1.25, so a 20-pixel bitmap covers 25.
    const float scale = g.size / a->bucket;
    const Vector2 topLeft = g.pen + offset + Vector2{a->left, a->top} * scale;
    const Vector2 size = Vector2{a->width, a->height} * scale;
    out.push_back(TextQuad{{topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}, a->uvMin, a->uvMax, color});
  }
}

}  // namespace engine
