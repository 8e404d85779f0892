/*
 * Routes damage by tag to the health component on the object or its parents; the character and the
 * train fall back on their single instance, a trap does not.
 */
#include "game/enemies/AcidTargetType.h"

#include "game/player/PlayerStates.h"
#include "game/train/TrainStates.h"
#include "game/traps/TrapHealth.h"

namespace game {

void DealAcidDamage(engine::GameObject& object, float damage) {
  using engine::Tags;
  if (object.CompareTag(Tags::kPlayer)) {
    PlayerStates* states = object.GetComponentInParent<PlayerStates>();
    // Instance is asked for only when one exists; with none, the damage is dropped.
    if (!states && !PlayerStates::IsInstanceNull()) states = PlayerStates::Instance();
    if (states) states->TakeDamage(damage);
  } else if (object.CompareTag(Tags::kTrain)) {
    TrainStates* train = object.GetComponentInParent<TrainStates>();
    if (!train && !TrainStates::IsInstanceNull()) train = TrainStates::Instance();
    if (train) train->TakeDamage(damage);
  } else if (object.CompareTag(Tags::kTrap)) {
    if (auto* health = object.GetComponentInParent<TrapHealth>()) health->TakeDamage(damage);
  }
}

}  // namespace game
