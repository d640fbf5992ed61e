/*
 * Redirects scene drawing into a smaller offscreen target, then stretches the result over the
 * output. Begin picks the size and binds the target; End blits it back and does nothing when Begin
 * returned false. The scene size is valid after either result, equal to the output size when
 * unscaled.
 */
#include "engine/render/SceneScaler.h"

#include "engine/render/Gl.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTarget.h"

namespace engine {

SceneScaler::SceneScaler() = default;
SceneScaler::~SceneScaler() = default;

bool SceneScaler::Begin(int width, int height, float scale, const float clear[3]) {
  _width = width;
  _height = height;
  _active = scale < 1.f && scale > 0.f && width > 1 && height > 1;
  if (!_active) {
    _sceneWidth = width;
    _sceneHeight = height;
    return false;
  }
  // Rounded to the nearest pixel: 1280x720 at 0.75 gives 960x540. A tiny product such as 2 * 0.1
  // rounds to 0 and is raised to 1.
  _sceneWidth = std::max(1, int(std::lround(float(width) * scale)));
  _sceneHeight = std::max(1, int(std::lround(float(height) * scale)));
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_output);
  if (!_target || _target->width() != _sceneWidth || _target->height() != _sceneHeight)
    _target = std::make_unique<RenderTarget>(_sceneWidth, _sceneHeight);
  if (!_target->ok()) {  // logged by the target; draw at full size instead
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(_output));
    _active = false;
    _sceneWidth = width;
    _sceneHeight = height;
    return false;
  }
  _target->Bind();
  glViewport(0, 0, _sceneWidth, _sceneHeight);
  // glClear obeys the depth mask, so with writes off the previous frame's depth would remain.
  glDepthMask(GL_TRUE);
  glClearColor(clear[0], clear[1], clear[2], 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

void SceneScaler::End() {
  if (!_active) return;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(_output));
  // The blit's source is the read binding, so the scene target must still be bound there; the line
  // above replaces only the draw binding.
  glBlitFramebuffer(0, 0, _sceneWidth, _sceneHeight, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(_output));
  glViewport(0, 0, _width, _height);
  _active = false;
}

}  // namespace engine
