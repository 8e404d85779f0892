/*
 * Splits the life of an acid patch between a sequence, which queries the physics world at fixed
 * intervals and deals the damage, and Update, which only drives the fading look. Both measure time
 * from startTime. Hits pass a tag filter and then a clock kept for each object.
 */
#include "game/enemies/AcidPool.h"

#include <array>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/EnemyRendering.h"
#include "engine/tween/TweenSystem.h"

namespace game {

void AcidPool::Start() {
  startTime = time().time;
  engine::TweenSystem::For(scene()).Scale(transform(), 1.0f, growDuration).From(glm::vec3(0.0f));
  StartSequence(DamageLoop());
}

engine::Sequence AcidPool::DamageLoop() {
  // The first tick comes at once; with a duration of 5 the ticks fall at about 0, 0.5 and so on up
  // to 4.5.
  while (time().time - startTime < duration) {
    DamageOnce();
    co_await engine::Wait(DamageTickRate);
  }
}

// A true result has already recorded `now`, so a second collider of the same object in the same
// pass gets false.
bool AcidPool::Due(engine::GameObject& object, double now) {
  for (auto& [who, when] : damagedObjects) {
    if (who.Get() != &object) continue;
    // A tick that comes round again counts as due despite rounding of the clock.
    if (now - when < DamageTickRate - 1e-4) return false;
    when = now;
    return true;
  }
  damagedObjects.emplace_back(&object, now);
  return true;
}

void AcidPool::DamageOnce() {
  static std::array<engine::Collider*, 128> buffer{};
  const std::size_t count = engine::PhysicsWorld::Of(scene()).OverlapSphereNonAlloc(
      transform().Position(), radius, std::span<engine::Collider*>(buffer.data(), buffer.size()));
  // Damage may run handlers that query again, so the targets are taken out of the buffer first.
  std::vector<engine::Ref<engine::GameObject>> targets;
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject& object = buffer[i]->gameObject();
    if (AcidTargets(targetType, object)) targets.emplace_back(&object);
  }
  const double now = time().time;
  for (const engine::Ref<engine::GameObject>& target : targets) {
    // With the defaults each hit deals 5 * 0.5 = 2.5.
    if (target && Due(*target, now)) DealAcidDamage(*target, damagePerSecond * DamageTickRate);
  }
}

void AcidPool::Update() {
  const float remaining = duration - static_cast<float>(time().time - startTime);
  if (remaining >= fadeTime) return;
  const float r = std::max(0.0f, remaining / fadeTime);
  EnemyRendering::SetColorAlpha(gameObject(), r);
  // A growth still running would overwrite the scale set below. With 0.5 of a 1 second fade left,
  // r is 0.5 and the scale 0.75.
  engine::TweenSystem::For(scene()).Kill(transform());
  transform().SetLocalScale(glm::vec3(0.5f + 0.5f * r));
}

}  // namespace game
