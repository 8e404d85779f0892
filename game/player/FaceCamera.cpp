/*
 * Writes the object's rotation anew in LateUpdate, so one set earlier in the frame does not last.
 */
#include "game/player/FaceCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

namespace game {

void FaceCamera::LateUpdate() {
  if (faceCamera) {
    // The counter starts at 0, so the first call searches at once; after a miss the next search
    // comes 30 calls later.
    if (!camera_ && --framesUntilSearch_ <= 0) {
      camera_ = scene().FindWithTag("MainCamera");
      framesUntilSearch_ = 30;
    }
    if (const engine::GameObject* camera = camera_.Get()) {
      transform().SetRotation(camera->transform().Rotation());
      return;
    }
  }
  transform().SetRotation(engine::math::Euler(eulerAngles));
}

}  // namespace game
