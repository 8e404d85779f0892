#pragma once

#include "engine/core/Component.h"
#include "engine/event/Subscription.h"

namespace game {

// The boot scene's loader: waits until the publisher's SDK reports that it is initialised (at
// once when it already is) and then requests the game scene.
class BootLoader : public engine::Component {
 public:
  int gameSceneIndex = 1;

  bool Requested() const { return requested_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void LoadGameScene();

  engine::Subscription initialized_;
  bool requested_ = false;
};

}  // namespace game
