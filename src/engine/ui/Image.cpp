/*
 * Turns a sprite and the image settings into textured triangles. LoadSprite reads a path's PNG
 * once and shares the texture through a cache that is never emptied. Populate builds the mesh for
 * the element's rectangle and hands it to the painter with the combined colour. CurrentLook
 * snapshots the settings behind the mesh, so ChangedSinceDrawn can compare them with what
 * MarkDrawn stored.
 */
#include "engine/ui/Image.h"

#include <unordered_map>

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiElement.h"

namespace engine::ui {

namespace {

// Sprites are clamped at their edges (a repeating texture would bleed the opposite edge into the
// border under filtering) and shared by path.
std::shared_ptr<const Texture> LoadSprite(const std::string& path) {
  static std::unordered_map<std::string, std::shared_ptr<const Texture>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  if (!Resources::Exists(path, "png")) {
    Log::Error("Image: no sprite at " + path);
    return nullptr;
  }
  engine::Image pixels;
  if (!pixels.LoadPng(Resources::FullPath(path, "png"))) return nullptr;
  auto texture = std::make_shared<const Texture>(std::move(pixels), FilterMode::Bilinear, WrapMode::Clamp);
  // Only successes are cached, so a path that failed is tried again on the next call.
  cache.emplace(path, texture);
  return texture;
}

}  // namespace

bool Image::SetSprite(const std::string& path) {
  _spritePath = path;
  _texture = path.empty() ? nullptr : LoadSprite(path);
  return path.empty() || _texture != nullptr;
}

void Image::SetTexture(std::shared_ptr<const Texture> texture) {
  _spritePath.clear();
  _texture = std::move(texture);
}

void Image::BuildMesh(const Rect& r, ImageMesh& out) const {
  switch (type) {
    case Type::Simple:
      ImageGeometry::Simple(r, out);
      break;
    case Type::Sliced: {
      const float w = _texture ? float(_texture->width()) : 0.f, h = _texture ? float(_texture->height()) : 0.f;
      if (w <= 0 || h <= 0 || spriteBorder == Vector4{0}) {
        ImageGeometry::Simple(r, out);
        break;
      }
      const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.f;
      // Sprite pixels become fractions of the sprite: a 16 pixel border on a 64 pixel wide sprite
      // gives 0.25, and with pixelsPerUnit 2 it is drawn 8 units wide.
      const Vector4 uvBorder{spriteBorder.x / w, spriteBorder.y / h, spriteBorder.z / w, spriteBorder.w / h};
      ImageGeometry::Sliced(r, spriteBorder / ppu, uvBorder, out);
      break;
    }
    case Type::Filled:
      ImageGeometry::Filled(r, fillMethod, fillOrigin, fillAmount, fillClockwise, out);
      break;
  }
}

void Image::Populate(UiPainter& painter, const UiElement& element) {
  const Color c = DrawColor(element);
  if (c.a <= 0) return;
  static ImageMesh mesh;  // scratch: the UI runs on the main thread only
  mesh.Clear();
  BuildMesh(element.rect, mesh);
  painter.Mesh(mesh, _texture.get(), c);
}

// A new setting that BuildMesh reads must join Look as well, or changing it would not count as a
// change.
Image::Look Image::CurrentLook() const {
  return {type, fillMethod, fillAmount, fillOrigin, fillClockwise, spriteBorder, pixelsPerUnit, _texture.get()};
}

bool Image::ChangedSinceDrawn() const { return Graphic::ChangedSinceDrawn() || CurrentLook() != _drawnLook; }

void Image::MarkDrawn() {
  Graphic::MarkDrawn();
  _drawnLook = CurrentLook();
}

}  // namespace engine::ui
