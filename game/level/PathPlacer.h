#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"

namespace engine {
class GameObject;
class PathCreator;
struct ObjectTemplate;
}  // namespace engine

namespace game {

// Lays the decoration of a lane along its path, under a holder object: the drawn lane (a
// LineRenderer on the holder, given the lane's sampled points) and, when a decoration template
// is set, one copy of it every `spacing` units along the lane. It rebuilds whenever the lane's
// path changes. The lane builder finds it to light up the materials under the holder.
class PathPlacer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> holder;  // parent of the decoration; the placer's own object when unset
  const engine::ObjectTemplate* decorationTemplate = nullptr;
  float spacing = 4.0f;     // distance between decoration copies along the lane
  float lineHeight = 0.02f;  // the drawn lane's height above the path

  engine::GameObject& Holder() const;
  // Rebuilds the drawn lane and the decoration copies from the lane's current path.
  void Place();
  const std::vector<engine::Ref<engine::GameObject>>& PlacedObjects() const { return placed_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::PathCreator* Lane() const;

  engine::Subscription pathUpdated_;
  std::vector<engine::Ref<engine::GameObject>> placed_;
};

}  // namespace game
