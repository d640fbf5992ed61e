#pragma once
// The GL entry points: libepoxy on the desktop, the browser's WebGL 2 (GLES 3) on the web.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// Desktop core-profile GL, as opposed to GLES / WebGL 2; picks the shaders' version prelude.
inline bool GlIsDesktop() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

// A GL context is current on this thread (GL objects may be made and deleted).
bool GlContextCurrent();

}  // namespace engine
