#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class NavMeshObstacle;
}

namespace game {

// Keeps the rooms' enemies of the node flow from walking under the train. A node's ground is a
// field, not a strip beside the rails with the track kept clear, so while the train stands a
// carving box lies under each of its units (the locomotive and every wagon): enemies come up to
// its sides, where they board it and where the character's shots reach them. The boxes carve only
// once the train has stood still for `settleTime`: carving while it travels would rebuild the
// ground's mesh every frame, and no enemy is about then.
class TrainFootprint : public engine::Component {
 public:
  // Width and length of the box under each unit, on the ground (a unit's spacing long closes the
  // gaps between them).
  glm::vec2 size{5.0f, 9.1f};
  float settleTime = 0.3f;

  // Whether the boxes carve now.
  bool IsCarving() const { return carving_; }
  int BoxCount() const { return static_cast<int>(boxes_.size()); }

 protected:
  void LateUpdate() override;

 private:
  engine::NavMeshObstacle& Box(std::size_t index);
  void SetCarving(bool on);

  std::vector<engine::Ref<engine::NavMeshObstacle>> boxes_;
  float still_ = 0.0f;
  bool carving_ = false;
};

}  // namespace game
