#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace frontend {

// Keeps the demo alive: spins, bobs, circles a point, or walks where the player steers (the
// engine's movement axes: joystick, keys or stick). A health bar it is given breathes so its
// fill visibly moves. Runs on game time, so a paused demo stands still.
class DemoMotion : public engine::Component {
 public:
  glm::vec3 spin{0.0f};    // degrees per second about local axes
  float bobHeight = 0.0f;  // up-and-down amplitude
  float bobSpeed = 2.0f;   // radians per second
  glm::vec3 orbitCenter{0.0f};
  float orbitRadius = 0.0f;  // 0: no orbit
  float orbitSpeed = 0.5f;   // radians per second
  float orbitPhase = 0.0f;
  bool steered = false;  // walks with the movement axes at `steerSpeed`
  float steerSpeed = 4.0f;
  float steerLimit = 5.0f;  // how far from where it started it may walk
  engine::Ref<engine::Image> healthFill;

 protected:
  void Start() override;
  void Update() override;

 private:
  glm::vec3 origin_{0.0f};
};

}  // namespace frontend
