#pragma once

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

namespace game {

// One trap on a wagon.
//
// Placeholder: only the disabling that a screaming enemy asks for. The traps subsystem
// completes it (finding enemies, aiming, firing, effects, destruction and repair).
class TrapController : public engine::Component {
 public:
  bool isDisabled = false;

  // Disabled for `seconds` of game time; a running disable is replaced by the new one.
  void TemporarilyDisable(float seconds);

 private:
  engine::Sequence DisableFor(float seconds);
  engine::SequenceHandle disable_;
};

}  // namespace game
