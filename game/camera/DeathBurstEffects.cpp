/*
 * Listens to the global enemy death event between OnEnable and OnDisable, and answers each death
 * with one instance of the burst template that takes its place, scale and colour from the enemy.
 */
#include "game/camera/DeathBurstEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "game/camera/TintableEffect.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/EnemyPropertySetter.h"

namespace game {

void DeathBurstEffects::OnEnable() {
  death_ =
      EnemyAIController::OnEnemyDeathGlobal.Subscribe([this](EnemyAIController& enemy) { HandleEnemyDeath(enemy); });
}

// The callback captures this component, so the subscription must not outlast it.
void DeathBurstEffects::OnDisable() { death_.Reset(); }

void DeathBurstEffects::HandleEnemyDeath(EnemyAIController& enemy) {
  if (!burst || !*burst) return;
  // The height grows with the enemy: at a height of 1 and a vertical scale of 2 the burst appears
  // 2 units above its position.
  const glm::vec3 at = enemy.transform().Position() + engine::math::kUp * (height * enemy.transform().LocalScale().y);
  engine::GameObject& fx = scene().Instantiate(*burst, at, engine::math::kIdentity);
  fx.transform().SetLocalScale(enemy.transform().LocalScale());
  const EnemyPropertySetter* setter = enemy.propertySetter.Get();
  const engine::Material* skin = setter ? setter->GetMaterialInstance() : nullptr;
  // Without a skin material or a TintableEffect the burst still plays and counts, just untinted.
  if (auto* tint = fx.GetComponent<TintableEffect>(); tint && skin) tint->Tint(skin->BaseColor());
  ++played_;
}

}  // namespace game
