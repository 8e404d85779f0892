#include "game/player/PlayerStates.h"

#include <algorithm>

namespace game {

void PlayerStates::TakeDamage(float damage) {
  if (damage <= 0.0f || !canTakeDamage() || isDead) return;
  currentHealth = std::max(0.0f, currentHealth - damage);
  if (currentHealth <= 0.0f) isDead = true;
}

void PlayerStates::ApplyPassiveDamage(float duration, float interval, float amount) {
  passiveDamage_.Stop();
  passiveDamage_ = StartSequence(PassiveDamage(duration, interval, amount));
}

engine::Sequence PlayerStates::PassiveDamage(float duration, float interval, float amount) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    TakeDamage(amount);
    co_await engine::Wait(interval);
    elapsed += interval;
  }
}

}  // namespace game
