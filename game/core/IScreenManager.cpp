/*
 * Passes show and hide requests on to the scene's screen manager. The manager is looked up on
 * every request, so no pointer is kept that a scene reload could leave dangling.
 */
#include "game/core/IScreenManager.h"

#include "engine/core/Scene.h"

namespace game {

IScreenManager* ScreenRequests::Find(const engine::Scene& scene) { return scene.FindObjectOfType<IScreenManager>(true); }

void ScreenRequests::ShowScreen(const engine::Scene& scene, eScreen screen, bool closeOtherScreens) {
  if (IScreenManager* m = Find(scene)) m->ShowScreen(screen, closeOtherScreens);
}

void ScreenRequests::HideScreen(const engine::Scene& scene, eScreen screen, bool closeOtherScreens) {
  if (IScreenManager* m = Find(scene)) m->HideScreen(screen, closeOtherScreens);
}

}  // namespace game
