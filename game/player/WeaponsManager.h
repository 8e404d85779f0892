#pragma once

#include "game/progression/eWeapon.h"

namespace game {

// The character's weapons.
//
// Placeholder: only the equipped kind, which an enemy reads to pick the effect of the passive
// damage it takes. The player subsystem completes the manager (targets, firing, magazines).
class WeaponsManager {
 public:
  static inline eWeapon _equipedWeapon = eWeapon::Gun;
};

}  // namespace game
