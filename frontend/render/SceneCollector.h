#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace frontend {

class RenderFrame;

// Reads what the scene's render components show into a RenderFrame: the main camera, the
// lights, every mesh renderer that is on (with its material's colour, emission and surface),
// particles, trails and lines. It only reads the scene.
class SceneCollector {
 public:
  // The camera the frame is seen through: the main camera, else the first camera that is on.
  static engine::Camera* ViewCamera(engine::Scene& scene);
  // Fills the frame's camera and world parts for a drawable of `drawableSize` pixels (the
  // interface is drawn separately). Without a camera the frame shows only the sky. The front
  // end tells cameras the drawable's size before the steps; the view here keeps the drawable's
  // shape even in a frame where that has just changed.
  void Collect(engine::Scene& scene, glm::ivec2 drawableSize, RenderFrame& frame);

 private:
  std::vector<glm::vec3> points_;  // reused between ribbons
  std::vector<float> widths_;
  std::vector<glm::vec4> colors_;
};

}  // namespace frontend
