/*
 * Owns one GL texture: Upload creates it on first use and fills it, Bind attaches it to a texture
 * unit, and the destructor or a move assignment deletes it. An id of 0 means there is no texture.
 */
#include "frontend/gl/GpuTexture.h"

#include "frontend/gl/GlApi.h"

namespace frontend {

GpuTexture::~GpuTexture() {
  if (id_ && gl.loaded) gl.DeleteTextures(1, &id_);
}

GpuTexture& GpuTexture::operator=(GpuTexture&& other) noexcept {
  if (this != &other) {
    if (id_ && gl.loaded) gl.DeleteTextures(1, &id_);
    id_ = std::exchange(other.id_, 0u);
  }
  return *this;
}

void GpuTexture::Upload(Format format, int width, int height, const std::uint8_t* pixels) {
  if (!id_) gl.GenTextures(1, &id_);
  gl.BindTexture(GL_TEXTURE_2D, id_);
  // Rows arrive tightly packed. With GL's default alignment of 4, an R8 image 5 pixels wide would
  // be read 8 bytes per row and come out skewed.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (format == Format::R8) {
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  } else {
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
  // Set before GenerateMipmap so that it stops at level 2.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
  gl.GenerateMipmap(GL_TEXTURE_2D);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GpuTexture::Bind(int unit) const {
  gl.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  gl.BindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace frontend
