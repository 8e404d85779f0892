#include "frontend/render/RenderFrame.h"

#include <algorithm>
#include <cmath>

namespace frontend {

void RenderFrame::Clear() {
  for (auto& list : opaque_) list.clear();
  transparent_.clear();
  billboards_.clear();
  ribbons_.clear();
  pointLights.clear();
  worldUi.Clear();
  screenUi.Clear();
  sun = FrameLight{};
  sun.intensity = 0.0f;
  vignette = glm::vec4(0.0f);
  culling_ = false;
  culled_ = 0;
}

namespace {
// Radius of a sphere around each primitive's origin that holds all of it.
constexpr float kBoundingRadius[kPrimitiveKindCount] = {0.8661f, 0.5f, 1.0f, 1.1181f, 7.0711f, 0.7072f};
}  // namespace

void RenderFrame::CullToCamera() {
  // The six planes of the clip volume, read off the rows of view × projection.
  const glm::mat4 m = camera.ViewProjection();
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (glm::vec4& p : planes_) {
    const float len = glm::length(glm::vec3(p));
    if (len > 0.0f) p /= len;
  }
  culling_ = true;
}

bool RenderFrame::AddMesh(PrimitiveKind kind, const glm::mat4& model, const glm::vec4& color,
                          const glm::vec3& emission, bool transparent) {
  const glm::vec3 center(model[3]);
  if (culling_) {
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
  if (static_cast<int>(pointLights.size()) < kMaxPointLights) pointLights.push_back(light);
}

void RenderFrame::AddLine(std::span<const glm::vec3> points, float startWidth, float endWidth,
                          const glm::vec4& startColor, const glm::vec4& endColor) {
  const std::size_t n = points.size();
  if (n < 2) return;
  // Total length, so width and colour follow the distance along the line.
  float total = 0.0f;
  for (std::size_t i = 1; i < n; ++i) total += glm::length(points[i] - points[i - 1]);
  if (total <= 0.0f) return;

  auto side = [&](std::size_t i) {
    const glm::vec3 prev = points[i == 0 ? 0 : i - 1];
    const glm::vec3 next = points[i + 1 < n ? i + 1 : n - 1];
    glm::vec3 along = next - prev;
    const glm::vec3 toCamera = camera.position - points[i];
    glm::vec3 s = glm::cross(along, toCamera);
    const float len = glm::length(s);
    return len > 1e-6f ? s / len : glm::vec3(0.0f);
  };
  float travelled = 0.0f;
  glm::vec3 prevLeft{}, prevRight{};
  glm::vec4 prevColor{};
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) travelled += glm::length(points[i] - points[i - 1]);
    const float t = travelled / total;
    const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t);
    const glm::vec4 color = startColor + (endColor - startColor) * t;
    const glm::vec3 offset = side(i) * halfWidth;
    const glm::vec3 left = points[i] - offset, right = points[i] + offset;
    if (i > 0) {
      ribbons_.insert(ribbons_.end(), {{prevLeft, prevColor}, {prevRight, prevColor}, {right, color},
                                       {prevLeft, prevColor}, {right, color}, {left, color}});
    }
    prevLeft = left;
    prevRight = right;
    prevColor = color;
  }
}

void RenderFrame::Finish() {
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const TransparentMesh& a, const TransparentMesh& b) { return a.depth > b.depth; });
}

std::size_t RenderFrame::MeshCount() const {
  std::size_t count = transparent_.size();
  for (const auto& list : opaque_) count += list.size();
  return count;
}

}  // namespace frontend
