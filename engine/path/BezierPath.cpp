/*
 * Turns anchors into a smooth chain of cubic segments. Changes to the anchors or the control
 * length end in Rebuild, which recomputes the whole control list and raises the version, so
 * points_ should not be edited on its own. GetSegment hands out four points in the form that
 * Evaluate and Derivative take.
 */
#include "engine/path/BezierPath.h"

#include <algorithm>
#include <utility>

namespace engine {

BezierPath::BezierPath(std::vector<glm::vec3> anchors, float autoControlLength)
    : anchors_(std::move(anchors)), autoControlLength_(std::clamp(autoControlLength, 0.01f, 1.0f)) {
  Rebuild();
}

glm::vec3 BezierPath::GetAnchor(std::size_t k) const { return k < anchors_.size() ? anchors_[k] : glm::vec3(0.0f); }

void BezierPath::SetAnchor(std::size_t k, const glm::vec3& position) {
  if (k >= anchors_.size()) return;
  anchors_[k] = position;
  Rebuild();
}

void BezierPath::SetAnchors(std::vector<glm::vec3> anchors) {
  anchors_ = std::move(anchors);
  Rebuild();
}

void BezierPath::AddAnchor(const glm::vec3& position) {
  anchors_.push_back(position);
  Rebuild();
}

glm::vec3 BezierPath::GetPoint(std::size_t i) const { return i < points_.size() ? points_[i] : glm::vec3(0.0f); }

std::array<glm::vec3, 4> BezierPath::GetSegment(std::size_t s) const {
  if (s >= SegmentCount()) {
    // An invalid segment collapses to the last anchor, so evaluating it gives that fixed point and
    // a zero derivative.
    const glm::vec3 p = anchors_.empty() ? glm::vec3(0.0f) : anchors_.back();
    return {p, p, p, p};
  }
  return {points_[3 * s], points_[3 * s + 1], points_[3 * s + 2], points_[3 * s + 3]};
}

void BezierPath::SetAutoControlLength(float value) {
  autoControlLength_ = std::clamp(value, 0.01f, 1.0f);
  Rebuild();
}

void BezierPath::Rebuild() {
  ++version_;
  const std::size_t n = anchors_.size();
  // Three anchors give 7 points. Zero needs its own case because 3 * 0 - 2 would wrap around in
  // unsigned arithmetic.
  points_.assign(n == 0 ? 0 : 3 * n - 2, glm::vec3(0.0f));
  for (std::size_t k = 0; k < n; ++k) points_[3 * k] = anchors_[k];
  if (n < 2) return;

  for (std::size_t k = 0; k < n; ++k) {
    const glm::vec3 a = anchors_[k];
    // The tangent line at an anchor bisects the directions to its neighbours; `back` points
    // toward the previous anchor.
    glm::vec3 back(0.0f);
    float toPrevious = 0.0f, toNext = 0.0f;
    if (k > 0) {
      const glm::vec3 v = anchors_[k - 1] - a;
      toPrevious = glm::length(v);
      // Unit vectors give both neighbours equal say whatever their distance; coincident anchors
      // are left out to avoid dividing by zero. With neighbours at (-1, 0, 0) and (0, 0, 1) around
      // the origin, `back` sums to (-1, 0, -1), about (-0.71, 0, -0.71) once normalised.
      if (toPrevious > 1e-6f) back += v / toPrevious;
    }
    if (k + 1 < n) {
      const glm::vec3 v = anchors_[k + 1] - a;
      toNext = glm::length(v);
      if (toNext > 1e-6f) back -= v / toNext;
    }
    const float len = glm::length(back);
    back = len > 1e-6f ? back / len : glm::vec3(0.0f);  // a reversal leaves a cusp
    if (k > 0) points_[3 * k - 1] = a + back * (toPrevious * autoControlLength_);
    if (k + 1 < n) points_[3 * k + 1] = a - back * (toNext * autoControlLength_);
  }

  // The end anchors have one neighbour only: aim their controls halfway to the next control,
  // so the path leaves its ends heading into the first bend instead of straight at the anchor.
  const std::size_t last = points_.size() - 1;
  // Both midpoints are computed before either is stored, because with two anchors each reads the
  // control the other replaces. For anchors at z = 0 and 1 and length 0.3, the controls 0.3 and
  // 0.7 become 0.35 and 0.65; storing the first early would give 0.675 for the second.
  const glm::vec3 first = (points_[0] + points_[2]) * 0.5f;
  const glm::vec3 final = (points_[last] + points_[last - 2]) * 0.5f;
  points_[1] = first;
  points_[last - 1] = final;
}

glm::vec3 BezierPath::Evaluate(const std::array<glm::vec3, 4>& s, float t) {
  const float u = 1.0f - t;
  return u * u * u * s[0] + 3.0f * u * u * t * s[1] + 3.0f * u * t * t * s[2] + t * t * t * s[3];
}

glm::vec3 BezierPath::Derivative(const std::array<glm::vec3, 4>& s, float t) {
  const float u = 1.0f - t;
  return 3.0f * u * u * (s[1] - s[0]) + 6.0f * u * t * (s[2] - s[1]) + 3.0f * t * t * (s[3] - s[2]);
}

}  // namespace engine
