#pragma once

#include <deque>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

// A ribbon left behind by a moving object: each late update (after the parent constraints) the
// transform's world position is recorded when it has moved at least `minVertexDistance` from the
// last point, and points older than `time` seconds of game time fade out of the list. A front
// end draws the points, oldest first, then the transform's current position as the head; width
// and colour go from the start values at the head to the end values at the tail.
class TrailRenderer : public Renderer {
 public:
  struct Point {
    glm::vec3 position;
    double time;  // game time when recorded
  };

  float time = 5.0f;  // seconds a point lives
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float minVertexDistance = 0.1f;
  bool emitting = true;  // records new points; old ones still fade when off

  const std::deque<Point>& Points() const { return points_; }
  glm::vec3 Head() const;
  void Clear() { points_.clear(); }
  // Width and colour for a point of age `age` seconds.
  float WidthAt(float age) const;
  glm::vec4 ColorAt(float age) const;

  // One recording step at game time `now`; the render system calls it each frame.
  void Record(double now);

  Bounds WorldBounds() const override;

 protected:
  void Awake() override;

 private:
  std::deque<Point> points_;
};

}  // namespace engine
