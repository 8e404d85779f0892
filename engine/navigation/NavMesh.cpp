/*
 * Forwards static navigation queries to the current scene's NavigationSystem, adding that system
 * when it is missing; without a current scene, a position query returns a default NavMeshHit and a
 * name lookup returns -1.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Scene.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

NavigationSystem* NavMesh::System() {
  Scene* scene = Scene::Current();
  return scene ? &scene->AddSystem<NavigationSystem>() : nullptr;
}

NavMeshHit NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, int areaMask) {
  NavigationSystem* system = System();
  return system ? system->SamplePosition(point, maxDistance, areaMask) : NavMeshHit{};
}

int NavMesh::GetAreaFromName(std::string_view name) {
  NavigationSystem* system = System();
  return system ? system->areas().GetAreaFromName(name) : -1;
}

}  // namespace engine
