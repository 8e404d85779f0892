/*
 * Stores a line's points and answers their world positions, the width and colour along it, and its
 * bounds. Index checks sit in SetPosition and GetPosition, and WorldPosition builds on the latter
 * before WorldBounds uses it.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

bool LineRenderer::SetPositionCount(int count) {
  if (count < 0) return false;
  positions_.resize(static_cast<std::size_t>(count), glm::vec3(0.0f));
  return true;
}

bool LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index < 0 || index >= PositionCount()) return false;
  positions_[static_cast<std::size_t>(index)] = position;
  return true;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return glm::vec3(0.0f);
  return positions_[static_cast<std::size_t>(index)];
}

glm::vec3 LineRenderer::WorldPosition(int index) const {
  const glm::vec3 p = GetPosition(index);
  // A bad index reads as the local origin, so in local mode it gives the transform's own position.
  return useWorldSpace ? p : transform().TransformPoint(p);
}

float LineRenderer::WidthAt(float f) const {
  f = std::clamp(f, 0.0f, 1.0f);
  return startWidth + (endWidth - startWidth) * f;
}

glm::vec4 LineRenderer::ColorAt(float f) const {
  f = std::clamp(f, 0.0f, 1.0f);
  return startColor + (endColor - startColor) * f;
}

Bounds LineRenderer::WorldBounds() const {
  if (positions_.empty()) return Bounds(transform().Position(), glm::vec3(0.0f));
  // Starting at the first point keeps the world origin out of the box.
  Bounds b(WorldPosition(0), glm::vec3(0.0f));
  for (int i = 1; i < PositionCount(); ++i) b.Encapsulate(WorldPosition(i));
  // Expand moves each side by half the amount, so a widest width of 1 adds 0.5 around the points.
  b.Expand(std::max(startWidth, endWidth));
  return b;
}

void LineRenderer::Awake() { RenderSystem::For(scene()).Register(*this); }

}  // namespace engine
