#pragma once

namespace engine {

// An offscreen framebuffer (colour and depth) to render into without showing it: benchmarks,
// icons, GIF frames. Needs a current GL context.
class RenderTarget {
 public:
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  bool ok() const { return _ok; }
  int width() const { return _width; }
  int height() const { return _height; }
  // Draws and reads go here until Unbind (back to the window).
  void Bind() const;
  static void Unbind();

 private:
  int _width, _height;
  unsigned _fbo = 0, _color = 0, _depth = 0;
  bool _ok = false;
};

}  // namespace engine
