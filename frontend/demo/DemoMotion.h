#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace frontend {

// Keeps the demo alive: spins, bobs, circles a point, rolls along +Z, or walks where the
// joystick points. Runs on game time, so a paused demo stands still.
class DemoMotion : public engine::Component {
 public:
  glm::vec3 spin{0.0f};          // degrees per second about local axes
  float bobHeight = 0.0f;        // up-and-down amplitude
  float bobSpeed = 2.0f;         // radians per second
  glm::vec3 orbitCenter{0.0f};
  float orbitRadius = 0.0f;      // 0: no orbit
  float orbitSpeed = 0.5f;       // radians per second
  float orbitPhase = 0.0f;
  float travelSpeed = 0.0f;      // along +Z, wrapping every `travelWrap` units
  float travelWrap = 40.0f;
  bool steered = false;          // moved by `steering` (x right, y forward) at `steerSpeed`
  glm::vec2 steering{0.0f};
  float steerSpeed = 4.0f;
  float steerLimit = 5.0f;       // how far from where it started it may walk

 protected:
  void Start() override;
  void Update() override;

 private:
  glm::vec3 origin_{0.0f};
  float healthDrift_ = 0.0f;
};

}  // namespace frontend
