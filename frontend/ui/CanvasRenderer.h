#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Scene;
class Text;
struct UIDrawItem;
}  // namespace engine

namespace frontend {

class FontAtlas;
class RenderFrame;
class SpriteAtlas;
struct TextStyle;

// Draws the interface's canvases as the engine lists them (CanvasSystem::DrawList, in draw
// order): images with their sprite, nine-slicing, fills and aspect; texts in their font, size,
// alignment and wrapping; grey-scale tone and mask clipping. World-space canvases go to the
// frame's world batch (seen through the camera), screen-overlay ones to its screen batch.
// Also measures texts for the engine's layout, with the same fonts.
class CanvasRenderer {
 public:
  CanvasRenderer(const SpriteAtlas& sprites, const FontAtlas* regular, const FontAtlas* bold)
      : sprites_(sprites), regular_(regular), bold_(bold) {}

  void Draw(const std::vector<engine::UIDrawItem>& items, RenderFrame& frame) const;
  // Lays the scene's canvases out and draws them.
  void Draw(engine::Scene& scene, RenderFrame& frame) const;
  // Installs Measure as the scene's text measurer.
  void InstallMeasurer(engine::Scene& scene) const;
  glm::vec2 Measure(const engine::Text& text, float maxWidth) const;

  static TextStyle StyleOf(const engine::Text& text);

 private:
  const SpriteAtlas& sprites_;
  const FontAtlas* regular_;
  const FontAtlas* bold_;
};

}  // namespace frontend
