/*
 * Creates, clears and frees a square depth texture and the framebuffer that renders into it.
 * Ensure must have returned true before BeginDraw is used, and it rebuilds the pair only when the
 * size changes.
 */
#include "frontend/render/ShadowMap.h"

#include "frontend/gl/GlApi.h"

namespace frontend {

ShadowMap::~ShadowMap() {
  // The deletes go through the loaded GL functions, so they are skipped when those were never
  // loaded.
  if (gl.loaded) Release();
}

void ShadowMap::Release() {
  if (framebuffer_) gl.DeleteFramebuffers(1, &framebuffer_);
  if (texture_) gl.DeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
  resolution_ = 0;
}

bool ShadowMap::Ensure(int resolution) {
  if (resolution == resolution_ && framebuffer_) return true;
  // This also resets the size, so after a failure below the next call tries again.
  Release();
  GLint maxSize = 0;
  gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (resolution <= 0 || resolution > maxSize) return false;
  gl.GenTextures(1, &texture_);
  gl.BindTexture(GL_TEXTURE_2D, texture_);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl.BindTexture(GL_TEXTURE_2D, 0);

  GLint previous = 0;
  // The caller's binding is put back before the status is judged, so success and failure both
  // restore it.
  gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  gl.GenFramebuffers(1, &framebuffer_);
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // Depth is the only attachment, so colour output is switched off.
  gl.DrawBuffer(GL_NONE);
  gl.ReadBuffer(GL_NONE);
  const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
  gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Release();
    return false;
  }
  resolution_ = resolution;
  return true;
}

void ShadowMap::BeginDraw() const {
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl.Viewport(0, 0, resolution_, resolution_);
  // glClear obeys the depth mask; with writes off, the old depths would remain. The caller sets
  // its own viewport and framebuffer afterwards.
  gl.DepthMask(GL_TRUE);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace frontend
