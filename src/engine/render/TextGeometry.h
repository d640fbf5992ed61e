#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/TextLayout.h"

namespace engine {

// One textured rectangle of a text block, in text pixels relative to the pivot, y up. Its
// texture coordinates index the font library's glyph atlas (top row at v = 0).
struct TextQuad {
  Vector2 min{0}, max{0};
  Vector2 uvMin{0}, uvMax{0};  // uvMin at the top-left corner (min.x, max.y)
  Color color;
};

// Turns laid-out text into atlas quads: glyphs rasterised on demand, a hollow box for characters
// no font has. Needs FreeType, not GL.
class TextGeometry {
 public:
  // Appends the quads of `layout`; glyphs that do not fit into the atlas this frame are left out
  // (the atlas starts over next frame). `tint` multiplies every colour (shadows, fades).
  static void Append(const TextLayout& layout, FontLibrary& fonts, std::vector<TextQuad>& out,
                     Vector2 offset = Vector2{0}, const Color* tint = nullptr);
};

}  // namespace engine
