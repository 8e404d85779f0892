#pragma once

namespace engine {
class Scene;
}

namespace frontend {

// The renderer demo (with --demo, or while the game scene has nothing to show), made only of engine
// components: a train on its rails with a character (steered by the joystick, keys or stick),
// traps firing beams, enemies circling with world-space health bars and a trail, a glowing lamp,
// a shield bubble, smoke and sparks, under a sun and a sky; and a head-up display on a
// screen-overlay canvas with a pause button and a pause panel.
class DemoScene {
 public:
  static constexpr const char* kPlayerName = "Player";

  static void Build(engine::Scene& scene);
};

}  // namespace frontend
