#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/eSounds.h"
#include "game/ui/ScreenEffectOptions.h"
#include "game/ui/ScreenParameters.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// What overlay screens (ScreenBase) and game-state screens (ScreenBaseGameState) share: the
// settings of a full-screen panel and how it opens and closes.
//
// Opening: pause the game (with m_pauseGame, unless it is paused already); record the screen as
// current; switch it on with its parent canvas; make it interactive; fade it in and punch its
// scale (when set and the open effects include Animation); a haptic tick and the open sound
// (per the open effects).
// Closing (nothing when it is off): not interactive; fade out over half the fade time, or at
// once; the close effects; then switch it off, and when no other screen of its kind is still on,
// switch its parent canvas off and (with m_pauseGame) resume the game.
class ScreenPanel : public engine::Component {
 public:
  ScreenEffectOptions m_OpenEffects = ScreenEffectOptions::All;
  ScreenEffectOptions m_CloseEffects = ScreenEffectOptions::All;
  bool m_pauseGame = true;
  bool m_Fading = false;
  float m_FadeDuration = 0.4f;
  bool m_Bouncing = false;
  float m_Bounce = 0.1f;
  float m_BounceDuration = 0.15f;
  bool m_hasDifferentOpenSound = false;
  eSounds m_OpenSound = eSounds::MenuOpen;
  bool m_hasDifferentCloseSound = false;
  eSounds m_CloseSound = eSounds::MenuOpen;
  bool isInitialized = false;

  virtual void OpenScreen(const ScreenParameters& parameters);
  void OpenScreen() { OpenScreen({}); }
  virtual void CloseScreen();

  // A screen is open while its object is on (also while it fades out).
  bool IsOpen() const;
  // Fading out after a close.
  bool IsClosing() const { return closing_; }
  // The panel's canvas group (added when missing).
  engine::CanvasGroup& GetCanvasGroup();

 protected:
  void Awake() override;

  // Records this screen as the screen manager's current one of its kind.
  virtual void RecordAsCurrent() = 0;
  // Whether any screen of the same kind (overlay or game-state) is on anywhere.
  virtual bool AnyScreenOfKindOpen() const = 0;

 private:
  void PlayEffects(ScreenEffectOptions effects, eSounds sound) const;
  void SwitchOff();

  engine::Ref<engine::CanvasGroup> canvasGroup_;
  bool closing_ = false;
};

}  // namespace game
