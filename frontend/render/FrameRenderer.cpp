/*
 * Runs the mesh, sky, effect and user interface passes over one RenderFrame and sets the depth,
 * culling and blending state they share between them. Each step inherits the state left by the one
 * before, so moving a call also changes how it draws.
 */
#include "frontend/render/FrameRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/gl/GlApi.h"
#include "frontend/render/EffectPass.h"
#include "frontend/render/MeshPass.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/render/SkyPass.h"
#include "frontend/render/UiPass.h"

namespace frontend {

FrameRenderer::FrameRenderer()
    : meshes_(std::make_unique<MeshPass>()),
      sky_(std::make_unique<SkyPass>()),
      effects_(std::make_unique<EffectPass>()),
      ui_(std::make_unique<UiPass>()) {}

// Defined here, where the pass types are complete, as unique_ptr needs to delete them.
FrameRenderer::~FrameRenderer() = default;

// Stops at the first pass that fails, leaving later ones uninitialised; do not render after false.
bool FrameRenderer::Init(const SpriteAtlas& sprites, const FontAtlas* font, const FontAtlas* bold, std::string& error) {
  return meshes_->Init(error) && sky_->Init(error) && effects_->Init(error) && ui_->Init(sprites, font, bold, error);
}

void FrameRenderer::Render(const RenderFrame& frame, glm::ivec2 size) {
  gl.Viewport(0, 0, size.x, size.y);
  // Meshes are wound counter-clockwise about their outward normals in a right-handed reading;
  // seen through our left-handed view that is clockwise on screen.
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  gl.FrontFace(GL_CW);
  gl.Disable(GL_BLEND);
  meshes_->Upload(frame);
  meshes_->DrawShadows(frame);

  gl.ClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
  // The depth mask also governs glClear, so depth writes must be on for the depth buffer to be
  // cleared.
  gl.DepthMask(GL_TRUE);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  meshes_->DrawOpaque(frame);
  meshes_->DrawOutlines(frame);
  sky_->DrawSky(frame);

  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended things are still tested against opaque depth but write none, so they cannot hide one
  // another.
  gl.DepthMask(GL_FALSE);
  meshes_->DrawTransparent(frame);
  // Billboards and ribbons have no fixed winding on screen, so culling could drop them.
  gl.Disable(GL_CULL_FACE);
  effects_->Draw(frame);
  gl.DepthFunc(GL_LEQUAL);
  ui_->Draw(frame.worldUi, frame.camera.ViewProjection());

  gl.Disable(GL_DEPTH_TEST);
  sky_->DrawVignette(frame);
  // One unit is one pixel from the bottom-left: at 540 by 960, (540, 960) maps to clip (1, 1).
  const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y), -1.0f, 1.0f);
  ui_->Draw(frame.screenUi, pixels);
  gl.DepthMask(GL_TRUE);
  gl.DepthFunc(GL_LESS);
}

std::vector<std::uint8_t> FrameRenderer::ReadPixels(glm::ivec2 size) const {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  // Rows are packed without padding, matching the vector's width * height * 4 bytes.
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  GLint framebuffer = 0;
  gl.GetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &framebuffer);
  // Only an offscreen framebuffer has colour attachments; the default one, bound as 0, is read
  // from its back buffer.
  gl.ReadBuffer(framebuffer != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK);
  gl.ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

}  // namespace frontend
