#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class OffMeshLink;
}  // namespace engine

namespace game {

class LinkZone;

// The way from a wagon onto the one behind it: an off-mesh link from the wagon's rear link point
// to the front link point of the next wagon, and the link zone over the gap from which the
// character may take it (either way). Both live on a child of the wagon, so they move with it;
// the link's far end is the next wagon's marker, so it follows that wagon through bends.
//
// The wagon chain connects its wagons after every change (added, removed, closed up); the last
// wagon of the chain, and a wagon off the train, has its link and zone switched off.
class WagonLink : public engine::Component {
 public:
  // Set on the wagon template.
  engine::Ref<engine::GameObject> frontPoint;  // where a jump from the wagon ahead lands
  engine::Ref<engine::GameObject> rearPoint;   // where the jump to the wagon behind starts
  engine::Ref<engine::GameObject> linkObject;  // carries the link and the zone
  engine::Ref<engine::OffMeshLink> link;
  engine::Ref<LinkZone> zone;

  // Links this wagon to `next` (the wagon right behind it), or switches its link off.
  void ConnectTo(WagonLink* next);
  // The wagon this one leads to now; none when its link is off.
  WagonLink* Next() const { return next_.Get(); }
  bool IsConnected() const;

 private:
  engine::Ref<WagonLink> next_;
};

}  // namespace game
