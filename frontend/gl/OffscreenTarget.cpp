/*
 * Builds a framebuffer from one colour and one depth renderbuffer. Create has to succeed before
 * Bind sends drawing to it, and Unbind returns to framebuffer 0.
 */
#include "frontend/gl/OffscreenTarget.h"

#include "frontend/gl/GlApi.h"

namespace frontend {

OffscreenTarget::~OffscreenTarget() {
  if (!gl.loaded) return;
  if (framebuffer_) gl.DeleteFramebuffers(1, &framebuffer_);
  if (color_) gl.DeleteRenderbuffers(1, &color_);
  if (depth_) gl.DeleteRenderbuffers(1, &depth_);
}

bool OffscreenTarget::Create(glm::ivec2 size, std::string& error) {
  GLint maxSize = 0;
  gl.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  // Checked before anything is generated, so a rejected size leaves no GL objects behind. With a
  // limit of 16384, a width of 16385 fails here with a readable message.
  if (size.x <= 0 || size.y <= 0 || size.x > maxSize || size.y > maxSize) {
    error = "an image of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
            " pixels is outside what the GPU can draw (1 to " + std::to_string(maxSize) + ")";
    return false;
  }
  gl.GenFramebuffers(1, &framebuffer_);
  gl.GenRenderbuffers(1, &color_);
  gl.GenRenderbuffers(1, &depth_);
  gl.BindRenderbuffer(GL_RENDERBUFFER, color_);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  gl.BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
  // Unbound before the status is examined, so neither outcome leaves this target bound.
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // The three names stay in the members, so the destructor still frees them after this failure,
    // and size_ is left as it was.
    error = "offscreen framebuffer incomplete (status " + std::to_string(status) + ")";
    return false;
  }
  size_ = size;
  return true;
}

void OffscreenTarget::Bind() const { gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void OffscreenTarget::Unbind() { gl.BindFramebuffer(GL_FRAMEBUFFER, 0); }

}  // namespace frontend
