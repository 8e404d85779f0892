#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "game/core/Singleton.h"

namespace game {

class PlayerController;
class PlayerStates;

// Routes the level's pause and resume and the character's death and revive to the character's
// controller and health. A pause or resume that comes while the character lies dead keeps it
// still and passive until it revives.
class PlayerManager : public Singleton<PlayerManager> {
 public:
  // Found on the character when created.
  engine::Ref<PlayerController> playerController;
  engine::Ref<PlayerStates> playerStates;

 protected:
  void OnAwakeEvent() override;
  void OnEnableEvent() override;
  void OnDisableEvent() override;

 private:
  void HandlePaused();
  void HandleResumed();
  void HandleDeath();
  void HandleRevive();
  bool IsDead() const;

  engine::Subscription paused_;
  engine::Subscription resumed_;
  engine::Subscription death_;
  engine::Subscription revive_;
};

}  // namespace game
