/*
 * Resolves a link's two ends to world positions and enters the link in the scene's
 * NavigationSystem while it is enabled. The ends are worked out on each call and nothing is
 * cached, so they follow moving objects.
 */
#include "engine/navigation/OffMeshLink.h"

#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

glm::vec3 OffMeshLink::StartPosition() const {
  if (GameObject* go = startTransform.Get()) return go->transform().Position();
  return transform().TransformPoint(startPoint);
}

glm::vec3 OffMeshLink::EndPosition() const {
  if (GameObject* go = endTransform.Get()) return go->transform().Position();
  return transform().TransformPoint(endPoint);
}

NavMeshSurface* OffMeshLink::OwnerSurface() const { return gameObject().GetComponentInParent<NavMeshSurface>(); }

void OffMeshLink::OnEnable() { scene().AddSystem<NavigationSystem>().Register(*this); }

void OffMeshLink::OnDisable() {
  // Only looks the system up, so switching a link off does not create one.
  if (auto* system = scene().GetSystem<NavigationSystem>()) system->Unregister(*this);
}

}  // namespace engine
