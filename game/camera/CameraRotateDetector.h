#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// A marker on the track: when the train passes it, the player camera turns by half a turn
// (_RotateOpposite) or back.
//
// HandleTriggerEnter is what the marker's trigger volume calls with the object that entered it;
// the collision world (and its trigger callback) is not in the engine yet, so the scene or a
// test calls it directly until then.
class CameraRotateDetector : public engine::Component {
 public:
  bool _RotateOpposite = false;

  // Objects tagged "Train" turn the camera; others are ignored.
  void HandleTriggerEnter(const engine::GameObject& other);
};

}  // namespace game
