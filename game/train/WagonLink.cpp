/*
 * Points a wagon's off-mesh link at the wagon behind it and switches the link object on or off to
 * match.
 */
#include "game/train/WagonLink.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/OffMeshLink.h"

namespace game {

void WagonLink::ConnectTo(WagonLink* next) {
  if (next == this) next = nullptr;
  engine::OffMeshLink* l = link.Get();
  engine::GameObject* landing = next ? next->frontPoint.Get() : nullptr;
  // Without a landing marker or a link the wagon counts as unconnected, and linkObject is switched
  // off.
  next_ = landing && l ? next : nullptr;
  if (l) {
    l->startTransform = rearPoint;
    l->endTransform = landing;
  }
  if (engine::GameObject* object = linkObject.Get()) object->SetActive(next_.Get() != nullptr);
}

bool WagonLink::IsConnected() const {
  const engine::OffMeshLink* l = link.Get();
  return next_ && l && l->IsUsable() && l->endTransform;
}

}  // namespace game
