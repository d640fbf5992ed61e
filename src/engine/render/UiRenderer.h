#pragma once
#include <cstdint>

#include "engine/render/GlProgram.h"

namespace engine {

class FontLibrary;
class GpuResources;
class TextRenderer;
class UiDrawList;

// The renderer's UI pass: draws a UiDrawList over the frame, command by command, with blending,
// no depth test and a scissor rectangle where a command is clipped. Glyph-atlas commands share
// the text renderer's copy of the atlas.
class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool ok() const { return _program.ok(); }
  // Returns the number of draw calls made.
  int Draw(const UiDrawList& list, int width, int height, GpuResources& gpu, TextRenderer& text, FontLibrary& fonts);

 private:
  GlProgram _program;
  unsigned _vao = 0, _vbo = 0, _ibo = 0;
  std::uint64_t _uploadedStamp = 0;  // of the list in the buffers
};

}  // namespace engine
