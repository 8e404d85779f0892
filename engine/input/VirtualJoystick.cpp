/*
 * Turns pointer presses into a stick value. Press fixes the base and the radius for the whole
 * hold, Drag derives knob and value from them, and Release zeroes the value. Setters ignore
 * non-finite input, so the stored fractions stay usable.
 */
#include "engine/input/VirtualJoystick.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void VirtualJoystick::SetRadiusFraction(float fraction) {
  if (std::isfinite(fraction) && fraction > 0.0f) radiusFraction_ = fraction;
}

void VirtualJoystick::SetActiveHeightFraction(float fraction) {
  if (std::isfinite(fraction)) activeHeightFraction_ = std::clamp(fraction, 0.0f, 1.0f);
}

void VirtualJoystick::SetEnabled(bool value) {
  enabled_ = value;
  // Ends a running hold too, so a disabled stick cannot keep reporting a value.
  if (!value) Release();
}

bool VirtualJoystick::CanStartAt(glm::vec2 position, glm::vec2 screenSize) const {
  if (!enabled_ || !Finite(position) || !Finite(screenSize)) return false;
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return false;
  return position.x >= 0.0f && position.x <= screenSize.x && position.y >= 0.0f &&
         position.y <= screenSize.y * activeHeightFraction_;
}

bool VirtualJoystick::Press(glm::vec2 position, glm::vec2 screenSize) {
  if (!CanStartAt(position, screenSize)) return false;
  active_ = true;
  base_ = knob_ = position;
  // On a 1080 by 1920 screen the default 0.12 gives 129.6 pixels.
  radius_ = radiusFraction_ * std::min(screenSize.x, screenSize.y);
  value_ = glm::vec2(0.0f);
  return true;
}

void VirtualJoystick::Drag(glm::vec2 position) {
  if (!active_ || !Finite(position)) return;
  const glm::vec2 offset = position - base_;
  const float length = glm::length(offset);
  // Scales the offset back onto the circle and keeps its direction: 259.2 pixels right with radius
  // 129.6 becomes 129.6, value 1.
  const glm::vec2 clamped = length > radius_ ? offset * (radius_ / length) : offset;
  knob_ = base_ + clamped;
  value_ = clamped / radius_;
  // Rounding can leave the length a hair above 1.
  const float m = glm::length(value_);
  if (m > 1.0f) value_ /= m;
}

void VirtualJoystick::Release() {
  active_ = false;
  knob_ = base_;
  value_ = glm::vec2(0.0f);
}

}  // namespace engine
