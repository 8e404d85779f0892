/*
 * Stores this bar's slider and label in the train's health pair, or otherwise its shield pair.
 */
#include "game/ui/TrainBarHud.h"

#include "game/train/TrainStates.h"

namespace game {

void TrainBarHud::Connect(TrainStates& train) const {
  if (bar == Bar::Health) {
    train.healthSlider = slider;
    train.currentHealthText = text;
  } else {
    train.shieldSlider = slider;
    train.currentShieldText = text;
  }
}

}  // namespace game
