#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

namespace game {

// Switches an object's collider off while the object is out of the camera's view, and on again
// when it comes back. Checked every checkInterval seconds of game time: the object is in view
// when a corner of its renderer's bounds (its position without a renderer) projects in front of
// the camera within the viewport widened by viewOffset on every side.
//
// The collider is `_collider` when set, else the object's first collider; it is switched through
// its enabled flag (so any component can stand in for it). Without a collider or a camera the
// controller switches itself off.
//
// It gives back only what it took: a collider its owner switched off (an exploded barrel waiting
// to come back) stays off when the object comes into view, and one its owner switched on while
// the object was out of view is switched off at the next check.
class CameraViewColliderController : public engine::Component {
 public:
  // The camera to check against; the camera manager's main camera (or the scene's first camera)
  // when not set.
  engine::Ref<engine::Camera> targetCamera;
  float viewOffset = 0.2f;
  float checkInterval = 0.1f;
  engine::Ref<engine::Component> _collider;
  engine::Ref<engine::Renderer> _renderer;
  bool wasVisible = true;
  double lastCheckTime = -1.0e9;
  // The collider is off because this controller switched it off.
  bool switchedOff = false;

  // Clamped to [0, 2].
  void SetViewOffset(float offset);
  // Whether the object is in view now.
  bool IsInView() const;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
