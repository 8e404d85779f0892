/*
 * Works out one local position per frame from orbit, steering and bob, in that order, and writes
 * it once. The origin saved in Start anchors the height and the steering limit.
 */
#include "frontend/demo/DemoMotion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"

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
    tr.SetLocalRotation(engine::math::LookRotation({std::cos(a), 0.0f, -std::sin(a)}));  // along the path
  }
  if (steered && dt > 0.0f) {
    const glm::vec2 axes = engine::Input::Of(scene()).Axes();
    p += glm::vec3(axes.x, 0.0f, axes.y) * steerSpeed * dt;
    glm::vec2 away{p.x - origin_.x, p.z - origin_.z};
    // With a limit of 2.5, an offset of (3, 4) is pulled back to (1.5, 2). The length test also
    // keeps a zero offset from being normalized.
    if (glm::length(away) > steerLimit) away = glm::normalize(away) * steerLimit;
    p.x = origin_.x + away.x;
    p.z = origin_.z + away.y;
    if (glm::length(axes) > 0.05f) tr.SetLocalRotation(engine::math::LookRotation({axes.x, 0.0f, axes.y}));
  }
  // The height is set from the origin, not added to, so bobbing does not build up over frames.
  if (bobHeight != 0.0f) p.y = origin_.y + bobHeight * std::sin(bobSpeed * t + orbitPhase);
  tr.SetLocalPosition(p);
  if (spin != glm::vec3(0.0f)) tr.Rotate(spin * dt);
  if (engine::Image* fill = healthFill.Get()) fill->SetFillAmount(0.55f + 0.4f * std::sin(0.7f * t + orbitPhase));
}

}  // namespace frontend
