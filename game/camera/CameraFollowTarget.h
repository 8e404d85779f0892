#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// Binds a virtual camera's follow and look-at targets to scene objects by name, for cameras
// described in content. Objects that come later (the train is built after the cameras, and
// anew at each reload) are looked for again every retryInterval seconds of real time while the
// target is missing.
class CameraFollowTarget : public engine::Component {
 public:
  std::string followName;
  std::string lookAtName;
  float retryInterval = 0.5f;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Resolve();
  double lastTry_ = -1.0e9;
};

}  // namespace game
