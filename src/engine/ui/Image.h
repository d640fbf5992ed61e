#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace engine {
class Texture;
}

namespace engine::ui {

// A coloured rectangle, optionally showing a sprite (a PNG by resource path, or a texture made at
// run time such as an item icon). Simple stretches the sprite over the rectangle, Sliced keeps
// its corners (`spriteBorder`, sprite pixels: left, bottom, right, top) and Filled shows the
// part `fillAmount` of it, for gauges.
class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Filled = 2 };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  Vector4 spriteBorder{0};
  // Sprite pixels per canvas unit in sliced borders (2 draws the corners at half size).
  float pixelsPerUnit = 1;

  const std::string& sprite() const { return _spritePath; }
  // False (with one log line) when there is no readable PNG at the path; "" clears the sprite.
  bool SetSprite(const std::string& path);
  void SetTexture(std::shared_ptr<const Texture> texture);
  const Texture* texture() const { return _texture.get(); }

  void Populate(UiPainter& painter, const UiElement& element) override;
  bool ChangedSinceDrawn() const override;
  void MarkDrawn() override;
  // The geometry for a rectangle with the current settings.
  void BuildMesh(const Rect& r, ImageMesh& out) const;

 private:
  struct Look {
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    Vector4 spriteBorder{0};
    float pixelsPerUnit = 1;
    const Texture* texture = nullptr;
    friend bool operator==(const Look&, const Look&) = default;
  };
  Look CurrentLook() const;

  std::string _spritePath;
  std::shared_ptr<const Texture> _texture;
  Look _drawnLook;
};

}  // namespace engine::ui
