#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/EnemyTargetPriority.h"
#include "game/traps/eExplosiveProps.h"

namespace engine {
class Collider;
class GameObject;
class NavMeshObstacle;
struct ObjectTemplate;
}  // namespace engine

namespace game {

// The game's one explosive object: a mine the character sets off by touching it, a barrel that
// a bullet sets off, or a bomb that goes off by itself (thrown by enemies, launched by the
// grenade launcher). It goes off at once or after its fuse: a damage area of its size, damage,
// push and target side, an explosion effect and a camera shake. Mines and barrels come back
// after their respawn delay; bombs are removed.
class ExplosiveProps : public engine::Component {
 public:
  eExplosiveProps m_propsType = eExplosiveProps::Mine;
  float damage = 0.0f;
  int pushForce = 0;
  const engine::ObjectTemplate* damageAreaTemplate = nullptr;  // a DamageArea
  const engine::ObjectTemplate* m_ExplosionFX = nullptr;
  float m_RespawnDelay = 30.0f;
  int m_ExplosionSize = 15;  // the damage area's scale on all three axes
  bool m_InstantExplosion = false;
  float m_DelayBeforeExplosion = 0.0f;
  bool m_HasRedBeam = false;
  const engine::ObjectTemplate* m_RedBeam = nullptr;  // a BeamParticleEffect
  EnemyTargetPriority targetedObject = EnemyTargetPriority::Random;

  // The camera shake of an explosion, set on the template.
  float shakeDuration = 0.25f;
  float shakeAmplitude = 3.0f;
  float shakeFrequency = 2.0f;

  engine::Event<> OnHitTrain;  // offered to listeners; the prop never raises it
  engine::Event<> OnExplode;

  bool destroyed = false;
  bool isTriggered = false;

  static constexpr const char* kTutorialMineKey = "TutoMine";

  // Goes off now (also when a damage area reaches it, which chains explosions). Nothing while
  // it is exploded and waiting to come back.
  void Explode();
  // Back to the ready state: shown, solid and ready to be set off.
  void Respawn();

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  // Explode at once or start the fuse.
  void Trigger();
  void StartFuse();
  void SetPresent(bool present);
  engine::Sequence Fuse(float seconds);
  engine::Sequence RespawnAfter(float seconds);

  std::vector<engine::Ref<engine::Component>> renderers_;
  std::vector<engine::Ref<engine::Collider>> colliders_;
  std::vector<engine::Ref<engine::NavMeshObstacle>> obstacles_;
  engine::Ref<engine::GameObject> beam_;
  engine::SequenceHandle fuse_;
  engine::SequenceHandle respawn_;
};

}  // namespace game
