#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// An open chain of cubic Bézier segments through a list of anchors, in the path object's local
// space. The control list holds anchor k at index 3k, with the two control points of each
// segment between its anchors:
//   a0 c c a1 c c a2 ...   (3 × anchorCount − 2 points)
// Control points are placed automatically so the curve passes smoothly through every anchor:
// each anchor's two controls lie on one line (no kink), at `autoControlLength` times the
// distance to the neighbouring anchor. Every change of the anchors rebuilds them.
//
// Tracks and lanes lie in the horizontal XZ plane; anchors keep whatever height they are given.
class BezierPath {
 public:
  static constexpr float kDefaultAutoControlLength = 0.3f;

  BezierPath() = default;
  explicit BezierPath(std::vector<glm::vec3> anchors, float autoControlLength = kDefaultAutoControlLength);

  // ---- anchors (out-of-range indices read as the origin and are ignored when set)
  std::size_t AnchorCount() const { return anchors_.size(); }
  const std::vector<glm::vec3>& Anchors() const { return anchors_; }
  glm::vec3 GetAnchor(std::size_t k) const;
  void SetAnchor(std::size_t k, const glm::vec3& position);
  void SetAnchors(std::vector<glm::vec3> anchors);
  void AddAnchor(const glm::vec3& position);

  // ---- control list: anchors and automatic control points
  std::size_t PointCount() const { return points_.size(); }
  const std::vector<glm::vec3>& Points() const { return points_; }
  glm::vec3 GetPoint(std::size_t i) const;

  std::size_t SegmentCount() const { return anchors_.size() < 2 ? 0 : anchors_.size() - 1; }
  // The four points of segment s: its start anchor, two controls, its end anchor.
  std::array<glm::vec3, 4> GetSegment(std::size_t s) const;

  // How far controls reach toward the neighbouring anchors, as a fraction of the distance to
  // them (kept within 0.01 .. 1; larger values give rounder, wider bends).
  float AutoControlLength() const { return autoControlLength_; }
  void SetAutoControlLength(float value);

  // Bumped by every change, so derived data can tell it is stale.
  std::uint64_t Version() const { return version_; }

  // Cubic Bézier of one segment at parameter t in [0, 1], and its derivative.
  static glm::vec3 Evaluate(const std::array<glm::vec3, 4>& segment, float t);
  static glm::vec3 Derivative(const std::array<glm::vec3, 4>& segment, float t);

 private:
  void Rebuild();

  std::vector<glm::vec3> anchors_;
  std::vector<glm::vec3> points_;
  float autoControlLength_ = kDefaultAutoControlLength;
  std::uint64_t version_ = 0;
};

}  // namespace engine
