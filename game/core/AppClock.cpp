/*
 * Looks the current scene up on every call, so no pointer is cached.
 */
#include "game/core/AppClock.h"

#include "engine/core/Scene.h"

namespace game {

double AppClock::RealtimeSinceStartup() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->time().unscaledTime : 0.0;
}

}  // namespace game
