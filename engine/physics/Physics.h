#pragma once

#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Static entry to the collision world of the current scene (Scene::Current()), for game code
// that asks "what is around this point". Each call goes to PhysicsWorld::Of(current scene); see
// PhysicsWorld for the order of results and when transforms are seen. Without a current scene
// the queries find nothing and the setters do nothing.
class Physics {
 public:
  static PhysicsWorld* World();

  static glm::vec3 Gravity();
  static void SetGravity(const glm::vec3& gravity);
  static void SyncTransforms();
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);

  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                              LayerMask mask = Layers::kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::kInclude);
  static std::size_t OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results,
                                           LayerMask mask = Layers::kAllLayers,
                                           QueryTriggers triggers = QueryTriggers::kInclude);
  // A view into the world's buffer, valid until its next query (empty without a scene).
  static std::span<Collider* const> OverlapSphereView(const glm::vec3& center, float radius,
                                                      LayerMask mask = Layers::kAllLayers,
                                                      QueryTriggers triggers = QueryTriggers::kInclude);
  static bool CheckSphere(const glm::vec3& center, float radius, LayerMask mask = Layers::kAllLayers,
                          QueryTriggers triggers = QueryTriggers::kInclude);
  static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance = PhysicsWorld::kInfinity,
                                           LayerMask mask = Layers::kDefaultRaycastLayers,
                                           QueryTriggers triggers = QueryTriggers::kInclude);
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = PhysicsWorld::kInfinity,
                                            LayerMask mask = Layers::kDefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::kInclude);
};

}  // namespace engine
