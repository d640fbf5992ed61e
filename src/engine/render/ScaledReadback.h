#pragma once
#include "engine/render/Image.h"

namespace engine {

// Reads the bound framebuffer back at a smaller size: the GPU scales it (linear filter) into a
// framebuffer of its own, and only the small picture crosses to the CPU. Needs a current GL
// context; keep one instance per wanted size, as it keeps its framebuffer.
class ScaledReadback {
 public:
  ScaledReadback() = default;
  ~ScaledReadback();
  ScaledReadback(const ScaledReadback&) = delete;
  ScaledReadback& operator=(const ScaledReadback&) = delete;

  // The source rectangle (0, 0, sourceWidth, sourceHeight) of the framebuffer bound for reading,
  // scaled into `out` (resized to width × height when needed), top row first and opaque. The
  // framebuffer bindings are restored. False when the scaling framebuffer cannot be made.
  bool Read(int sourceWidth, int sourceHeight, int width, int height, Image& out);

 private:
  bool Ensure(int width, int height);

  unsigned _fbo = 0, _color = 0;
  int _width = 0, _height = 0;
};

}  // namespace engine
