#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A box that cuts a hole in the surfaces it overlaps while it is switched on (a prop on the
// ground, a crate on a deck). Switching it on or off applies at the next navigation query or
// frame step; moving it applies at the next frame step once it has moved more than
// carvingMoveThreshold relative to a surface. Only the mesh tiles it touches are rebuilt.
class NavMeshObstacle final : public Component {
 public:
  glm::vec3 center{0.0f};  // in the object's local frame
  glm::vec3 size{1.0f};
  bool carving = true;
  float carvingMoveThreshold = 0.1f;

  bool IsCarving() const { return carving && IsActiveAndEnabled(); }
  // Call after changing center, size or carving, so the change applies without waiting for the
  // next frame step.
  void MarkChanged();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
