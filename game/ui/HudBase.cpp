/*
 * Shows and hides a HUD panel by switching its object and setting its canvas group together.
 * Pausing hides it through the group alone: the object stays active, so the resume subscription
 * made in OnEnable survives to bring it back.
 */
#include "game/ui/HudBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"

namespace game {

// Finds or creates the group on demand, so callers work even before Awake has run.
engine::CanvasGroup& HudBase::GetCanvasGroup() {
  if (engine::CanvasGroup* group = _canvasGroup.Get()) return *group;
  engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
  if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
  _canvasGroup = group;
  return *group;
}

void HudBase::Awake() { GetCanvasGroup(); }

void HudBase::SetVisible(bool visible) {
  engine::CanvasGroup& group = GetCanvasGroup();
  group.SetAlpha(visible ? 1.0f : 0.0f);
  group.SetInteractable(visible);
  group.SetBlocksRaycasts(visible);
}

void HudBase::OpenScreen() {
  gameObject().SetActive(true);
  // The flag is set before the call, so an Initialize that opens the panel again does not run
  // twice.
  if (!isInitialize) {
    isInitialize = true;
    Initialize();
  }
  SetVisible(true);
}

void HudBase::CloseScreen() {
  gameObject().SetActive(false);
  SetVisible(false);
}

void HudBase::OnEnable() {
  if (!m_HideOnPause) return;
  pauseSubscription_ = GameManager::OnGameStateChange.Subscribe([this](GameStates state) {
    if (state != GameStates::Paused) return;
    const engine::CanvasGroup& group = GetCanvasGroup();
    // Read before hiding; a panel already invisible or not interactive stays hidden on resume.
    m_WasVisibleBeforePause = group.Alpha() > 0.0f && group.Interactable();
    SetVisible(false);
  });
  resumeSubscription_ = GameManager::OnLevelResume.Subscribe([this] {
    if (m_WasVisibleBeforePause) SetVisible(true);
  });
}

void HudBase::OnDisable() {
  pauseSubscription_.Reset();
  resumeSubscription_.Reset();
}

}  // namespace game
