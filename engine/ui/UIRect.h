#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size (x right, y up).
struct UIRect {
  glm::vec2 position{0.0f};
  glm::vec2 size{0.0f};

  static UIRect FromMinMax(glm::vec2 min, glm::vec2 max) { return {min, max - min}; }

  glm::vec2 Min() const { return position; }
  glm::vec2 Max() const { return position + size; }
  glm::vec2 Center() const { return position + size * 0.5f; }
  float XMin() const { return position.x; }
  float YMin() const { return position.y; }
  float XMax() const { return position.x + size.x; }
  float YMax() const { return position.y + size.y; }
  float Width() const { return size.x; }
  float Height() const { return size.y; }

  // Edges included.
  bool Contains(glm::vec2 p) const { return p.x >= XMin() && p.x <= XMax() && p.y >= YMin() && p.y <= YMax(); }
  bool Overlaps(const UIRect& o) const {
    return o.XMin() <= XMax() && o.XMax() >= XMin() && o.YMin() <= YMax() && o.YMax() >= YMin();
  }
  // The common part; zero-sized where they do not overlap.
  UIRect Intersect(const UIRect& o) const {
    const glm::vec2 lo = glm::max(Min(), o.Min());
    const glm::vec2 hi = glm::max(lo, glm::min(Max(), o.Max()));
    return FromMinMax(lo, hi);
  }

  bool operator==(const UIRect&) const = default;
};

}  // namespace engine
