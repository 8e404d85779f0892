#include "game/traps/TrapController.h"

namespace game {

void TrapController::TemporarilyDisable(float seconds) {
  disable_.Stop();
  disable_ = StartSequence(DisableFor(seconds));
}

engine::Sequence TrapController::DisableFor(float seconds) {
  isDisabled = true;
  co_await engine::Wait(seconds);
  isDisabled = false;
}

}  // namespace game
