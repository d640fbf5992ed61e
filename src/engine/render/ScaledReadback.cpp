/*
 * Shrinks the framebuffer bound for reading on the GPU and copies only the small result into an
 * Image. Read has Ensure prepare a private RGBA8 framebuffer, blits into it, then reads that one
 * back. The framebuffer is kept between calls and its storage is replaced when the requested size
 * changes, so alternating sizes on one instance reallocates every time.
 */
#include "engine/render/ScaledReadback.h"

#include "engine/render/Gl.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

ScaledReadback::~ScaledReadback() {
  if (_fbo) glDeleteFramebuffers(1, &_fbo);
  if (_color) glDeleteRenderbuffers(1, &_color);
}

bool ScaledReadback::Ensure(int width, int height) {
  if (_fbo && width == _width && height == _height) return true;
  if (!_fbo) glGenFramebuffers(1, &_fbo);
  if (!_color) glGenRenderbuffers(1, &_color);
  glBindRenderbuffer(GL_RENDERBUFFER, _color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  GLint draw = 0;
  // Ensure puts the draw binding back on success and failure alike, so Read, which queries it
  // afterwards, still finds the caller's framebuffer.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _fbo);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  const bool ok = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
  if (!ok) {
    Log::Error("ScaledReadback: framebuffer " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete");
    return false;
  }
  _width = width;
  _height = height;
  return true;
}

bool ScaledReadback::Read(int sourceWidth, int sourceHeight, int width, int height, Image& out) {
  if (width <= 0 || height <= 0 || !Ensure(width, height)) return false;
  GLint read = 0, draw = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _fbo);
  // Flipped while scaling (destination rows swapped), so the read rows come out top first.
  glBlitFramebuffer(0, 0, sourceWidth, sourceHeight, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  // The blit needed the caller's framebuffer as its source; glReadPixels needs the small one, so
  // the read binding changes only between the two.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
  if (out.width() != width || out.height() != height) out = Image(width, height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
  auto& px = out.pixels();
  // Alpha is every fourth byte from index 3: a 2x1 picture has 8 bytes, and 3 and 7 become 255.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return true;
}

}  // namespace engine
