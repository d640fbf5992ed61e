#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

// Pixels a material samples. CPU-side; the renderer uploads it on first use and again whenever
// `version` changes.
class Texture {
 public:
  Texture(Image image, FilterMode filter = FilterMode::Bilinear, WrapMode wrap = WrapMode::Repeat);

  // A PNG by resource path under the Resources root ("Textures/Water", extension optional) or by
  // absolute file path; cached by path. Nullptr (with one log line) when it cannot be read.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // A row of solid colour columns, sampled without filtering so a texture coordinate in a column
  // gives exactly that column's colour. Same colours, same texture (so renderers batch).
  static std::shared_ptr<Texture> Palette(const std::vector<Color>& columns);

  const Image& image() const { return _image; }
  // Replaces the pixels; bumps the version.
  void SetImage(Image image);
  int width() const { return _image.width(); }
  int height() const { return _image.height(); }
  FilterMode filter() const { return _filter; }
  WrapMode wrap() const { return _wrap; }
  std::uint64_t id() const { return _id; }
  std::uint32_t version() const { return _version; }
  const std::string& name() const { return _name; }

 private:
  Image _image;
  FilterMode _filter;
  WrapMode _wrap;
  std::uint64_t _id;
  std::uint32_t _version = 1;
  std::string _name;
};

}  // namespace engine
