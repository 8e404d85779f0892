#pragma once

#include <algorithm>

#include "engine/core/Component.h"

namespace game {

// A trap's health.
//
// Placeholder: only the damage that enemies, their projectiles and their hazards deal. The
// traps subsystem completes it (bar, breaking, reactivation, repair, levels).
class TrapHealth : public engine::Component {
 public:
  float maxHealth = 100.0f;
  float currentHealth = 100.0f;

  void TakeDamage(float damage) {
    if (damage <= 0.0f) return;
    currentHealth = std::max(0.0f, currentHealth - damage);
  }
  float GetCurrentHealth() const { return currentHealth; }
  float GetMaxHealth() const { return maxHealth; }
};

}  // namespace game
