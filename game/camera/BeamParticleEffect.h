#pragma once

#include "engine/core/Component.h"

namespace game {

// The flickering warning sphere of an explosive: it flickers faster and faster over `duration`
// seconds, then removes itself.
//
// Placeholder: only the duration the explosive sets (its fuse time). The visual-effects
// subsystem replaces it with the full effect (sphere renderer, flicker, removal).
class BeamParticleEffect : public engine::Component {
 public:
  float duration = 5.0f;
};

}  // namespace game
