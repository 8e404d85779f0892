/*
 * Hands this zone to the AgentLinkMover found on the entering collider's object or its parents,
 * and clears it on exit; other colliders are ignored.
 */
#include "game/player/LinkZone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/AgentLinkMover.h"

namespace game {

void LinkZone::OnTriggerEnter(engine::Collider& other) {
  if (auto* mover = other.gameObject().GetComponentInParent<AgentLinkMover>()) mover->SetActiveLinkZone(*this);
}

void LinkZone::OnTriggerExit(engine::Collider& other) {
  if (auto* mover = other.gameObject().GetComponentInParent<AgentLinkMover>()) mover->ClearActiveLinkZone();
}

}  // namespace game
