#pragma once

#include <vector>

#include "engine/haptics/HapticsBackend.h"

namespace engine {

// Records every vibration request in order, for tests.
class RecordingHapticsBackend final : public HapticsBackend {
 public:
  void Vibrate(HapticKind kind) override { calls_.push_back(kind); }
  const std::vector<HapticKind>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<HapticKind> calls_;
};

}  // namespace engine
