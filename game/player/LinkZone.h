#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class OffMeshLink;
}  // namespace engine

namespace game {

// A trigger volume in the level from which the character may jump along the zone's links: a
// collider carrying an AgentLinkMover that enters it gets the zone's links, and loses them when
// it leaves. Put a trigger collider on the same object.
class LinkZone : public engine::Component {
 public:
  std::vector<engine::Ref<engine::OffMeshLink>> zoneLinks;
  float facingAngleThreshold = 45.0f;  // degrees between the joystick and a link's direction

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
