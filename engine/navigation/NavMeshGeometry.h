#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/navigation/NavMeshAreas.h"

namespace engine {

// A piece of walkable geometry in a surface's local frame: a solid box (its top is the floor)
// or a flat plane (size.y is ignored; its +Y side is walkable).
struct NavMeshShape {
  enum class Kind { kBox, kPlane };

  Kind kind = Kind::kBox;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  int area = NavMeshAreas::kWalkable;

  bool operator==(const NavMeshShape&) const = default;
};

// A box in a surface's local frame that carves the walkable area inside it out
// (area kNotWalkable, the default) or gives the polygons inside it another area.
struct NavMeshVolume {
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  int area = NavMeshAreas::kNotWalkable;

  bool operator==(const NavMeshVolume&) const = default;
};

// Everything a surface is built from. Two surfaces with equal geometry and settings can share
// one built mesh.
struct NavMeshGeometry {
  std::vector<NavMeshShape> shapes;
  std::vector<NavMeshVolume> volumes;

  NavMeshGeometry& AddBox(const glm::vec3& center, const glm::vec3& size,
                          const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                          int area = NavMeshAreas::kWalkable) {
    shapes.push_back({NavMeshShape::Kind::kBox, center, size, rotation, area});
    return *this;
  }
  NavMeshGeometry& AddPlane(const glm::vec3& center, const glm::vec2& size,
                            const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                            int area = NavMeshAreas::kWalkable) {
    shapes.push_back({NavMeshShape::Kind::kPlane, center, glm::vec3(size.x, 0.0f, size.y), rotation, area});
    return *this;
  }
  // A box obstacle: nothing inside its footprint (between its bottom and top) is walkable.
  NavMeshGeometry& Carve(const glm::vec3& center, const glm::vec3& size,
                         const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    volumes.push_back({center, size, rotation, NavMeshAreas::kNotWalkable});
    return *this;
  }
  NavMeshGeometry& MarkArea(const glm::vec3& center, const glm::vec3& size, int area,
                            const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    volumes.push_back({center, size, rotation, area});
    return *this;
  }

  bool Empty() const { return shapes.empty(); }
  bool operator==(const NavMeshGeometry&) const = default;
};

}  // namespace engine
