/*
 * Ties a colour and a depth renderbuffer to one framebuffer; all three are created and freed with
 * the object, at a size fixed in the constructor.
 */
#include "engine/render/RenderTarget.h"

#include "engine/render/Gl.h"

#include "engine/platform/Log.h"

namespace engine {

RenderTarget::RenderTarget(int width, int height) : _width(width), _height(height) {
  glGenFramebuffers(1, &_fbo);
  glGenRenderbuffers(1, &_color);
  glGenRenderbuffers(1, &_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, _color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, _depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
  // The status is that of the bound framebuffer, so it is read after both attachments and before
  // the unbind. An incomplete target keeps its GL objects until the destructor frees them.
  _ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!_ok) Log::Error("RenderTarget: framebuffer " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
  glDeleteFramebuffers(1, &_fbo);
  glDeleteRenderbuffers(1, &_color);
  glDeleteRenderbuffers(1, &_depth);
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _fbo); }
// Goes back to framebuffer 0, not to whichever one was bound before Bind.
void RenderTarget::Unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

}  // namespace engine
