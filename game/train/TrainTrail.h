#pragma once

#include <deque>

#include <glm/glm.hpp>

namespace game {

// The way a leader has gone, as a polyline measured by distance: what the wagons follow when the
// train is led by an object instead of running a level's track (the node flow's player object).
//
// Distances are absolute: the trail starts at distance 0 where it was reset and the head's
// distance only grows, so a wagon's spot (head distance minus its spacing) is stable while the
// leader stands. Points closer than kPointSpacing to the last one only move the head. Distances
// before the trail's oldest point lie on the straight line behind it; the oldest points are
// dropped once they lie more than kKeptLength behind the head.
class TrainTrail {
 public:
  static constexpr float kPointSpacing = 0.25f;
  static constexpr float kKeptLength = 400.0f;

  // Starts a trail at `position`, pointing along `forward` (flattened; +Z when it has no length).
  void Reset(const glm::vec3& position, const glm::vec3& forward);
  // Moves the head to `position`; returns the distance it moved.
  float Extend(const glm::vec3& position);

  // The head's distance from the trail's start.
  float HeadDistance() const;
  glm::vec3 Head() const { return head_; }
  // The point and the direction of travel at distance `d`.
  glm::vec3 PointAt(float d) const;
  glm::vec3 DirectionAt(float d) const;
  // Points kept, the head included (for tests).
  int PointCount() const { return static_cast<int>(points_.size()) + 1; }

 private:
  struct Point {
    glm::vec3 position;
    float distance;
  };
  // The index of the last kept point at or before `d`; -1 when `d` lies before them all.
  int SegmentAt(float d) const;
  void DropOldPoints();

  std::deque<Point> points_;  // oldest first; the head is not among them
  glm::vec3 head_{0.0f};
  glm::vec3 backward_{0.0f, 0.0f, -1.0f};  // the way behind the oldest point
};

}  // namespace game
