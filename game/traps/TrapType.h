#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// The kinds of trap (TrapController::TrapType). The names are part of the saved keys
// ("TrapCount_FlameThrower") and are spelled exactly so.
enum class TrapType : std::int32_t {
  SpikeTrap = 0,
  SlowTrap = 1,
  Turret = 2,
  ArrowShooter = 3,
  GrenadeLauncher = 4,
  FlameThrower = 5,
  EletricTrap = 6,
  MachineGun = 7,
};

template <>
struct EnumTraits<TrapType> {
  static constexpr std::array<std::string_view, 8> names{"SpikeTrap",       "SlowTrap",     "Turret",      "ArrowShooter",
                                                         "GrenadeLauncher", "FlameThrower", "EletricTrap", "MachineGun"};
};

// Whether the kind picks the nearest enemy, turns its top toward it and fires projectiles.
constexpr bool IsAimingTrap(TrapType type) {
  return type == TrapType::Turret || type == TrapType::ArrowShooter || type == TrapType::GrenadeLauncher ||
         type == TrapType::FlameThrower || type == TrapType::MachineGun;
}

// Whether the kind acts on enemies that enter its trigger volume.
constexpr bool IsContactTrap(TrapType type) { return type == TrapType::SpikeTrap || type == TrapType::SlowTrap; }

}  // namespace game
