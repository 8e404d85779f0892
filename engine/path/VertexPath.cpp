/*
 * Turns a Bézier path into a polyline once, in the constructor, and answers later queries from
 * that polyline alone. Local points, unit tangents and normalised times sit in parallel arrays, so
 * one index means the same vertex in each. Distance queries divide by the length and go through
 * the time queries, which map the time into range, find the edge, blend its two ends and apply the
 * bound object's transform last. The nearest-point search goes the other way and first brings the
 * world point into local space.
 */
#include "engine/path/VertexPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/path/BezierPath.h"

namespace engine {

namespace {
// Samples per unit of estimated segment length while looking for where to keep vertices; fine
// enough that the kept vertices land within a small fraction of the angle tolerance.
constexpr float kSamplesPerUnit = 20.0f;
// Also the number of steps used to estimate how far a segment turns.
constexpr int kMinSamplesPerSegment = 16;
// Bounds the work per segment; above an estimated length of 1000 units the samples get sparser
// than kSamplesPerUnit.
constexpr int kMaxSamplesPerSegment = 20000;

// The fallback is returned as given, not normalised, so callers can pass a zero vector to mean "no
// direction yet".
glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  const float len = glm::length(v);
  return len > 1e-7f ? v / len : fallback;
}
}  // namespace

VertexPath::VertexPath(const BezierPath& path, float maxAngleError, float minVertexSpacing) {
  // The tolerance is a divisor further down, so zero or negative values are raised to a small
  // positive angle.
  const float maxAngle = std::max(maxAngleError, 0.001f);
  const float minSpacing = std::max(minVertexSpacing, 0.0f);

  if (path.AnchorCount() == 0) return;
  if (path.SegmentCount() == 0) {
    localPoints_.push_back(path.GetAnchor(0));
    localTangents_.push_back(math::kForward);
    times_.push_back(0.0f);
    return;
  }

  // Skipping a point that coincides with the last kept one avoids zero-length edges; the tangent
  // kept is then the earlier one.
  auto keep = [&](const glm::vec3& p, const glm::vec3& derivative) {
    if (!localPoints_.empty() && glm::length(p - localPoints_.back()) < 1e-6f) return;
    localPoints_.push_back(p);
    localTangents_.push_back(derivative);  // normalised below, once neighbours are known
  };

  for (std::size_t s = 0; s < path.SegmentCount(); ++s) {
    const auto seg = path.GetSegment(s);
    const float chord = glm::length(seg[3] - seg[0]);
    const float net = glm::length(seg[1] - seg[0]) + glm::length(seg[2] - seg[1]) + glm::length(seg[3] - seg[2]);
    // The curve is no shorter than its chord and no longer than its control polygon, so the mean
    // is a fair estimate: chord 10 and polygon 14 give 12, or 240 samples by length.
    const float estimate = (chord + net) * 0.5f;
    // Fine enough in length, and in turning: a step must turn well under the tolerance, or kept
    // vertices end up further apart than it allows.
    float turning = 0.0f;
    glm::vec3 previous = SafeNormalize(BezierPath::Derivative(seg, 0.0f), glm::vec3(0.0f));
    for (int i = 1; i <= kMinSamplesPerSegment; ++i) {
      const glm::vec3 dir = SafeNormalize(
          BezierPath::Derivative(seg, static_cast<float>(i) / static_cast<float>(kMinSamplesPerSegment)), previous);
      turning += math::Angle(previous, dir);
      previous = dir;
    }
    const float byLength = std::ceil(estimate * kSamplesPerUnit);
    const float byTurning = std::ceil(turning / (maxAngle * 0.25f));
    // A quarter of the tolerance per step: 90 degrees of turning at 0.3 asks for about 1200
    // samples. Clamping comes before the cast because converting an out-of-range float to int is
    // undefined.
    const int samples =
        static_cast<int>(std::clamp(std::max(byLength, byTurning), static_cast<float>(kMinSamplesPerSegment),
                                    static_cast<float>(kMaxSamplesPerSegment)));

    // Later segments start on the anchor where the previous one ended, which is already kept. At a
    // sharp corner that vertex therefore carries the incoming segment's tangent.
    if (s == 0) keep(seg[0], BezierPath::Derivative(seg, 0.0f));
    glm::vec3 keptDirection = SafeNormalize(BezierPath::Derivative(seg, 0.0f), glm::vec3(0.0f));
    for (int i = 1; i < samples; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(samples);
      const glm::vec3 d = BezierPath::Derivative(seg, t);
      const glm::vec3 dir = SafeNormalize(d, keptDirection);
      // A unit vector's dot with itself is 1 and the zero fallback's is 0, so 0.5 tells them
      // apart.
      if (glm::dot(keptDirection, keptDirection) < 0.5f) keptDirection = dir;  // started on a cusp
      const glm::vec3 p = BezierPath::Evaluate(seg, t);
      // Turning is measured from the last kept direction, not the last sample, so slow bends add
      // up. If the spacing test refuses a vertex, the reference stays and the next samples try
      // again.
      if (math::Angle(keptDirection, dir) > maxAngle && glm::length(p - localPoints_.back()) >= minSpacing) {
        keep(p, d);
        keptDirection = dir;
      }
    }
    // The end anchor is kept whatever the minimum spacing, so the edge before it may be shorter.
    keep(seg[3], BezierPath::Derivative(seg, 1.0f));
  }

  // Unit tangents; where the curve's derivative vanishes (a cusp, coincident controls) the
  // polyline's own direction stands in.
  const std::size_t n = localPoints_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3 prev = localPoints_[i == 0 ? 0 : i - 1];
    const glm::vec3 next = localPoints_[i + 1 < n ? i + 1 : n - 1];
    localTangents_[i] = SafeNormalize(localTangents_[i], SafeNormalize(next - prev, math::kForward));
  }

  times_.assign(n, 0.0f);
  // Summed in double so that rounding does not build up over thousands of short edges.
  double total = 0.0;
  std::vector<double> cumulative(n, 0.0);
  for (std::size_t i = 1; i < n; ++i) {
    total += glm::length(localPoints_[i] - localPoints_[i - 1]);
    cumulative[i] = total;
  }
  length_ = static_cast<float>(total);
  if (total > 0.0) {
    // Vertices at distances 0, 3 and 10 get times 0, 0.3 and 1.
    for (std::size_t i = 0; i < n; ++i) times_[i] = static_cast<float>(cumulative[i] / total);
    times_.back() = 1.0f;
  }
}

