#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshRenderer.h"

namespace frontend {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// Triangles of one mesh, wound so that (b − a) × (c − a) points out of the surface.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;

  glm::vec3 BoundsMin() const;
  glm::vec3 BoundsMax() const;

  // Builds one of the built-in meshes.
  static MeshData Primitive(engine::PrimitiveMesh kind);
};

}  // namespace frontend
