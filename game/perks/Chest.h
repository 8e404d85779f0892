#pragma once

#include "engine/event/StaticEvent.h"

namespace game {

// The reward chest placed on the track during a treasure deal.
//
// Placeholder: only the announcement that the perk station waits for. The perk offers
// subsystem replaces it with the chest (its animation callbacks, the coins it pays, its return
// to the pool), which keeps this event and its meaning.
class Chest {
 public:
  // The chest has paid out and gone back to the pool.
  static inline engine::StaticEvent<> ChestRewardComplete;
};

}  // namespace game
