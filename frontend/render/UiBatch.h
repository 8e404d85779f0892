#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/render/FrameTypes.h"

namespace frontend {

// Triangles of the user interface in draw order, for one space (the screen, or the world for
// world-space canvases). Positions arrive already transformed into that space.
class UiBatch {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  bool Empty() const { return indices_.empty(); }

  // Corners in order bottom-left, bottom-right, top-right, top-left; `uv` likewise.
  void AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], std::uint32_t color, float mode);
  void AddTriangle(const glm::vec3 (&corners)[3], const glm::vec2 (&uv)[3], std::uint32_t color, float mode);

  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace frontend