void VertexPath::BindSpace(GameObject* space) { space_.Reset(space); }

float VertexPath::MapTime(float t, EndOfPathInstruction mode) {
  if (!std::isfinite(t)) return 0.0f;
  switch (mode) {
    case EndOfPathInstruction::Loop:
      // -0.25 becomes 0.75 and 2.25 becomes 0.25. Exactly 1 becomes 0, so under Loop the end of an
      // open path reads as its start.
      t -= std::floor(t);
      return std::clamp(t, 0.0f, 1.0f);
    case EndOfPathInstruction::Reverse: {
      // One trip there and back has period 2, and fmod keeps the sign: -0.5 shifts to 1.5 and
      // folds to 0.5.
      t = std::fmod(t, 2.0f);
      if (t < 0.0f) t += 2.0f;
      return t > 1.0f ? 2.0f - t : t;
    }
    case EndOfPathInstruction::Stop:
    default:
      return std::clamp(t, 0.0f, 1.0f);
  }
}

// With two or more vertices the index is at most n - 2, so callers may read index + 1; with fewer
// they must check the size themselves.
VertexPath::Sample VertexPath::Locate(float t, EndOfPathInstruction mode) const {
  const std::size_t n = localPoints_.size();
  if (n < 2) return {0, 0.0f};
  t = MapTime(t, mode);
  // First vertex whose time is beyond t; the sample lies on the edge before it.
  auto it = std::upper_bound(times_.begin(), times_.end(), t);
  std::size_t next = static_cast<std::size_t>(it - times_.begin());
  if (next == 0) return {0, 0.0f};
  // At t = 1 no vertex time lies beyond t, so the sample is the far end of the last edge.
  if (next >= n) return {n - 2, 1.0f};
  const std::size_t i = next - 1;
  const float span = times_[next] - times_[i];
  // With times 0, 0.3 and 1, t = 0.65 falls on the second edge at blend 0.35 / 0.7 = 0.5.
  return {i, span > 0.0f ? std::clamp((t - times_[i]) / span, 0.0f, 1.0f) : 0.0f};
}

glm::vec3 VertexPath::LocalPointAt(const Sample& s) const {
  if (localPoints_.empty()) return glm::vec3(0.0f);
  if (localPoints_.size() == 1) return localPoints_[0];
  return glm::mix(localPoints_[s.index], localPoints_[s.index + 1], s.blend);
}

glm::vec3 VertexPath::LocalTangentAt(const Sample& s) const {
  if (localTangents_.empty()) return math::kForward;
  if (localTangents_.size() == 1) return localTangents_[0];
  const glm::vec3& a = localTangents_[s.index];
  const glm::vec3& b = localTangents_[s.index + 1];
  // Opposed tangents can cancel out in the blend; the nearer vertex's tangent then stands in.
  return SafeNormalize(glm::mix(a, b, s.blend), s.blend < 0.5f ? a : b);
}

