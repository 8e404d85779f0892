#include "game/train/TrainStates.h"

#include <algorithm>

namespace game {

void TrainStates::TakeDamage(float damage) {
  if (damage <= 0.0f || !canTakeDamage() || isDead) return;
  currentHealth = std::max(0.0f, currentHealth - damage);
  if (currentHealth <= 0.0f) isDead = true;
}

void TrainStates::ApplyPassiveDamage(float duration, float interval, float amount) {
  passiveDamage_.Stop();
  passiveDamage_ = StartSequence(PassiveDamage(duration, interval, amount));
}

engine::Sequence TrainStates::PassiveDamage(float duration, float interval, float amount) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    TakeDamage(amount);
    co_await engine::Wait(interval);
    elapsed += interval;
  }
}

}  // namespace game
