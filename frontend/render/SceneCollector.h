#pragma once

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace frontend {

class FontAtlas;
class RenderFrame;
class SpriteAtlas;

// Reads what the scene shows into a RenderFrame: the camera, the lights, every visible mesh,
// particles, and the world-space canvases above objects (health bars, labels). It only reads
// the scene.
class SceneCollector {
 public:
  SceneCollector(const SpriteAtlas& sprites, const FontAtlas* font) : sprites_(sprites), font_(font) {}

  // `drawableSize` sets the camera's aspect.
  void Collect(engine::Scene& scene, glm::ivec2 drawableSize, RenderFrame& frame);

 private:
  const SpriteAtlas& sprites_;
  const FontAtlas* font_;
};

}  // namespace frontend
