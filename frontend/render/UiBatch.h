#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/render/FrameTypes.h"

namespace frontend {

// Triangles of the user interface in draw order, for one space (the screen, or the world for
// world-space canvases). Positions arrive already transformed into that space. Runs of
// triangles share a clip rectangle (the masks of scroll views), drawn with one scissor each.
class UiBatch {
 public:
  struct Segment {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clipped = false;
    glm::vec4 clip{0.0f};  // x, y, width, height in drawable pixels
  };

  void Clear() {
    vertices_.clear();
    indices_.clear();
    segments_.clear();
    clipped_ = false;
  }
  bool Empty() const { return indices_.empty(); }

  // Triangles added from now on are cut to `clip` (x, y, width, height in pixels), or not.
  void SetClip(bool clipped, const glm::vec4& clip = glm::vec4(0.0f));
  // Greyness of what is added from now on.
  void SetGrey(float grey) { grey_ = grey; }

  // Corners in order bottom-left, bottom-right, top-right, top-left; `uv` likewise.
  void AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], std::uint32_t color, float mode);
  void AddTriangle(const glm::vec3 (&corners)[3], const glm::vec2 (&uv)[3], std::uint32_t color, float mode);

  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  const std::vector<Segment>& Segments() const { return segments_; }

 private:
  void Extend(std::uint32_t indexCount);

  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Segment> segments_;
  bool clipped_ = false;
  glm::vec4 clip_{0.0f};
  float grey_ = 0.0f;
};

}  // namespace frontend
