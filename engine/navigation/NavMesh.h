#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshHit.h"

namespace engine {

class NavigationSystem;

// Scene-wide navigation queries for game code, on the current scene (Scene::Current()).
class NavMesh {
 public:
  static constexpr int AllAreas = NavMeshAreas::kAllAreas;

  // Nearest point on any surface within maxDistance of `point`, on an area of `areaMask`.
  static NavMeshHit SamplePosition(const glm::vec3& point, float maxDistance, int areaMask = AllAreas);
  // The area with that name, or -1.
  static int GetAreaFromName(std::string_view name);
  // The current scene's navigation (added when missing); null without a scene.
  static NavigationSystem* System();
};

}  // namespace engine
