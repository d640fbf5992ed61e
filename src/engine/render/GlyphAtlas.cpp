/*
 * Packs bitmaps left to right on shelves, opening a new shelf below when a row is full. Space
 * comes back only through Clear. Clear and Blit widen one dirty row range, which TakeDirtyRows
 * hands over and resets.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

GlyphAtlas::GlyphAtlas(int size) : _size(std::max(size, 64)), _pixels(size_t(_size) * _size, 0) { Clear(); }

void GlyphAtlas::Clear() {
  std::fill(_pixels.begin(), _pixels.end(), 0);
  for (int y = 0; y < SOLID; ++y)
    for (int x = 0; x < SOLID; ++x) _pixels[size_t(y) * _size + x] = 255;
  // Packing resumes beside the solid block, whose height counts for the first shelf: if nothing
  // taller joins it, the next shelf starts at row 5.
  _shelfX = SOLID + 1;
  _shelfY = 0;
  _shelfH = SOLID;
  ++_generation;
  MarkDirty(0, _size);
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Allocate(int w, int h) {
  if (w < 0 || h < 0 || w + 1 > _size || h + 1 > _size) return std::nullopt;
  // The gutter counts towards the fit, keeping neighbours from bleeding into each other when
  // filtered.
  if (_shelfX + w + 1 > _size) {  // next shelf
    _shelfY += _shelfH + 1;
    _shelfX = 0;
    _shelfH = 0;
  }
  if (_shelfY + h + 1 > _size) return std::nullopt;
  Slot slot{_shelfX, _shelfY, w, h};
  _shelfX += w + 1;
  _shelfH = std::max(_shelfH, h);
  return slot;
}

void GlyphAtlas::Blit(const Slot& slot, const std::uint8_t* src, int pitch) {
  if (!src || slot.w == 0 || slot.h == 0) return;
  for (int row = 0; row < slot.h; ++row)
    std::memcpy(&_pixels[size_t(slot.y + row) * _size + slot.x], src + ptrdiff_t(row) * pitch, size_t(slot.w));
  MarkDirty(slot.y, slot.y + slot.h);
}

void GlyphAtlas::MarkDirty(int y0, int y1) {
  // Equal bounds mean nothing is dirty.
  if (_dirtyY0 == _dirtyY1) {
    _dirtyY0 = y0;
    _dirtyY1 = y1;
  } else {
    _dirtyY0 = std::min(_dirtyY0, y0);
    _dirtyY1 = std::max(_dirtyY1, y1);
  }
}

bool GlyphAtlas::TakeDirtyRows(int& y0, int& y1) {
  if (_dirtyY0 == _dirtyY1) return false;
  y0 = _dirtyY0;
  y1 = _dirtyY1;
  _dirtyY0 = _dirtyY1 = 0;
  return true;
}

}  // namespace engine
