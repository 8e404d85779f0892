/*
 * Forwards static calls to the PhysicsWorld of whichever scene is current at the moment of the
 * call. World() does the lookup and the other functions go through it, so no state is kept here
 * and a change of scene takes effect on the next call. Each function carries its own fallback for
 * a null world: an empty result, zero, false or no action.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Scene.h"

namespace engine {

// Goes through PhysicsWorld::Of, so the first call in a scene that has no world yet creates one;
// null means only that there is no current scene.
PhysicsWorld* Physics::World() {
  Scene* scene = Scene::Current();
  return scene ? &PhysicsWorld::Of(*scene) : nullptr;
}

// Without a scene this reports a fixed downward 9.81, so callers that compute with gravity get a
// usable vector instead of zero.
glm::vec3 Physics::Gravity() {
  PhysicsWorld* w = World();
  return w ? w->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& gravity) {
  if (PhysicsWorld* w = World()) w->SetGravity(gravity);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = World()) w->SyncTransforms();
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld* w = World()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
  PhysicsWorld* w = World();
  return w ? w->OverlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

std::size_t Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results,
                                           LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* w = World();
  return w ? w->OverlapSphereNonAlloc(center, radius, results, mask, triggers) : 0;
}

// The span points into storage the world owns, so it must not outlive that world or the next
// query.
std::span<Collider* const> Physics::OverlapSphereView(const glm::vec3& center, float radius, LayerMask mask,
                                                      QueryTriggers triggers) {
  PhysicsWorld* w = World();
  return w ? w->OverlapSphereView(center, radius, mask, triggers) : std::span<Collider* const>{};
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* w = World();
  return w && w->CheckSphere(center, radius, mask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* w = World();
  return w ? w->Raycast(origin, direction, maxDistance, mask, triggers) : std::nullopt;
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* w = World();
  return w ? w->RaycastAll(origin, direction, maxDistance, mask, triggers) : std::vector<RaycastHit>{};
}

}  // namespace engine
