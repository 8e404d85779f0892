#include "frontend/demo/DemoMotion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "frontend/demo/DemoShape.h"

namespace frontend {

void DemoMotion::Start() { origin_ = transform().LocalPosition(); }

void DemoMotion::Update() {
  const float dt = time().deltaTime;
  const auto t = static_cast<float>(time().time);
  engine::Transform& tr = transform();
  glm::vec3 p = tr.LocalPosition();

  if (orbitRadius > 0.0f) {
    const float a = orbitPhase + orbitSpeed * t;
    p = orbitCenter + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * orbitRadius;
    p.y = origin_.y;
    // Face along the path.
    tr.SetLocalRotation(engine::math::LookRotation({std::cos(a), 0.0f, -std::sin(a)}));
  }
  if (travelSpeed != 0.0f) {
    p.z = origin_.z + std::fmod(travelSpeed * t, travelWrap);
  }
  if (steered && dt > 0.0f) {
    p += glm::vec3(steering.x, 0.0f, steering.y) * steerSpeed * dt;
    glm::vec2 away{p.x - origin_.x, p.z - origin_.z};
    if (glm::length(away) > steerLimit) away = glm::normalize(away) * steerLimit;
    p.x = origin_.x + away.x;
    p.z = origin_.z + away.y;
    if (glm::length(steering) > 0.05f) tr.SetLocalRotation(engine::math::LookRotation({steering.x, 0.0f, steering.y}));
  }
  if (bobHeight != 0.0f) p.y = origin_.y + bobHeight * std::sin(bobSpeed * t + orbitPhase);
  tr.SetLocalPosition(p);
  if (spin != glm::vec3(0.0f)) tr.Rotate(spin * dt);

  // Health bars of the demo breathe so their fills visibly move.
  if (DemoShape* shape = gameObject().GetComponent<DemoShape>(); shape && shape->showHealthBar) {
    healthDrift_ += dt;
    shape->health = 0.55f + 0.4f * std::sin(0.7f * healthDrift_ + orbitPhase);
  }
}

}  // namespace frontend
