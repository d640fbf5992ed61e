#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// RGBA8 pixels, top row first.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Color fill = {0, 0, 0, 1});

  int width() const { return _width; }
  int height() const { return _height; }
  bool empty() const { return _width == 0 || _height == 0; }
  std::vector<std::uint8_t>& pixels() { return _pixels; }
  const std::vector<std::uint8_t>& pixels() const { return _pixels; }
  // x from the left, y from the top.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  void FlipVertically();

  // Writes through a temp file beside `path` and renames it over, so a reader never sees half a
  // file. False (with one log line) on any failure.
  bool SavePng(const std::string& path) const;
  // Any PNG libpng reads, converted to RGBA8. False (with one log line) on failure.
  bool LoadPng(const std::string& path);

 private:
  int _width = 0, _height = 0;
  std::vector<std::uint8_t> _pixels;
};

}  // namespace engine
