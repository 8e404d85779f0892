#pragma once

#include "engine/sequence/Sequence.h"
#include "game/core/Singleton.h"

namespace game {

// The train's health.
//
// Placeholder: only what the enemies, their projectiles and their hazards call. The train
// subsystem completes it (shield, regeneration, bars, warning light, destruction).
class TrainStates : public Singleton<TrainStates> {
 public:
  enum class TrainMode { Active = 0, Passive = 1 };

  TrainMode currentMode = TrainMode::Active;
  bool isDead = false;
  float currentHealth = 100.0f;
  float maxHealth = 100.0f;

  // True unless the mode is Passive.
  bool canTakeDamage() const { return currentMode != TrainMode::Passive; }
  // Health loss while Active; none for damage of 0 or less.
  void TakeDamage(float damage);
  // Stops a running damage over time and starts a new one: a tick of `amount` at once and every
  // `interval` seconds while less than `duration` has passed.
  void ApplyPassiveDamage(float duration, float interval, float amount);

 private:
  engine::Sequence PassiveDamage(float duration, float interval, float amount);
  engine::SequenceHandle passiveDamage_;
};

}  // namespace game