glm::vec3 VertexPath::ToWorldPoint(const glm::vec3& p) const {
  if (GameObject* go = space_.Get()) return go->transform().TransformPoint(p);
  return p;
}

glm::vec3 VertexPath::ToWorldDirection(const glm::vec3& d) const {
  if (GameObject* go = space_.Get()) return SafeNormalize(go->transform().TransformVector(d), d);
  return d;
}

glm::vec3 VertexPath::WorldUp() const {
  if (GameObject* go = space_.Get()) return go->transform().Up();
  return math::kUp;
}

glm::vec3 VertexPath::GetPoint(std::size_t i) const {
  return i < localPoints_.size() ? ToWorldPoint(localPoints_[i]) : glm::vec3(0.0f);
}

glm::vec3 VertexPath::GetTangent(std::size_t i) const {
  return i < localTangents_.size() ? ToWorldDirection(localTangents_[i]) : glm::vec3(0.0f);
}

glm::vec3 VertexPath::GetNormal(std::size_t i) const {
  if (i >= localTangents_.size()) return glm::vec3(0.0f);
  const glm::vec3 tangent = GetTangent(i);
  // A tangent parallel to the up axis makes the cross product vanish, hence the fixed fallback.
  return SafeNormalize(glm::cross(WorldUp(), tangent), math::kRight);
}

glm::vec3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction mode) const {
  return ToWorldPoint(LocalPointAt(Locate(t, mode)));
}

glm::vec3 VertexPath::GetDirectionAtTime(float t, EndOfPathInstruction mode) const {
  return ToWorldDirection(LocalTangentAt(Locate(t, mode)));
}

glm::vec3 VertexPath::GetNormalAtTime(float t, EndOfPathInstruction mode) const {
  // In this left-handed frame up × forward points to the right.
  return SafeNormalize(glm::cross(WorldUp(), GetDirectionAtTime(t, mode)), math::kRight);
}

glm::quat VertexPath::GetRotationAtTime(float t, EndOfPathInstruction mode) const {
  return math::LookRotation(GetDirectionAtTime(t, mode), WorldUp());
}

glm::vec3 VertexPath::GetPointAtDistance(float d, EndOfPathInstruction mode) const {
  // The mode is applied after the division: on a path of length 10, distance 12 is time 1.2, which
  // Loop maps to 0.2, or distance 2.
  return GetPointAtTime(DistanceToTime(d), mode);
}

glm::vec3 VertexPath::GetDirectionAtDistance(float d, EndOfPathInstruction mode) const {
  return GetDirectionAtTime(DistanceToTime(d), mode);
}

glm::vec3 VertexPath::GetNormalAtDistance(float d, EndOfPathInstruction mode) const {
  return GetNormalAtTime(DistanceToTime(d), mode);
}

glm::quat VertexPath::GetRotationAtDistance(float d, EndOfPathInstruction mode) const {
  return GetRotationAtTime(DistanceToTime(d), mode);
}

float VertexPath::GetYawAtDistance(float d, EndOfPathInstruction mode) const {
  const float yaw = math::ToEuler(GetRotationAtDistance(d, mode)).y;
  return yaw >= 360.0f ? yaw - 360.0f : yaw;
}

float VertexPath::GetClosestTimeOnPath(const glm::vec3& worldPoint) const {
  const std::size_t n = localPoints_.size();
  if (n < 2) return 0.0f;
  glm::vec3 p = worldPoint;
  if (GameObject* go = space_.Get()) p = go->transform().InverseTransformPoint(worldPoint);

  float best = std::numeric_limits<float>::max();
  float bestTime = 0.0f;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const glm::vec3 a = localPoints_[i];
    const glm::vec3 ab = localPoints_[i + 1] - a;
    const float len2 = glm::dot(ab, ab);
    // Projects p onto the edge: for ab = (4, 0, 0) and p - a = (1, 3, 0), u is 4 / 16 = 0.25.
    const float u = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 q = a + ab * u;
    const float d2 = glm::dot(p - q, p - q);
    if (d2 < best) {  // the first of equally near points wins
      best = d2;
      bestTime = times_[i] + (times_[i + 1] - times_[i]) * u;
    }
  }
  return bestTime;
}

float VertexPath::GetClosestDistanceAlongPath(const glm::vec3& worldPoint) const {
  return GetClosestTimeOnPath(worldPoint) * length_;
}

glm::vec3 VertexPath::GetClosestPointOnPath(const glm::vec3& worldPoint) const {
  // Stop matters here: Loop would turn time 1 into 0 and return the start for a point nearest the
  // end.
  return GetPointAtTime(GetClosestTimeOnPath(worldPoint), EndOfPathInstruction::Stop);
}

}  // namespace engine
