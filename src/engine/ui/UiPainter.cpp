/*
 * Converts shapes from an element's own space into screen-pixel vertices in the draw list. Begin
 * picks the element, whose transform, clip and scale the drawing calls then use, so it has to come
 * before any of them.
 */
#include "engine/ui/UiPainter.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/UiElement.h"

namespace engine::ui {

UiPainter::UiPainter(UiDrawList& list, FontLibrary& fonts)
    : _list(list), _fonts(fonts), _solidUv(fonts.atlas().solidUv()) {}

// Keeps only the address, so the element must outlive the calls that draw it.
void UiPainter::Begin(const UiElement& element) { _element = &element; }

Vector2 UiPainter::ToScreen(Vector2 local) const { return Vector2(_element->toScreen * glm::vec3(local, 1.f)); }

void UiPainter::SetTexture(const Texture* texture) {
  // A null clip stands for an unclipped element.
  _list.SetState(texture, _element->clipped ? &_element->clip : nullptr);
}

void UiPainter::Mesh(const ImageMesh& mesh, const Texture* texture, const Color& color) {
  if (color.a <= 0 || mesh.indices.empty()) return;
  SetTexture(texture);
  // Mesh indices count from zero within the mesh. With 40 vertices already listed, index 2 becomes
  // 42.
  const auto first = std::uint32_t(_list.vertices().size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    // Sprite space has v up; image rows run top-down.
    const Vector2 uv = texture ? Vector2{mesh.uvs[i].x, 1.f - mesh.uvs[i].y} : _solidUv;
    _list.AddVertex(UiVertex{ToScreen(mesh.positions[i]), uv, color});
  }
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    _list.AddTriangle(first + mesh.indices[i], first + mesh.indices[i + 1], first + mesh.indices[i + 2]);
}

void UiPainter::Text(const std::vector<TextQuad>& quads, Vector2 anchor) {
  if (quads.empty()) return;
  SetTexture(nullptr);
  // Cancels the scale that ToScreen applies: at scale 2, 30 glyph pixels become 15 canvas units
  // and land as 30 pixels again.
  const float k = _element->scale > 0 ? 1.f / _element->scale : 1.f;
  for (const TextQuad& q : quads) {
    const Vector2 lo = anchor + q.min * k, hi = anchor + q.max * k;
    const Vector2 corners[4] = {ToScreen(lo), ToScreen({hi.x, lo.y}), ToScreen(hi), ToScreen({lo.x, hi.y})};
    // The atlas's top row is v = 0, so a quad's top edge takes uvMin.y.
    const Vector2 uvs[4] = {{q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}, q.uvMin};
    _list.AddQuad(corners, uvs, q.color);
  }
}

void UiPainter::Solid(const Rect& r, const Color& color) {
  if (color.a <= 0 || r.empty()) return;
  SetTexture(nullptr);
  const Vector2 lo = r.min(), hi = r.max();
  const Vector2 corners[4] = {ToScreen(lo), ToScreen({hi.x, lo.y}), ToScreen(hi), ToScreen({lo.x, hi.y})};
  const Vector2 uvs[4] = {_solidUv, _solidUv, _solidUv, _solidUv};
  _list.AddQuad(corners, uvs, color);
}

}  // namespace engine::ui
