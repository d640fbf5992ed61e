#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// One-channel coverage bitmap that glyphs are packed into, shelf by shelf. A small solid block
// at the origin lets rectangles (boxes for missing glyphs, backgrounds) share the glyph texture,
// so a label is one draw call. CPU-side only: the renderer uploads the rows that changed.
class GlyphAtlas {
 public:
  struct Slot {
    int x = 0, y = 0, w = 0, h = 0;
  };

  explicit GlyphAtlas(int size = 1024);

  // A free w x h area (plus a one-pixel gutter), or none when the atlas is full.
  std::optional<Slot> Allocate(int w, int h);
  // Copies a w x h coverage bitmap (rows `pitch` bytes apart, top row first) into `slot`.
  void Blit(const Slot& slot, const std::uint8_t* src, int pitch);
  // Forgets every glyph (the solid block stays); bumps the generation.
  void Clear();

  int size() const { return _size; }
  const std::vector<std::uint8_t>& pixels() const { return _pixels; }
  std::uint32_t generation() const { return _generation; }
  // Fraction of rows handed out, for deciding when to start over.
  float fill() const { return float(_shelfY + _shelfH) / float(_size); }
  // Row range changed since the last call ([y0, y1) ; false when nothing changed).
  bool TakeDirtyRows(int& y0, int& y1);
  Vector2 UvOf(float x, float y) const { return {x / _size, y / _size}; }
  // Texture coordinate in the middle of the solid block.
  Vector2 solidUv() const { return UvOf(SOLID / 2.f, SOLID / 2.f); }

 private:
  static constexpr int SOLID = 4;
  void MarkDirty(int y0, int y1);

  int _size;
  std::vector<std::uint8_t> _pixels;
  int _shelfX = 0, _shelfY = 0, _shelfH = 0;
  int _dirtyY0 = 0, _dirtyY1 = 0;
  std::uint32_t _generation = 1;
};

}  // namespace engine
