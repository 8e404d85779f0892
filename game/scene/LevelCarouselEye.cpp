/*
 * Builds a stateless autopilot screen that finds its objects afresh on each call and returns an
 * empty press whenever the carousel needs no step back.
 */
#include "game/scene/LevelCarouselEye.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/level/LevelUI.h"
#include "game/level/LevelUISelection.h"

namespace game {

AutopilotScreen LevelCarouselEye() {
  return [](engine::Scene& scene, std::uint64_t) -> AutopilotPress {
    const GameManager* game = scene.FindObjectOfType<GameManager>();
    if (!game || game->GameState() != GameStates::Idle) return {};
    const LevelUISelection* carousel = scene.FindObjectOfType<LevelUISelection>();
    if (!carousel) return {};
    const LevelUI* shown = carousel->currentSelectedLevelUI.Get();
    if (!shown || !shown->IsLocked()) return {};
    engine::Button* previous = carousel->buttonPrev.Get();
    // A button that is inactive or not interactable also gives an empty press, so no press is
    // spent on it.
    if (!previous || !previous->IsActiveAndEnabled() || !previous->IsInteractable()) return {};
    return {previous, "levelPrevious"};
  };
}

}  // namespace game
