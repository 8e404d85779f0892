#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

// A polyline through set positions, in world space or in the transform's local space, with a
// width and colour going from the start value at the first point to the end value at the last.
class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;
  bool loop = false;  // joins the last point back to the first
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin, or drops points from the end; a negative count is ignored
  // (false).
  bool SetPositionCount(int count);
  void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
  const std::vector<glm::vec3>& Positions() const { return positions_; }
  // Out-of-range indices change nothing (false) and read as the origin.
  bool SetPosition(int index, const glm::vec3& position);
  glm::vec3 GetPosition(int index) const;
  glm::vec3 WorldPosition(int index) const;

  // Width and colour at fraction f (0 first point, 1 last point) along the line.
  float WidthAt(float f) const;
  glm::vec4 ColorAt(float f) const;

  Bounds WorldBounds() const override;

 protected:
  void Awake() override;

 private:
  std::vector<glm::vec3> positions_;
};

}  // namespace engine
