/*
 * Takes a prop from ready through fused to exploded, and back to ready unless it is a bomb. A
 * touch, a bullet or a bomb's own start leads to Trigger, which explodes at once or runs the fuse
 * sequence; both ways end in Explode. The flags isTriggered and destroyed hold the state, and the
 * two sequence handles hold whichever wait is running. Explode spawns the blast, hides the parts
 * recorded in Awake and starts the respawn wait, after which Respawn clears both flags and shows
 * those parts again.
 */
#include "game/traps/ExplosiveProps.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Tags.h"
#include "engine/storage/KeyValueStore.h"
#include "game/camera/BeamParticleEffect.h"
#include "game/camera/CameraManager.h"
#include "game/enemies/DamageArea.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/traps/TrapVisuals.h"

namespace game {

void ExplosiveProps::Awake() {
  // The prop's own look, body and obstacle, as built: what an explosion hides until it comes
  // back (effects attached later are not part of it).
  TrapVisuals::CollectRenderers(gameObject(), renderers_);
  // Only colliders on the object itself are taken, while obstacles are also collected from its
  // children.
  for (engine::Collider* c : gameObject().GetComponents<engine::Collider>()) colliders_.emplace_back(c);
  for (engine::NavMeshObstacle* o : gameObject().GetComponentsInChildren<engine::NavMeshObstacle>(true))
    obstacles_.emplace_back(o);
}

void ExplosiveProps::OnEnable() {
  // Switched off while fused or waiting to come back: the wait starts again.
  if (destroyed) {
    if (m_propsType != eExplosiveProps::Bomb && !respawn_.Running()) respawn_ = StartSequence(RespawnAfter(m_RespawnDelay));
  } else if (isTriggered && !fuse_.Running()) {
    fuse_ = StartSequence(Fuse(m_DelayBeforeExplosion));
  }
}

void ExplosiveProps::Start() {
  // A blast that reached the bomb before its first start has already set isTriggered, so the bomb
  // is not set off twice.
  if (m_propsType == eExplosiveProps::Bomb && !isTriggered) Trigger();
}

void ExplosiveProps::OnTriggerEnter(engine::Collider& other) {
  if (isTriggered || destroyed) return;
  const engine::GameObject& object = other.gameObject();
  const bool reacts = (m_propsType == eExplosiveProps::Mine && object.CompareTag(engine::Tags::kPlayer)) ||
                      (m_propsType == eExplosiveProps::Barrel && object.CompareTag(engine::Tags::kBullet));
  if (reacts) Trigger();
}

void ExplosiveProps::Trigger() {
  if (m_InstantExplosion) {
    Explode();
  } else {
    StartFuse();
  }
}

void ExplosiveProps::StartFuse() {
  isTriggered = true;
  fuse_.Stop();
  fuse_ = StartSequence(Fuse(m_DelayBeforeExplosion));
  if (m_propsType == eExplosiveProps::Mine || m_propsType == eExplosiveProps::Barrel) {
    HapticManager::Haptic(engine::HapticKind::MediumImpact);
    if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(eSounds::ExplosiveTrigger);
  }
  if (m_HasRedBeam && m_RedBeam && *m_RedBeam) {
    if (engine::GameObject* old = beam_.Get()) scene().Destroy(*old);
    engine::GameObject& beam = scene().Instantiate(*m_RedBeam, transform().Position(), engine::math::kIdentity, &transform());
    beam.transform().SetLocalScale(glm::vec3(static_cast<float>(m_ExplosionSize)));
    // The beam's effect lasts exactly as long as the fuse, so the warning runs out when the blast
    // comes.
    if (auto* effect = beam.GetComponent<BeamParticleEffect>()) effect->duration = m_DelayBeforeExplosion;
    beam_ = &beam;
  }
  if (m_propsType == eExplosiveProps::Mine) {
    // The key is written once, the first time a mine's fuse is lit; a mine that explodes instantly
    // does not pass here.
    engine::KeyValueStore& store = engine::Prefs::Store();
    if (!store.HasKey(kTutorialMineKey)) {
      store.SetInt(kTutorialMineKey, 1);
      store.Save();
    }
  }
}

engine::Sequence ExplosiveProps::Fuse(float seconds) {
  co_await engine::Wait(seconds);
  Explode();
}

void ExplosiveProps::Explode() {
  // Two props within each other's blast cannot set each other off endlessly: the second call finds
  // the flag set and returns.
  if (destroyed) return;
  fuse_.Stop();
  HapticManager::Haptic(engine::HapticKind::Warning);
  if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(eSounds::Explosion);

  const glm::vec3 position = transform().Position();
  if (damageAreaTemplate && *damageAreaTemplate) {
    engine::GameObject& area = scene().Instantiate(*damageAreaTemplate, position, engine::math::kIdentity);
    area.transform().SetLocalScale(glm::vec3(static_cast<float>(m_ExplosionSize)));
    if (auto* blast = area.GetComponent<DamageArea>()) {
      blast->pushForce = pushForce;
      blast->damage = damage;
      blast->targetType = targetedObject;
    }
  }
  if (m_ExplosionFX && *m_ExplosionFX) scene().Instantiate(*m_ExplosionFX, position, engine::math::kIdentity);

  // Both flags are set before OnExplode is raised, so a listener that calls Explode again gets
  // nothing. isTriggered is set here too because an instant or chained blast never went through
  // StartFuse.
  destroyed = true;
  isTriggered = true;
  SetPresent(false);
  // The warning ends with the blast, also when a chained blast cut the fuse short.
  if (engine::GameObject* beam = beam_.Get()) scene().Destroy(*beam);
  beam_.Reset();

  if (!CameraManager::IsInstanceNull()) CameraManager::Instance()->Shake(shakeDuration, shakeAmplitude, shakeFrequency);
  // A listener may destroy this prop, so the members are read again only after the reference shows
  // it still exists. Without this check a respawn could be started on an object that is going
  // away.
  const engine::Ref<ExplosiveProps> self(this);
  OnExplode.Raise();
  if (!self || gameObject().IsDestroyRequested()) return;

  if (m_propsType == eExplosiveProps::Bomb) {
    scene().Destroy(gameObject());
  } else {
    respawn_.Stop();
    respawn_ = StartSequence(RespawnAfter(m_RespawnDelay));
  }
}

engine::Sequence ExplosiveProps::RespawnAfter(float seconds) {
  co_await engine::Wait(seconds);
  Respawn();
}

void ExplosiveProps::Respawn() {
  respawn_.Stop();
  destroyed = false;
  isTriggered = false;
  SetPresent(true);
}

// The references are checked one by one, since a recorded component may have been destroyed since
// Awake.
void ExplosiveProps::SetPresent(bool present) {
  for (const auto& r : renderers_) {
    if (engine::Component* renderer = r.Get()) renderer->SetEnabled(present);
  }
  for (const auto& c : colliders_) {
    if (engine::Collider* collider = c.Get()) collider->SetEnabled(present);
  }
  for (const auto& o : obstacles_) {
    if (engine::NavMeshObstacle* obstacle = o.Get()) obstacle->SetEnabled(present);
  }
}

}  // namespace game
