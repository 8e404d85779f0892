/*
 * Runs the opening and closing of a full-screen panel, using the active flag of its object as the
 * open state. CloseScreen either calls SwitchOff directly or starts a fade whose completion calls
 * it; closing_ marks the time between. SwitchOff then releases the canvas and the pause, but only
 * when the derived class reports no other open screen of its kind.
 */
#include "game/ui/ScreenPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

GameManager* Game() { return GameManager::IsInstanceNull() ? nullptr : GameManager::Instance(); }

// Looks at the direct parent only: a screen nested deeper under a canvas gets none, and its canvas
// is then neither switched on nor off.
engine::GameObject* ParentCanvas(const engine::Component& screen) {
  engine::Transform* parent = screen.transform().Parent();
  if (!parent || !parent->gameObject().GetComponent<engine::Canvas>()) return nullptr;
  return &parent->gameObject();
}

}  // namespace

void ScreenPanel::Awake() { GetCanvasGroup(); }

bool ScreenPanel::IsOpen() const { return gameObject().ActiveSelf(); }

engine::CanvasGroup& ScreenPanel::GetCanvasGroup() {
  if (engine::CanvasGroup* group = canvasGroup_.Get()) return *group;
  engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
  if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
  canvasGroup_ = group;
  return *group;
}

void ScreenPanel::OpenScreen(const ScreenParameters& /*parameters*/) {
  // A second pausing screen leaves the pause as it is: pausing again would record Paused as
  // the state to come back to, and the game would stay paused once both are closed.
  if (m_pauseGame && !GameManager::isGamePause) {
    if (GameManager* game = Game()) game->PauseTheGame();
  }
  RecordAsCurrent();

  isInitialized = true;
  // Needed when a screen is reopened during its fade-out: SwitchOff, which normally clears the
  // flag, will not run, and CloseScreen would keep returning early.
  closing_ = false;
  gameObject().SetActive(true);
  if (engine::GameObject* canvas = ParentCanvas(*this)) canvas->SetActive(true);

  engine::CanvasGroup& group = GetCanvasGroup();
  group.SetInteractable(true);
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  tweens.Kill(group);  // a fade-out still running would switch the screen off
  engine::CanvasGroup* g = &group;
  if (m_Fading && HasEffect(m_OpenEffects, ScreenEffectOptions::Animation)) {
    // The fade starts from 0 even when the screen is reopened half faded out.
    tweens
        .Float(
            group, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 1.0f, m_FadeDuration)
        .From(0.0f)
        .SetUpdate(true);
  } else {
    group.SetAlpha(1.0f);
  }
  if (m_Bouncing && HasEffect(m_OpenEffects, ScreenEffectOptions::Animation)) {
    tweens.Kill(transform(), true);  // back to the resting scale before punching it again
    // The punch is relative to the current scale: a scale of 1 with m_Bounce 0.1 gives a punch of
    // 0.1 on each axis.
    tweens.PunchScale(transform(), transform().LocalScale() * m_Bounce, m_BounceDuration, 1, 1.0f).SetUpdate(true);
  }
  PlayEffects(m_OpenEffects, m_hasDifferentOpenSound ? m_OpenSound : eSounds::MenuOpen);
}

void ScreenPanel::CloseScreen() {
  // The object stays on during the fade-out, so IsOpen alone would let a second close restart the
  // fade and repeat the effects.
  if (!IsOpen() || closing_) return;
  engine::CanvasGroup& group = GetCanvasGroup();
  group.SetInteractable(false);
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
  // A fade-in still running would work against the fade-out by raising the alpha.
  tweens.Kill(group);
  if (m_Fading && HasEffect(m_CloseEffects, ScreenEffectOptions::Animation)) {
    engine::CanvasGroup* g = &group;
    closing_ = true;
    // With the default m_FadeDuration of 0.4 the fade-out takes 0.2. It starts from the current
    // alpha, so closing halfway through a fade-in causes no jump.
    tweens
        .Float(
            group, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 0.0f, m_FadeDuration * 0.5f)
        .SetUpdate(true)
        .SetLink(*this)
        .OnComplete([this] { SwitchOff(); });
  } else {
    SwitchOff();
  }
  // With a fade these effects play as it starts, not when the screen goes off.
  PlayEffects(m_CloseEffects, m_hasDifferentCloseSound ? m_CloseSound : eSounds::MenuOpen);
}

void ScreenPanel::PlayEffects(ScreenEffectOptions effects, eSounds sound) const {
  if (HasEffect(effects, ScreenEffectOptions::Haptic)) HapticManager::Haptic(engine::HapticKind::Selection);
  if (HasEffect(effects, ScreenEffectOptions::Sound) && !SoundManager::IsInstanceNull()) {
    SoundManager::Instance()->PlaySoundFX(sound);
  }
}

void ScreenPanel::SwitchOff() {
  closing_ = false;
  // The object may have been switched off by other means during the fade; the canvas and the pause
  // are then left alone.
  if (!IsOpen()) return;
  // Must come before the query below, which would otherwise find this very screen and never
  // release the canvas or the pause.
  gameObject().SetActive(false);
  if (AnyScreenOfKindOpen()) return;
  if (engine::GameObject* canvas = ParentCanvas(*this)) canvas->SetActive(false);
  if (m_pauseGame) {
    if (GameManager* game = Game()) game->ResumeTheGame();
  }
}

}  // namespace game
