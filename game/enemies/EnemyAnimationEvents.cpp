/*
 * Forwards the attack hit message to the controller that Awake looked up once; while that
 * reference gives nothing, the hit is dropped.
 */
#include "game/enemies/EnemyAnimationEvents.h"

#include "engine/core/GameObject.h"
#include "game/enemies/EnemyAIController.h"

namespace game {

void EnemyAnimationEvents::Awake() {
  controller = gameObject().GetComponentInParent<EnemyAIController>();
  RegisterMessage(kAttackHitMessage, [this] { OnAttackAnimationHit(); });
}

void EnemyAnimationEvents::OnAttackAnimationHit() {
  if (EnemyAIController* c = controller.Get()) c->OnAttackAnimationHit();
}

}  // namespace game
