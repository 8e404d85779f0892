#pragma once

#include "engine/haptics/HapticsBackend.h"

namespace engine {

// Vibrates nothing: the headless game and the default.
class NullHapticsBackend final : public HapticsBackend {
 public:
  void Vibrate(HapticKind) override {}
};

}  // namespace engine
