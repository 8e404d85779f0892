#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "game/ui/eHud.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// A small panel of the HUD, shown and hidden by identity through the HUD manager. With
// m_HideOnPause it turns invisible while the game is paused and comes back on resume if it was
// visible before.
class HudBase : public engine::Component {
 public:
  eHud m_Hud = eHud::Settings;
  bool m_HideOnPause = false;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  bool isInitialize = false;
  bool m_WasVisibleBeforePause = false;

  // Switched on, initialised once, opaque, interactive and blocking input.
  virtual void OpenScreen();
  // Switched off, transparent, not interactive, not blocking.
  virtual void CloseScreen();

  engine::CanvasGroup& GetCanvasGroup();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Runs the first time the panel opens.
  virtual void Initialize() {}

 private:
  void SetVisible(bool visible);

  engine::Subscription pauseSubscription_;
  engine::Subscription resumeSubscription_;
};

}  // namespace game
