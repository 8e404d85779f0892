/*
 * Switches one canvas group between shown and hidden as the game state changes, listening to the
 * change event only while the component is enabled.
 */
#include "game/ui/HudStateGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"

namespace game {

bool HudStateGroup::ShownIn(GameStates state) const {
  return std::find(states.begin(), states.end(), state) != states.end();
}

void HudStateGroup::Apply(GameStates state) {
  engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
  // Added on first use, so the object needs no canvas group beforehand.
  if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
  const bool shown = ShownIn(state);
  group->SetAlpha(shown ? 1.0f : 0.0f);
  group->SetInteractable(shown);
  group->SetBlocksRaycasts(shown);
}

void HudStateGroup::OnEnable() {
  stateChange_ = GameManager::OnGameStateChange.Subscribe([this](GameStates state) { Apply(state); });
  // The event tells only of later changes, so the present state is applied at once.
  Apply(GameManager::IsInstanceNull() ? GameStates::Idle : GameManager::Instance()->GameState());
}

void HudStateGroup::OnDisable() { stateChange_.Reset(); }

}  // namespace game
