/*
 * Keeps a queue of timestamped positions and derives the trail's width, colour and bounds from it.
 * Record drops expired points from the front, then may add one at the back, so the times stay in
 * order.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

glm::vec3 TrailRenderer::Head() const { return transform().Position(); }

float TrailRenderer::WidthAt(float age) const {
  // With time 5 and widths 1 to 0, age 2 gives 0.4 and a width of 0.6.
  const float f = time > 0.0f ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
  return startWidth + (endWidth - startWidth) * f;
}

glm::vec4 TrailRenderer::ColorAt(float age) const {
  const float f = time > 0.0f ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
  return startColor + (endColor - startColor) * f;
}

void TrailRenderer::Record(double now) {
  const double lifetime = std::max(0.0f, time);
  while (!points_.empty() && now - points_.front().time > lifetime) points_.pop_front();
  if (!emitting || lifetime <= 0.0) return;
  const glm::vec3 p = Head();
  const float minDistance = std::max(0.0f, minVertexDistance);
  // Measured from the last recorded point, so slow movement adds up until it is far enough.
  if (points_.empty() || glm::distance(points_.back().position, p) >= minDistance) points_.push_back({p, now});
}

Bounds TrailRenderer::WorldBounds() const {
  Bounds b(Head(), glm::vec3(0.0f));
  for (const Point& p : points_) b.Encapsulate(p.position);
  b.Expand(std::max(startWidth, endWidth));
  return b;
}

void TrailRenderer::Awake() { RenderSystem::For(scene()).Register(*this); }

}  // namespace engine
