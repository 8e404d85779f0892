#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavMeshSurface;
class Transform;

// A box that cuts a hole in walkable surfaces while it is switched on. One attached to a surface
// (under the surface's object, like a crate on a deck) carves only that surface and moves with
// it without rebuilding anything; a free one (a prop on the ground) carves every surface it
// overlaps. Switching it on or off applies at the next navigation query or frame step; moving it
// applies at the next frame step once it has moved more than carvingMoveThreshold relative to a
// surface. Only the mesh tiles it touches are rebuilt.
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

 private:
  friend class NavigationSystem;
  // The world box of the last carving pass, and what it was made from: most obstacles stand
  // still, so most passes reuse it.
  struct WorldBox {
    bool valid = false;
    std::uint64_t transformVersion = 0;
    glm::vec3 center{0.0f}, size{0.0f};
    glm::vec3 lo{0.0f}, hi{0.0f};
  };
  WorldBox box_;
  // The surface it rides (GetComponentInParent) and what that answer was read from: each
  // object up the chain and its components (count and newest), so a pass that finds them all
  // the same reuses it.
  struct Home {
    bool valid = false;
    NavMeshSurface* surface = nullptr;
    std::vector<std::pair<const Transform*, std::uint64_t>> chain;
  };
  Home home_;
};

}  // namespace engine
