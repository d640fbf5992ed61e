#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/GlProgram.h"
#include "engine/render/TextGeometry.h"

namespace engine {

class FontLibrary;

// Draws text quads through the font library's glyph atlas, uploaded to a one-channel GL texture
// as glyphs are added. Quads are placed on the CPU (on the screen, or on a camera-facing plane in
// the world), so each pass is one draw call.
class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool ok() const { return _program.ok(); }

  // Quads of one text block: `origin` is where its pivot lands, `right` and `up` are the world
  // (or screen) vectors of one text pixel.
  void Add(const std::vector<TextQuad>& quads, const Vector3& origin, const Vector3& right, const Vector3& up);
  // Draws what was added since the last Flush with `viewProjection`, then forgets it. True when
  // it drew anything.
  bool Flush(FontLibrary& fonts, const Matrix4& viewProjection);
  size_t pendingQuads() const { return _vertices.size() / 4; }
  // Uploads what changed in the glyph atlas and binds it to the active texture unit (the UI pass
  // draws text and plain rectangles from the same copy).
  void BindAtlas(FontLibrary& fonts) { UploadAtlas(fonts); }

 private:
  struct Vertex {
    float position[3];
    float uv[2];
    float color[4];
  };
  void UploadAtlas(FontLibrary& fonts);

  GlProgram _program;
  unsigned _vao = 0, _vbo = 0, _ibo = 0, _atlas = 0;
  int _atlasSize = 0;
  std::uint32_t _atlasGeneration = 0;
  size_t _indexCapacity = 0;
  std::vector<Vertex> _vertices;
};

}  // namespace engine
