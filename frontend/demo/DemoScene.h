#pragma once

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace frontend {

class FontAtlas;
class SpriteAtlas;
class UiPainter;
struct JoystickView;

// The renderer demo shown while the game scene is not part of the build: a train on its rails
// with a character, traps, enemies circling with health bars, a glowing lamp, a shield bubble,
// smoke and sparks, under a sun and a sky; and a head-up display on the screen canvas.
class DemoScene {
 public:
  static constexpr const char* kPlayerName = "Player";

  static void Build(engine::Scene& scene);
  // The steering the front end delivers (joystick or keys), x right, y forward.
  static void Steer(engine::Scene& scene, glm::vec2 axis);
  // Draws the demo's screen canvas of `canvasSize` units.
  static void DrawOverlay(UiPainter& painter, const SpriteAtlas& sprites, glm::vec2 canvasSize, bool paused,
                          double gameTime);
};

}  // namespace frontend
