#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/event/Subscription.h"
#include "game/core/GameStates.h"

namespace game {

// A part of the head-up display that is seen only in some game states (the counters while
// playing and at a checkpoint, the train's bar while playing): outside them it turns
// transparent and lets touches through, its panels still running underneath, so that
// they are right when it comes back.
class HudStateGroup : public engine::Component {
 public:
  std::vector<GameStates> states;

  bool ShownIn(GameStates state) const;
  // Shows or hides the group for `state`.
  void Apply(GameStates state);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription stateChange_;
};

}  // namespace game
