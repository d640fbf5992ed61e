#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/render/TextGeometry.h"

namespace engine {
class FontLibrary;
class Texture;
class UiDrawList;
}  // namespace engine

namespace engine::ui {

struct ImageMesh;
struct UiElement;

// What graphics draw with: geometry in the element's own space goes into the frame's draw list in
// screen pixels, clipped as the element is. Untextured shapes use the glyph atlas's solid block,
// so rectangles and text batch into one draw call.
class UiPainter {
 public:
  UiPainter(UiDrawList& list, FontLibrary& fonts);

  FontLibrary& fonts() { return _fonts; }
  // The element the next calls draw for.
  void Begin(const UiElement& element);
  // `texture` none: a plain colour.
  void Mesh(const ImageMesh& mesh, const Texture* texture, const Color& color);
  // Text quads in pixels around `anchor` (own space, canvas units).
  void Text(const std::vector<TextQuad>& quads, Vector2 anchor);
  void Solid(const Rect& r, const Color& color);

 private:
  Vector2 ToScreen(Vector2 local) const;
  void SetTexture(const Texture* texture);

  UiDrawList& _list;
  FontLibrary& _fonts;
  const UiElement* _element = nullptr;
  Vector2 _solidUv{0};
};

}  // namespace engine::ui
