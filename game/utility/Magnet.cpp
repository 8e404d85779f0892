/*
 * Start collects the candidate objects into m_listItems, and Update draws those within
 * distanceToMagnet toward the magnet's position. Each item keeps its own speed, which grows only
 * while it is being pulled. Objects created after Start are not picked up.
 */
#include "game/utility/Magnet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

namespace game {

void Magnet::Start() {
  const engine::Transform& self = transform();
  for (engine::GameObject* object : scene().Objects()) {
    const int layer = object->Layer();
    // The range check comes first because shifting a 32-bit value by a negative amount or by 32
    // and more is undefined.
    if (layer < 0 || layer > 31 || !(m_LayerMask & (1u << layer))) continue;
    if (!object->ActiveInHierarchy() || object->IsDestroyRequested()) continue;
    // Pulling itself, its children or its parents would make the magnet swallow or chase itself.
    if (object->transform().IsChildOf(self) || self.IsChildOf(object->transform())) continue;
    m_listItems.push_back(MagnetItem{engine::Ref<engine::GameObject>(object), 3.0f});
  }
}

void Magnet::Update() {
  if (!m_enableMagnet) return;
  const glm::vec3 center = transform().Position();
  const float dt = time().deltaTime;
  // Destruction waits until the list has been walked and cleaned.
  std::vector<engine::GameObject*> arrived;
  for (MagnetItem& item : m_listItems) {
    engine::GameObject* object = item.gameObject.Get();
    if (!object) continue;
    engine::Transform& t = object->transform();
    const float d = engine::math::Distance(t.Position(), center);
    if (d >= distanceToMagnet) continue;
    if (d < distanceToDestroy) {
      arrived.push_back(object);
      continue;
    }
    // Covers a fraction of the remaining distance: a dt of 0.02 at speed 3 moves 6% closer. The
    // clamp prevents overshooting the center.
    t.SetPosition(engine::math::Lerp(t.Position(), center, std::clamp(dt * item.speed, 0.0f, 1.0f)));
    item.speed += speedIncreaseMagnet;
  }
  // Arrived items leave the list with their objects; items destroyed elsewhere leave quietly.
  m_listItems.erase(std::remove_if(m_listItems.begin(), m_listItems.end(),
                                   [&](const MagnetItem& i) {
                                     engine::GameObject* o = i.gameObject.Get();
                                     return !o || std::find(arrived.begin(), arrived.end(), o) != arrived.end();
                                   }),
                    m_listItems.end());
  for (engine::GameObject* o : arrived) scene().Destroy(*o);
}

}  // namespace game
