#pragma once

#include "engine/core/Component.h"

namespace frontend {

// Turns its object to face the same way as the main camera every frame, so a world-space
// canvas above an object (a health bar, a label) is always seen straight on.
class DemoBillboard : public engine::Component {
 protected:
  void LateUpdate() override;
};

}  // namespace frontend
