#pragma once

namespace frontend {

// The device vibrations the game asks for.
enum class HapticKind { Selection, Success, Warning, LightImpact, MediumImpact, HeavyImpact };

// How a vibration feels on a gamepad: the two motors' strengths (0..1) and how long.
struct RumblePattern {
  float lowFrequency;
  float highFrequency;
  int milliseconds;
};

// Short ticks for selections, firmer and longer as the impact grows, a double-length buzz
// for warnings.
constexpr RumblePattern RumbleFor(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection: return {0.0f, 0.25f, 25};
    case HapticKind::Success: return {0.3f, 0.6f, 120};
    case HapticKind::Warning: return {0.6f, 0.4f, 200};
    case HapticKind::LightImpact: return {0.15f, 0.3f, 40};
    case HapticKind::MediumImpact: return {0.45f, 0.5f, 70};
    case HapticKind::HeavyImpact: return {0.9f, 0.7f, 120};
  }
  return {0.0f, 0.0f, 0};
}

}  // namespace frontend
