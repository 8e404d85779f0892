#pragma once

#include "engine/sequence/Sequence.h"
#include "game/core/Singleton.h"

namespace engine {
struct ObjectTemplate;
}

namespace game {

// The character's health.
//
// Placeholder: only what the enemies, their projectiles and their hazards call. The player
// subsystem completes it (shield, bars, floating numbers, healing window, death and revive,
// stat reloading).
class PlayerStates : public Singleton<PlayerStates> {
 public:
  enum class PlayerMode { Active = 0, Passive = 1 };

  PlayerMode currentMode = PlayerMode::Active;
  bool isDead = false;
  float currentHealth = 100.0f;
  float maxHealth = 100.0f;
  // Template of the rising damage text (a FloatingText), set on the scene object.
  const engine::ObjectTemplate* FloatingText = nullptr;

  // True unless the mode is Passive.
  bool canTakeDamage() const { return currentMode != PlayerMode::Passive; }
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
