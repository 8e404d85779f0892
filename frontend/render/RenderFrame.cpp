#include "frontend/render/RenderFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace frontend {

void RenderFrame::Clear() {
  for (auto& list : opaque_) list.clear();
  for (auto& list : casters_) list.clear();
  for (auto& list : outlined_) list.clear();
  transparent_.clear();
  billboards_.clear();
  glows_.clear();
  ribbons_.clear();
  pointLights.clear();
  worldUi.Clear();
  screenUi.Clear();
  sun = FrameLight{};
  sun.intensity = 0.0f;
  vignette = glm::vec4(0.0f);
  shadow = FrameShadow{};
  culling_ = false;
  casting_ = false;
  culled_ = 0;
}

namespace {
// Radius of a sphere around each primitive's origin that holds all of it.
constexpr float kBoundingRadius[kPrimitiveMeshCount] = {0.8661f, 0.5f,    1.0f, 1.1181f, 7.0711f,
                                                        0.7072f, 1.1181f, 0.5f, 0.5f,    0.8661f};
// Meshes larger than this (bounding radius, world units) are the ground and its like: they take
// shadows, but casting them would fill the whole map for nothing.
constexpr float kLargestCaster = 40.0f;
// How far toward the sun from the view's stretch a caster may stand and still be drawn into the
// map (a tall prop with the sun low).
constexpr float kCasterReach = 60.0f;
// The map's box grows in steps of this many world units, and its corner keeps to whole texels,
// so the texels stay put as the view moves and shadow edges do not crawl.
constexpr float kBoxStep = 4.0f;
// The game's ground is the plane y = 0 (tracks and lanes lie in XZ): the view's stretch that
// needs shadows ends where its rays meet it.
constexpr float kGroundLevel = 0.0f;
}  // namespace

void RenderFrame::FitShadows() {
  casting_ = false;
  const float sunLength = glm::length(sun.direction);
  if (!shadow.enabled || sun.intensity <= 0.0f || shadow.resolution <= 0 || sunLength < 1e-6f) {
    shadow.enabled = false;
    return;
  }
  const glm::vec3 f = sun.direction / sunLength;
  const glm::vec3 up = std::abs(f.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::vec3 r = glm::normalize(glm::cross(up, f));
  const glm::vec3 u = glm::cross(f, r);
  lightBasis_ = glm::transpose(glm::mat3(r, u, f));

  const glm::mat4 inverse = glm::inverse(camera.ViewProjection());
  auto unproject = [&](float x, float y, float z) {
    const glm::vec4 p = inverse * glm::vec4(x, y, z, 1.0f);
    return glm::vec3(p) / p.w;
  };
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
    const glm::vec3 nearPoint = unproject(corner.x, corner.y, -1.0f);
    const glm::vec3 ray = unproject(corner.x, corner.y, 1.0f) - nearPoint;
    float t = 1.0f;
    const float along = glm::dot(ray, camera.forward);
    if (along > 1e-6f)
      t = std::clamp((shadow.distance - glm::dot(nearPoint - camera.position, camera.forward)) / along, 0.0f, 1.0f);
    if (ray.y < -1e-6f) t = std::min(t, std::max(0.0f, (kGroundLevel - nearPoint.y) / ray.y));
    for (const glm::vec3& p : {nearPoint, nearPoint + ray * t}) {
      const glm::vec3 l = lightBasis_ * p;
      lo = glm::min(lo, l);
      hi = glm::max(hi, l);
    }
  }
  lo -= glm::vec3(1.0f);
  hi += glm::vec3(1.0f);
  for (int a = 0; a < 2; ++a) {
    const float size = std::max(kBoxStep, std::ceil((hi[a] - lo[a]) / kBoxStep) * kBoxStep);
    const float texel = size / static_cast<float>(shadow.resolution);
    lo[a] = std::floor(lo[a] / texel) * texel;
    hi[a] = lo[a] + size;
  }
  lo.z -= kCasterReach;
  shadow.boxMin = lo;
  shadow.boxMax = hi;
  glm::mat4 view(1.0f);
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) view[c][row] = lightBasis_[c][row];
  }
  shadow.viewProj = glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, lo.z, hi.z) * view;
  casting_ = true;
}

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
                          bool transparent, bool outlined) {
  const glm::vec3 center(model[3]);
  const float scale = std::sqrt(
      std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])), glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
  const float radius = kBoundingRadius[static_cast<int>(kind)] * scale;
  bool casts = false;
  if (casting_ && !transparent && CastsShadow(kind) && radius <= kLargestCaster) {
    const glm::vec3 l = lightBasis_ * center;
    casts = l.x + radius >= shadow.boxMin.x && l.x - radius <= shadow.boxMax.x && l.y + radius >= shadow.boxMin.y &&
            l.y - radius <= shadow.boxMax.y && l.z + radius >= shadow.boxMin.z && l.z - radius <= shadow.boxMax.z;
  }
  // The instance's emission w says whether it casts a shadow.
  const MeshInstance instance{model, color, glm::vec4(emission, casts ? 1.0f : 0.0f)};
  if (culling_) {
    for (const glm::vec4& p : planes_) {
      if (glm::dot(glm::vec3(p), center) + p.w < -radius) {
        if (casts) casters_[static_cast<int>(kind)].push_back(instance);
        ++culled_;
        return false;
      }
    }
  }
  if (!transparent) {
    opaque_[static_cast<int>(kind)].push_back(instance);
    if (outlined) outlined_[static_cast<int>(kind)].push_back(instance);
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
