#pragma once

#include "game/ui/eScreen.h"  // the overlay screens that game logic opens on request

namespace engine {
class Scene;
}

namespace game {

// What game logic asks of the screen manager. The screen manager component implements it; callers
// find it in their scene (ScreenRequests) and do nothing when the scene has none.
class IScreenManager {
 public:
  virtual ~IScreenManager() = default;
  virtual void ShowScreen(eScreen screen, bool closeOtherScreens) = 0;
  virtual void HideScreen(eScreen screen, bool closeOtherScreens) = 0;
};

class ScreenRequests {
 public:
  // The scene's screen manager, or none.
  static IScreenManager* Find(const engine::Scene& scene);
  static void ShowScreen(const engine::Scene& scene, eScreen screen, bool closeOtherScreens = false);
  static void HideScreen(const engine::Scene& scene, eScreen screen, bool closeOtherScreens = false);
};

}  // namespace game
