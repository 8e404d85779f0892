#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Layers.h"

namespace engine {
class GameObject;
}

namespace game {

// One object the magnet pulls.
struct MagnetItem {
  engine::Ref<engine::GameObject> gameObject;
  float speed = 3.0f;
};

// Pulls the scene objects of chosen layers toward itself while enabled, faster and faster, and
// destroys them on arrival. The objects are collected once, when the magnet starts; objects of
// the magnet itself, its children and its parents are never pulled.
class Magnet : public engine::Component {
 public:
  engine::LayerMask m_LayerMask = engine::Layers::kAllLayers;
  bool m_enableMagnet = false;
  float distanceToMagnet = 5.0f;
  float distanceToDestroy = 0.1f;
  float speedIncreaseMagnet = 0.1f;
  std::vector<MagnetItem> m_listItems;

  engine::LayerMask layerMask() const { return m_LayerMask; }
  void setLayerMask(engine::LayerMask mask) { m_LayerMask = mask; }
  bool enableMagnet() const { return m_enableMagnet; }
  void setEnableMagnet(bool value) { m_enableMagnet = value; }

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
