/*
 * Carries out one blast from start to end. Start takes the radius from the object's scale, runs
 * Apply once and books the object's removal. Apply gathers the colliders in reach from the physics
 * world, finds for each the component that answers for it by the object's tag, and damages, pushes
 * or sets off that component once.
 */
#include "game/enemies/DamageArea.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Tags.h"
#include "game/enemies/EnemyAIController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStates.h"
#include "game/train/TrainStates.h"
#include "game/traps/ExplosiveProps.h"
#include "game/traps/TrapHealth.h"

namespace game {

void DamageArea::Start() {
  // A local x scale of 6 gives a radius of 3. It has to be set before Apply, which queries with
  // it.
  radius = transform().LocalScale().x * 0.5f;
  Apply();
  scene().Destroy(gameObject(), lifetime);
}

void DamageArea::Apply() {
  using engine::Tags;
  const engine::LayerMask mask = targetType == EnemyTargetPriority::Enemies ? enemiesLayerMask : playerLayerMask;
  static std::array<engine::Collider*, 256> buffer{};
  const glm::vec3 center = transform().Position();
  const std::size_t count = engine::PhysicsWorld::Of(scene()).OverlapSphereNonAlloc(
      center, radius, std::span<engine::Collider*>(buffer.data(), buffer.size()), mask);
  // The blast may set off other blasts, which query again: the hits are taken out first.
  std::vector<engine::Ref<engine::GameObject>> hits;
  hits.reserve(count);
  for (std::size_t i = 0; i < count; ++i) hits.emplace_back(&buffer[i]->gameObject());

  // One blast hurts each thing once, however many of its colliders it covers: the train is the
  // locomotive and every wagon, and all of them answer to the one train's health.
  std::vector<const void*> reached;
  reached.reserve(hits.size());
  // Notes a receiver as a side effect, so it stands last in each condition: one turned down by an
  // earlier test is not recorded.
  auto firstTime = [&reached](const void* receiver) {
    if (std::find(reached.begin(), reached.end(), receiver) != reached.end()) return false;
    reached.push_back(receiver);
    return true;
  };

  for (const engine::Ref<engine::GameObject>& hit : hits) {
    engine::GameObject* object = hit.Get();
    // A hit may be gone by its turn, after the damage or explosion of an earlier one.
    if (!object) continue;
    // The height is dropped after normalising, so an offset of (3, 4, 0) gives (0.6, 0, 0).
    // EnemyAIController::Push normalises again, so an enemy gets the full force.
    glm::vec3 d = engine::math::Normalized(object->transform().Position() - center);
    d.y = 0.0f;
    direction = d;
    if (object->CompareTag(Tags::kEnemy)) {
      auto* enemy = object->GetComponentInParent<EnemyAIController>();
      if (!enemy || !firstTime(enemy)) continue;
      enemy->TakeDamage(damage, scene().random().Range(0.0f, 100.0f) < criticalChance);
      enemy->Push(direction, static_cast<float>(pushForce), 0.0f);
    } else if (object->CompareTag(Tags::kPlayer)) {
      PlayerStates* states = object->GetComponentInParent<PlayerStates>();
      if (!states && !PlayerStates::IsInstanceNull()) states = PlayerStates::Instance();
      // While the character cannot take damage it is not pushed either.
      if (!states || !states->canTakeDamage() || !firstTime(states)) continue;
      if (auto* controller = object->GetComponentInParent<PlayerController>())
        controller->Push(direction, static_cast<float>(pushForce), characterPushTime);
      states->TakeDamage(damage);
    } else if (object->CompareTag(Tags::kTrain)) {
      TrainStates* train = object->GetComponentInParent<TrainStates>();
      if (!train && !TrainStates::IsInstanceNull()) train = TrainStates::Instance();
      if (!train || !train->canTakeDamage() || !firstTime(train)) continue;
      train->TakeDamage(damage);
    } else if (object->CompareTag(Tags::kTrap)) {
      auto* health = object->GetComponentInParent<TrapHealth>();
      if (!health || !firstTime(health)) continue;
      health->TakeDamage(damage);
    } else if (object->CompareTag(Tags::kExplosive)) {
      auto* explosive = object->GetComponentInParent<ExplosiveProps>();
      if (!explosive || !firstTime(explosive)) continue;
      explosive->Explode();
    } else {
      // Objects with other tags leave triggered as it was.
      continue;
    }
    triggered = true;
  }
}

}  // namespace game
