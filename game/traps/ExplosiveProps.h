#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "game/enemies/EnemyTargetPriority.h"

namespace engine {
struct ObjectTemplate;
}

namespace game {

enum class eExplosiveProps { Mine = 0, Barrel = 1, Bomb = 2 };

// The game's explosive object.
//
// Placeholder: the bomb kind that enemies throw and carry, which goes off by itself when it
// first runs (at once, or after its fuse), creates its damage area, shows its effect, raises
// OnExplode and removes itself. The traps subsystem completes mines and barrels (triggers,
// respawn, warning beam, the saved tutorial key).
class ExplosiveProps : public engine::Component {
 public:
  eExplosiveProps m_propsType = eExplosiveProps::Bomb;
  float damage = 0.0f;
  int pushForce = 0;
  const engine::ObjectTemplate* damageAreaTemplate = nullptr;  // a DamageArea
  const engine::ObjectTemplate* m_ExplosionFX = nullptr;
  int m_ExplosionSize = 15;  // the damage area's scale on all three axes
  bool m_InstantExplosion = false;
  float m_DelayBeforeExplosion = 0.0f;
  EnemyTargetPriority targetedObject = EnemyTargetPriority::Random;

  engine::Event<> OnHitTrain;  // offered to listeners; the prop never raises it
  engine::Event<> OnExplode;

  bool destroyed = false;
  bool isTriggered = false;

  // Goes off now (once per arming).
  void Explode();

 protected:
  void Start() override;
};

}  // namespace game
