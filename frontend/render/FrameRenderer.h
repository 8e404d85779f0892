#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace frontend {

class EffectPass;
class FontAtlas;
class MeshPass;
class RenderFrame;
class SkyPass;
class SpriteAtlas;
class UiPass;

// Draws a RenderFrame with OpenGL in a fixed order: the sun's shadow map, opaque meshes, their
// outlines, sky, blended meshes, particles and lines, world-space canvases, vignette, screen
// canvas. Needs a current context.
class FrameRenderer {
 public:
  FrameRenderer();
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Compiles the shaders and uploads the atlases (either font may be null: no text in it).
  bool Init(const SpriteAtlas& sprites, const FontAtlas* font, const FontAtlas* bold, std::string& error);
  void Render(const RenderFrame& frame, glm::ivec2 drawableSize);
  // What was drawn (the bound offscreen target, else the back buffer) as RGBA8 rows, bottom row
  // first (OpenGL's order).
  std::vector<std::uint8_t> ReadPixels(glm::ivec2 size) const;

 private:
  std::unique_ptr<MeshPass> meshes_;
  std::unique_ptr<SkyPass> sky_;
  std::unique_ptr<EffectPass> effects_;
  std::unique_ptr<UiPass> ui_;
};

}  // namespace frontend
