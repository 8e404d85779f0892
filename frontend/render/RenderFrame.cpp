/*
 * Gathers one frame's meshes, lights and ribbons as plain CPU lists. Clear comes first, then the
 * camera is set, since culling, transparent depth and ribbon facing all read it as things are
 * added. CullToCamera stores the view's planes and AddMesh tests against them. Opaque meshes are
 * kept in one list per primitive, transparent ones in a single list that Finish sorts.
 */
#include "frontend/render/RenderFrame.h"

#include <algorithm>
#include <cmath>

namespace frontend {

// Camera, environment and clearColor keep their old values; the caller sets them.
void RenderFrame::Clear() {
  for (auto& list : opaque_) list.clear();
  transparent_.clear();
  billboards_.clear();
  ribbons_.clear();
  pointLights.clear();
  worldUi.Clear();
  screenUi.Clear();
  sun = FrameLight{};
  // Starting at zero lets the first directional light with a positive intensity become the sun.
  sun.intensity = 0.0f;
  vignette = glm::vec4(0.0f);
  culling_ = false;
  culled_ = 0;
}

namespace {
// Radius of a sphere around each primitive's origin that holds all of it.
constexpr float kBoundingRadius[kPrimitiveMeshCount] = {0.8661f, 0.5f, 1.0f, 1.1181f, 7.0711f, 0.7072f};
}  // namespace

void RenderFrame::CullToCamera() {
  // The six planes of the clip volume, read off the rows of view × projection.
  const glm::mat4 m = camera.ViewProjection();
  // glm stores columns first, so a row is picked across the four columns. A point is inside when
  // -w <= x <= w, and likewise for y and z, which makes each sum or difference below non-negative.
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (glm::vec4& p : planes_) {
    // Dividing by the normal's length turns the plane test into a distance in world units,
    // comparable with a radius.
    const float len = glm::length(glm::vec3(p));
    if (len > 0.0f) p /= len;
  }
  culling_ = true;
}

bool RenderFrame::AddMesh(PrimitiveMesh kind, const glm::mat4& model, const glm::vec4& color, const glm::vec3& emission,
                          bool transparent) {
  const glm::vec3 center(model[3]);
  if (culling_) {
    // The longest axis of the matrix scales the radius: a cube scaled by 1, 2 and 3 gets 0.8661 *
    // 3, about 2.6.
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                            glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
    const float radius = kBoundingRadius[static_cast<int>(kind)] * scale;
    for (const glm::vec4& p : planes_) {
      if (glm::dot(glm::vec3(p), center) + p.w < -radius) {
        ++culled_;
        return false;
      }
    }
  }
  MeshInstance instance{model, color, glm::vec4(emission, 0.0f)};
  if (!transparent) {
    opaque_[static_cast<int>(kind)].push_back(instance);
  } else {
    // Depth is measured along the view direction, not as straight distance to the camera.
    transparent_.push_back({kind, glm::dot(center - camera.position, camera.forward), instance});
  }
  return true;
}

void RenderFrame::AddLight(const FrameLight& light) {
  if (light.directional) {
    // The brightest directional light is the sun; the shader has one.
    if (light.intensity > sun.intensity) sun = light;
    return;
  }
  // Lights past the limit are dropped in the order they arrive, with no regard to distance or
  // brightness.
  if (static_cast<int>(pointLights.size()) < kMaxPointLights) pointLights.push_back(light);
}

void RenderFrame::AddRibbon(std::span<const glm::vec3> points, std::span<const float> widths,
                            std::span<const glm::vec4> colors) {
  const std::size_t n = std::min({points.size(), widths.size(), colors.size()});
  if (n < 2) return;
  // Each point spreads sideways, across the line and across the view.
  auto side = [&](std::size_t i) {
    // The direction runs from the previous point to the next; the two end points use their single
    // neighbour.
    const glm::vec3 along = points[i + 1 < n ? i + 1 : n - 1] - points[i == 0 ? 0 : i - 1];
    const glm::vec3 s = glm::cross(along, camera.position - points[i]);
    const float len = glm::length(s);
    // A line pointing straight at the camera has no sideways direction, so the ribbon narrows to
    // nothing there instead of dividing by zero.
    return len > 1e-6f ? s / len : glm::vec3(0.0f);
  };
  glm::vec3 prevLeft{}, prevRight{};
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3 offset = side(i) * (0.5f * widths[i]);
    const glm::vec3 left = points[i] - offset, right = points[i] + offset;
    // Two triangles per step: four distinct points give 18 vertices. A repeated point adds none.
    if (i > 0 && points[i] != points[i - 1]) {
      const glm::vec4 &c0 = colors[i - 1], &c1 = colors[i];
      ribbons_.insert(ribbons_.end(),
                      {{prevLeft, c0}, {prevRight, c0}, {right, c1}, {prevLeft, c0}, {right, c1}, {left, c1}});
    }
    prevLeft = left;
    prevRight = right;
  }
}

void RenderFrame::Finish() {
  // Stable, so meshes at equal depth keep the order they were added in.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const TransparentMesh& a, const TransparentMesh& b) { return a.depth > b.depth; });
}

std::size_t RenderFrame::MeshCount() const {
  std::size_t count = transparent_.size();
  for (const auto& list : opaque_) count += list.size();
  return count;
}

}  // namespace frontend
