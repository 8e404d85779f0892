#pragma once

namespace game {

// A component that stands for an object's collisions, so that CameraViewColliderController can
// switch it off while the object is out of view. The engine's colliders are not in yet; until
// they are, a component that implements this is switched through its enabled flag.
class IViewCollider {
 public:
  virtual ~IViewCollider() = default;
};

}  // namespace game
