#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "game/ui/ScreenBase.h"

namespace engine {
class Button;
}

namespace game {

// The pause overlay (PauseMenu). It pauses the game while open (m_pauseGame); resume closes it
// (which resumes the game), quit leaves the run for the home screen.
class PauseScreen : public ScreenBase {
 public:
  engine::Ref<engine::Button> m_ResumeButton;
  engine::Ref<engine::Button> m_QuitButton;

  void Resume();
  void Quit();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription resume_;
  engine::Subscription quit_;
};

}  // namespace game
