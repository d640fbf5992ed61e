/*
 * Creates CPU-side textures and shares live ones through two caches, one keyed by path and one by
 * pixel content. Both hold weak pointers, so a texture dies with its last user and is built again
 * on the next request. Each texture gets its own id, while SetImage keeps the id and raises the
 * version.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <filesystem>
#include <map>

#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {

std::uint64_t NextId() {
  // Atomic, so textures created on different threads still get distinct ids.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

Texture::Texture(Image image, FilterMode filter, WrapMode wrap)
    : _image(std::move(image)), _filter(filter), _wrap(wrap), _id(NextId()) {}

void Texture::SetImage(Image image) {
  _image = std::move(image);
  ++_version;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  static std::map<std::string, std::weak_ptr<Texture>> cache;
  if (auto it = cache.find(path); it != cache.end())
    if (auto live = it->second.lock()) return live;
  namespace fs = std::filesystem;
  std::vector<std::string> candidates;
  if (fs::path(path).is_absolute()) {
    candidates.push_back(path);
  } else {
    const std::string base = Resources::FullPath(path, "");
    // "Textures/Water" is tried with ".png" first and then as given.
    if (!fs::path(path).has_extension()) candidates.push_back(base + ".png");
    candidates.push_back(base);
  }
  for (const std::string& file : candidates) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) continue;
    Image img;
    // The first file that exists decides: if it cannot be read, later candidates are not tried.
    // Failures are not cached, so the next call tries again.
    if (!img.LoadPng(file)) return nullptr;
    auto tex = std::make_shared<Texture>(std::move(img));
    tex->_name = path;
    cache[path] = tex;
    return tex;
  }
  Log::Error("Texture not found: " + path);
  return nullptr;
}

std::shared_ptr<Texture> Texture::Palette(const std::vector<Color>& columns) {
  static std::map<std::vector<std::uint8_t>, std::weak_ptr<Texture>> cache;
  // An empty list still gives one white pixel.
  Image img(std::max<int>(int(columns.size()), 1), 1, Color{1, 1, 1, 1});
  for (size_t i = 0; i < columns.size(); ++i) img.SetPixel(int(i), 0, columns[i]);
  if (auto it = cache.find(img.pixels()); it != cache.end())
    if (auto live = it->second.lock()) return live;
  // Copied before the image is moved into the texture.
  std::vector<std::uint8_t> key = img.pixels();
  auto tex = std::make_shared<Texture>(std::move(img), FilterMode::Point, WrapMode::Repeat);
  tex->_name = "palette";
  cache[std::move(key)] = tex;
  return tex;
}

}  // namespace engine
