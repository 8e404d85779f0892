#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

// A marker on the track with a trigger volume: when the train enters it, the player camera turns
// by half a turn (_RotateOpposite) or back. Colliders of objects with other tags are ignored.
class CameraRotateDetector : public engine::Component {
 public:
  bool _RotateOpposite = false;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
