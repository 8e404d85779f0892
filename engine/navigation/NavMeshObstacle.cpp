/*
 * Ties an obstacle's enabled state to the scene's NavigationSystem: enabling registers it and
 * disabling unregisters it. Both, like MarkChanged, only flag carving as dirty; no mesh is touched
 * here.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/Scene.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

void NavMeshObstacle::MarkChanged() {
  if (auto* system = scene().GetSystem<NavigationSystem>()) system->MarkCarvingDirty();
}

void NavMeshObstacle::OnEnable() {
  auto& system = scene().AddSystem<NavigationSystem>();
  system.Register(*this);
  system.MarkCarvingDirty();
}

void NavMeshObstacle::OnDisable() {
  if (auto* system = scene().GetSystem<NavigationSystem>()) {
    system->Unregister(*this);
    system->MarkCarvingDirty();
  }
}

}  // namespace engine
