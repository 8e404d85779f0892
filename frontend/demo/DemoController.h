#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
}  // namespace engine

namespace frontend {

// The demo's rules, all driven by the engine's input: the pause key (escape, or a gamepad's
// start) or the pause button freezes game time and shows the pause panel; pressing the screen
// clicks; every change sounds and vibrates through the engine's audio and haptics.
class DemoController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::AudioSource> sound;

  void WatchButton(engine::Button& button);
  bool Paused() const { return paused_; }
  void TogglePause();

 protected:
  void Update() override;

 private:
  bool paused_ = false;
  engine::Subscription buttonClick_;
};

}  // namespace frontend
