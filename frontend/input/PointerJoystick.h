#pragma once

#include <glm/glm.hpp>

#include "frontend/input/InputFrame.h"

namespace frontend {

// A floating on-screen joystick: a press anywhere sets its centre, dragging moves the knob up
// to `radius` away, and the value is the knob's offset over the radius. Only the pointer that
// pressed it steers it. Works in whatever units the pointer positions use.
class PointerJoystick {
 public:
  explicit PointerJoystick(float radius = 150.0f) : radius_(radius) {}

  void Handle(const PointerEvent& event);
  void Release();

  bool Active() const { return pointer_ >= 0; }
  glm::vec2 Center() const { return center_; }
  glm::vec2 Knob() const { return knob_; }
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  // −1..1 on each axis, length at most 1; zero when not held.
  glm::vec2 Value() const;

 private:
  float radius_;
  int pointer_ = -1;
  glm::vec2 center_{0.0f}, knob_{0.0f};
};

}  // namespace frontend
