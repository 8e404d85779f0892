#pragma once

#include "engine/core/Component.h"
#include "engine/event/Subscription.h"

namespace game {

// One button of a choice room (a perk or a weapon): it remembers its index and hands a click to
// the room manager. It listens to the button on its own object while switched on.
class RoomChoiceButton : public engine::Component {
 public:
  enum class Kind { Perk, Weapon };

  Kind kind = Kind::Perk;
  int index = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription click_;
};

}  // namespace game
