#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Keeps a world-space panel (the character's bars) turned the same way whatever way its parent
// faces: toward the main camera when there is one and `faceCamera` is set, else at a fixed
// rotation.
class FaceCamera : public engine::Component {
 public:
  bool faceCamera = true;
  glm::vec3 eulerAngles{50.0f, 0.0f, 0.0f};

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<engine::GameObject> camera_;
  int framesUntilSearch_ = 0;  // the camera is looked for again now and then while missing
};

}  // namespace game
