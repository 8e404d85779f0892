#pragma once

#include "engine/haptics/HapticsBackend.h"
#include "game/core/Singleton.h"

namespace game {

// Forwards vibration requests to the device's haptics facility while haptics are switched on in
// the settings.
class HapticManager : public Singleton<HapticManager> {
 public:
  // One vibration of the kind (Selection, Success, Warning, LightImpact, MediumImpact,
  // HeavyImpact) at the default intensity and sharpness; nothing while haptics are off.
  static void Haptic(engine::HapticKind kind);
};

}  // namespace game
