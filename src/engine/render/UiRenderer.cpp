/*
 * Copies a draw list into one vertex and one index buffer and issues an indexed draw per visible
 * command. The constructor records the vertex layout and the index buffer in a vertex array, so
 * Draw only has to bind that array. Draw sets the blend, depth and cull state it needs itself; it
 * leaves depth test and culling off on return.
 */
#include "engine/render/UiRenderer.h"

#include "engine/render/Gl.h"

#include <cmath>
#include <cstddef>

#include "engine/render/GpuResources.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UiDrawList.h"

namespace engine {

UiRenderer::UiRenderer() {
  _program.Build("ui", shaders::UI_VERTEX, shaders::UI_FRAGMENT);
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glGenBuffers(1, &_ibo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, color));
  // The index buffer binding is stored in the bound vertex array, so this must come before the
  // array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
  glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
  glDeleteVertexArrays(1, &_vao);
  glDeleteBuffers(1, &_vbo);
  glDeleteBuffers(1, &_ibo);
}

int UiRenderer::Draw(const UiDrawList& list, int width, int height, GpuResources& gpu, TextRenderer& text,
                     FontLibrary& fonts) {
  if (list.empty() || !ok()) return 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(_vao);
  // Unlike the index buffer, this binding is not part of the vertex array, and the upload below
  // needs it.
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  // A list kept from the frame before is on the GPU already.
  if (list.stamp() == 0 || list.stamp() != _uploadedStamp) {
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices().size() * sizeof(UiVertex)), list.vertices().data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    _uploadedStamp = list.stamp();
  }
  _program.Use();
  _program.Set("uViewProjection", glm::ortho(0.f, float(width), 0.f, float(height), -1.f, 1.f));
  _program.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  int calls = 0;
  for (const UiDrawCommand& c : list.commands()) {
    if (c.clipped) {
      // Nothing could show through an empty clip, so the command is skipped and not counted.
      if (c.clip.empty()) continue;
      glEnable(GL_SCISSOR_TEST);
      // Rounds outwards so partly covered edge pixels stay visible: edges at 10.4 and 20.2 give x0
      // = 10 and a width of 21 - 10 = 11.
      const int x0 = int(std::floor(c.clip.x)), y0 = int(std::floor(c.clip.y));
      glScissor(x0, y0, int(std::ceil(c.clip.max().x)) - x0, int(std::ceil(c.clip.max().y)) - y0);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (c.texture) {
      glBindTexture(GL_TEXTURE_2D, gpu.TextureFor(c.texture));
    } else {
      text.BindAtlas(fonts);
    }
    _program.Set("uCoverage", c.texture ? 0 : 1);
    // With an index buffer bound, the last argument is a byte offset into it: firstIndex 6 starts
    // at byte 24.
    glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT,
                   (void*)(std::uintptr_t(c.firstIndex) * sizeof(std::uint32_t)));
    ++calls;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return calls;
}

}  // namespace engine
