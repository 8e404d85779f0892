#include "game/traps/ExplosiveProps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/camera/CameraManager.h"
#include "game/enemies/DamageArea.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"

namespace game {

void ExplosiveProps::Start() {
  if (m_propsType != eExplosiveProps::Bomb || isTriggered) return;
  if (m_InstantExplosion) {
    Explode();
    return;
  }
  isTriggered = true;
  Invoke([this] { Explode(); }, m_DelayBeforeExplosion);
}

void ExplosiveProps::Explode() {
  if (destroyed) return;
  HapticManager::Haptic(engine::HapticKind::Warning);
  if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(eSounds::Explosion);

  const glm::vec3 position = transform().Position();
  if (damageAreaTemplate && *damageAreaTemplate) {
    engine::GameObject& area = scene().Instantiate(*damageAreaTemplate, position, engine::math::kIdentity);
    area.transform().SetLocalScale(glm::vec3(static_cast<float>(m_ExplosionSize)));
    if (auto* d = area.GetComponent<DamageArea>()) {
      d->pushForce = pushForce;
      d->damage = damage;
      d->targetType = targetedObject;
    }
  }
  if (m_ExplosionFX && *m_ExplosionFX) scene().Instantiate(*m_ExplosionFX, position, engine::math::kIdentity);

  destroyed = true;
  isTriggered = true;
  if (!CameraManager::IsInstanceNull()) CameraManager::Instance()->Shake(0.25f, 3.0f, 2.0f);
  OnExplode.Raise();
  if (m_propsType == eExplosiveProps::Bomb) scene().Destroy(gameObject());
}

}  // namespace game
