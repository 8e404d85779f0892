#pragma once

#include <glm/glm.hpp>

namespace engine {

// The on-screen joystick as logic only: the front end draws its base and knob where this says.
// A press anywhere in the active area (the lower part of the screen) places the base under the
// pointer; while held, the knob follows the pointer but stays within the radius of the base;
// the value is the knob's offset from the base over the radius, so each axis is in [-1, 1] and
// the length at most 1. A release (or switching it off) returns it to the centre, value zero.
// Positions are screen pixels (bottom-left origin).
class VirtualJoystick {
 public:
  // Radius of the knob's travel as a fraction of the screen's shorter side, so the control keeps
  // its size relative to the screen on every device.
  float RadiusFraction() const { return radiusFraction_; }
  void SetRadiusFraction(float fraction);
  // Height of the active area as a fraction of the screen height, measured from the bottom.
  float ActiveHeightFraction() const { return activeHeightFraction_; }
  void SetActiveHeightFraction(float fraction);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);

  // Whether a press at `position` on a screen of `screenSize` would start the joystick (ignores
  // what lies on top of it; the input layer asks the interface about that).
  bool CanStartAt(glm::vec2 position, glm::vec2 screenSize) const;
  // Starts a hold at `position` if it lies in the active area; returns whether it did.
  bool Press(glm::vec2 position, glm::vec2 screenSize);
  void Drag(glm::vec2 position);
  void Release();

  bool Active() const { return active_; }
  glm::vec2 BasePosition() const { return base_; }
  glm::vec2 KnobPosition() const { return knob_; }
  // Radius in pixels of the current (or last) hold.
  float Radius() const { return radius_; }

  glm::vec2 Value() const { return value_; }
  float Horizontal() const { return value_.x; }
  float Vertical() const { return value_.y; }

 private:
  float radiusFraction_ = 0.12f;
  float activeHeightFraction_ = 2.0f / 3.0f;
  bool enabled_ = true;
  bool active_ = false;
  glm::vec2 base_{0.0f};
  glm::vec2 knob_{0.0f};
  float radius_ = 0.0f;
  glm::vec2 value_{0.0f};
};

}  // namespace engine
