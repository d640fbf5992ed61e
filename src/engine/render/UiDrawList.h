#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture;

// One corner of UI geometry, in screen pixels from the bottom-left.
struct UiVertex {
  Vector2 position{0};
  Vector2 uv{0};  // texture coordinates, v = 0 at the image's top row
  Color color;
};

// A run of triangles drawn with one call: one texture, one clip rectangle.
struct UiDrawCommand {
  const Texture* texture = nullptr;  // none: the font library's glyph atlas (coverage)
  bool clipped = false;
  Rect clip;  // screen pixels, when clipped
  std::uint32_t firstIndex = 0, indexCount = 0;
};

// The screen-space UI of one frame in drawing order: what the UI toolkit fills and the renderer's
// UI pass draws. Consecutive geometry with the same texture and clip shares a command, so plain
// rectangles and text (both on the glyph atlas) batch together. CPU only.
class UiDrawList {
 public:
  void Clear();
  // Geometry added from now on uses this texture and clip (null: none).
  void SetState(const Texture* texture, const Rect* clip);

  std::uint32_t AddVertex(const UiVertex& v);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Corners counter-clockwise from the bottom-left.
  void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color);

  const std::vector<UiVertex>& vertices() const { return _vertices; }
  const std::vector<std::uint32_t>& indices() const { return _indices; }
  const std::vector<UiDrawCommand>& commands() const { return _commands; }
  bool empty() const { return _indices.empty(); }

  // Who filled the list, so a builder can leave it as it is while nothing changed; Clear resets
  // it to 0 (nobody's).
  std::uint64_t stamp() const { return _stamp; }
  void SetStamp(std::uint64_t stamp) { _stamp = stamp; }

 private:
  void Extend(std::uint32_t indexCount);

  std::vector<UiVertex> _vertices;
  std::vector<std::uint32_t> _indices;
  std::vector<UiDrawCommand> _commands;
  const Texture* _texture = nullptr;
  bool _clipped = false;
  Rect _clip;
  std::uint64_t _stamp = 0;
};

}  // namespace engine
