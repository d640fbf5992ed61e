/*
 * Collects text quads as world or screen vertices and draws them all in one indexed call. Add only
 * appends to a CPU list; Flush brings the atlas texture up to date, sends the vertices, draws and
 * empties the list. Blend and depth state are left as the caller set them. Construction,
 * destruction and Flush need a current GL context.
 */
#include "engine/render/TextRenderer.h"

#include "engine/render/Gl.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/Shaders.h"

namespace engine {

TextRenderer::TextRenderer() {
  _program.Build("text", shaders::TEXT_VERTEX, shaders::TEXT_FRAGMENT);
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glGenBuffers(1, &_ibo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
  // The element buffer binding is stored in the vertex array object, so it has to be made before
  // the array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
  glBindVertexArray(0);
}

TextRenderer::~TextRenderer() {
  glDeleteVertexArrays(1, &_vao);
  glDeleteBuffers(1, &_vbo);
  glDeleteBuffers(1, &_ibo);
  if (_atlas) glDeleteTextures(1, &_atlas);
}

void TextRenderer::Add(const std::vector<TextQuad>& quads, const Vector3& origin, const Vector3& right,
                       const Vector3& up) {
  // Four vertices per quad, clockwise from the top-left in text space; the index pattern in Flush
  // depends on this order.
  for (const TextQuad& q : quads) {
    auto corner = [&](float x, float y, float u, float v) {
      const Vector3 p = origin + right * x + up * y;
      _vertices.push_back(Vertex{{p.x, p.y, p.z}, {u, v}, {q.color.r, q.color.g, q.color.b, q.color.a}});
    };
    // Atlas rows run top-down, so the quad's top edge takes uvMin.y.
    corner(q.min.x, q.max.y, q.uvMin.x, q.uvMin.y);
    corner(q.max.x, q.max.y, q.uvMax.x, q.uvMin.y);
    corner(q.max.x, q.min.y, q.uvMax.x, q.uvMax.y);
    corner(q.min.x, q.min.y, q.uvMin.x, q.uvMax.y);
  }
}

void TextRenderer::UploadAtlas(FontLibrary& fonts) {
  GlyphAtlas& atlas = fonts.atlas();
  // Atlas rows are one byte per pixel and tightly packed; the default alignment of 4 would misread
  // rows whose width is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!_atlas || _atlasSize != atlas.size()) {
    if (!_atlas) glGenTextures(1, &_atlas);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    _atlasSize = atlas.size();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _atlasSize, _atlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    int y0, y1;
    atlas.TakeDirtyRows(y0, y1);  // all of it went up just now
    return;
  }
  glBindTexture(GL_TEXTURE_2D, _atlas);
  int y0 = 0, y1 = 0;
  // Sends only the changed rows, y1 exclusive: y0 = 10 and y1 = 14 upload 4 rows, starting 10 *
  // _atlasSize bytes into the pixels.
  if (atlas.TakeDirtyRows(y0, y1))
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, _atlasSize, y1 - y0, GL_RED, GL_UNSIGNED_BYTE,
                    atlas.pixels().data() + size_t(y0) * _atlasSize);
}

bool TextRenderer::Flush(FontLibrary& fonts, const Matrix4& viewProjection) {
  // The list is emptied even when the shader failed to build, otherwise it would grow with every
  // Add.
  if (_vertices.empty() || !ok()) {
    _vertices.clear();
    return false;
  }
  // UploadAtlas binds to the active unit, which must be the unit 0 that uAtlas is set to below.
  glActiveTexture(GL_TEXTURE0);
  UploadAtlas(fonts);
  const size_t quads = _vertices.size() / 4;
  glBindVertexArray(_vao);
  // Indices depend only on the quad count, so they are rebuilt just when it outgrows the buffer,
  // at least doubling: 101 quads against a capacity of 100 make room for 200. Quad 1 gets 4, 5, 6
  // and 4, 6, 7. The vertex array must already be bound for the upload to reach its own index
  // buffer.
  if (quads > _indexCapacity) {
    _indexCapacity = std::max(quads, _indexCapacity * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(_indexCapacity * 6);
    for (std::uint32_t q = 0; q < _indexCapacity; ++q)
      indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertices.size() * sizeof(Vertex)), _vertices.data(), GL_STREAM_DRAW);
  _program.Use();
  _program.Set("uViewProjection", viewProjection);
  _program.Set("uAtlas", 0);
  glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  _vertices.clear();
  return true;
}

}  // namespace engine
