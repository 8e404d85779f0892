/*
 * Defines the train's stat kinds with their text names, and a sheet that adds plain movement
 * numbers to the inherited upgrade handling. Those numbers are read straight from content and have
 * no level.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/progression/UpgradeDataBase.h"
#include "game/progression/UpgradeSheet.h"

namespace game {

enum class TrainPropertyType : std::int32_t {
  TrainHealth = 0,
  TrainHealthRegeneration = 1,
  TrainShield = 2,
  TrainShieldRegeneration = 3,
};

template <>
struct EnumTraits<TrainPropertyType> {
  static constexpr std::array<std::string_view, 4> names{"TrainHealth", "TrainHealthRegeneration", "TrainShield",
                                                         "TrainShieldRegeneration"};
};

// The train's upgrade sheet and its fixed movement settings (content/train_data.json).
class TrainData : public UpgradeSheet<TrainPropertyType, UpgradeDataScriptable> {
 public:
  // These initial values are repeated as the fallbacks in Load, so a default has to be changed in
  // both places.
  float TrainMaxSpeed = 2.0f;
  float TrainAcceleration = 5.0f;
  float TrainDeAcceleration = 5.0f;
  float UnitSpacing = 9.1f;
  float TrainBoostSpeed = 10.0f;

  void Load(const engine::content::Field& root);
};

}  // namespace game
