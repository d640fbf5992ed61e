/*
 * Asks Emscripten or GLFW, depending on the build, whether the calling thread has a current
 * context.
 */
#include "engine/render/Gl.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <GLFW/glfw3.h>
#endif

namespace engine {

bool GlContextCurrent() {
#ifdef __EMSCRIPTEN__
  return emscripten_webgl_get_current_context() != 0;
#else
  return glfwGetCurrentContext() != nullptr;
#endif
}

}  // namespace engine
