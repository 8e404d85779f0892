/*
 * Tracks one pointer from press to release and turns its drag into a stick value. Down claims the
 * pointer and fixes the centre, Move shifts the knob, and Up releases it.
 */
#include "frontend/input/PointerJoystick.h"

namespace frontend {

void PointerJoystick::Handle(const PointerEvent& e) {
  switch (e.phase) {
    case PointerEvent::Phase::Down:
      if (Active()) return;  // a second finger does not steal the stick
      pointer_ = e.id;
      center_ = knob_ = e.position;
      break;
    case PointerEvent::Phase::Move:
      if (e.id != pointer_ || !e.pressed) return;
      {
        glm::vec2 offset = e.position - center_;
        const float len = glm::length(offset);
        // Keeps the direction but limits the reach: with radius 150, an offset of (300, 0) becomes
        // (150, 0), a value of 1.
        if (len > radius_ && len > 0.0f) offset *= radius_ / len;
        knob_ = center_ + offset;
      }
      break;
    case PointerEvent::Phase::Up:
      if (e.id == pointer_) Release();
      break;
  }
}

void PointerJoystick::Release() {
  pointer_ = -1;
  knob_ = center_;
}

glm::vec2 PointerJoystick::Value() const {
  if (!Active() || radius_ <= 0.0f) return glm::vec2(0.0f);
  return (knob_ - center_) / radius_;
}

}  // namespace frontend
