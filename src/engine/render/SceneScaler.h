#pragma once
#include <memory>

namespace engine {

class RenderTarget;

// Draws the 3D scene at a fraction of the output size and stretches it over the output: fewer
// pixels to rasterise and shade on weak devices. At scale 1 it does nothing.
class SceneScaler {
 public:
  SceneScaler();
  ~SceneScaler();

  // From here to End the scene is drawn into an offscreen target of the scaled size (cleared to
  // `clear`), or straight into the bound framebuffer at scale 1. Returns whether it scales.
  bool Begin(int width, int height, float scale, const float clear[3]);
  // Stretches the scaled scene over the framebuffer that was bound at Begin and binds it again.
  void End();

  int sceneWidth() const { return _sceneWidth; }
  int sceneHeight() const { return _sceneHeight; }

 private:
  std::unique_ptr<RenderTarget> _target;
  int _width = 0, _height = 0, _sceneWidth = 0, _sceneHeight = 0;
  int _output = 0;  // the framebuffer bound at Begin
  bool _active = false;
};

}  // namespace engine
