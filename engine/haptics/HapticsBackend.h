#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The device's vibration kinds; how each one feels is the backend's affair.
enum class HapticKind : std::uint8_t { Selection, Success, Warning, LightImpact, MediumImpact, HeavyImpact };

std::string_view HapticKindName(HapticKind kind);
std::optional<HapticKind> HapticKindFromName(std::string_view name);

// What vibrates: the front end supplies one (phone haptics, gamepad rumble); the null backend
// does nothing, and a recording backend lets tests see every request.
class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  // One vibration of the kind, at the device's default intensity and sharpness.
  virtual void Vibrate(HapticKind kind) = 0;
};

// The backend the game vibrates through; the null backend until one is installed.
class Haptics {
 public:
  static HapticsBackend& Backend();
  // Installs `backend` (not owned); nullptr goes back to the null backend.
  static void Use(HapticsBackend* backend);
  static void Play(HapticKind kind) { Backend().Vibrate(kind); }
};

// Installs a backend for the lifetime of this object, then restores the previous one.
class ScopedHapticsBackend {
 public:
  explicit ScopedHapticsBackend(HapticsBackend& backend);
  ~ScopedHapticsBackend();
  ScopedHapticsBackend(const ScopedHapticsBackend&) = delete;
  ScopedHapticsBackend& operator=(const ScopedHapticsBackend&) = delete;

 private:
  HapticsBackend* previous_;
};

}  // namespace engine
