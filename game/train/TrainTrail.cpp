/*
 * Records a leader's path as points with running distances and answers where on it a given
 * distance lies and which way it heads there. Extend moves the head, adds a point once it is far
 * enough from the last one, and then trims the old end. PointAt and DirectionAt both find their
 * segment through SegmentAt; the newest segment ends at the live head. HeadDistance needs a point
 * to measure from, so Reset or Extend comes first.
 */
#include "game/train/TrainTrail.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kTiny = 1e-5f;

glm::vec3 FlatDirection(const glm::vec3& v, const glm::vec3& fallback) {
  const glm::vec3 flat{v.x, 0.0f, v.z};
  const float length = glm::length(flat);
  return length > kTiny ? flat / length : fallback;
}

}  // namespace

void TrainTrail::Reset(const glm::vec3& position, const glm::vec3& forward) {
  points_.clear();
  points_.push_back({position, 0.0f});
  head_ = position;
  backward_ = -FlatDirection(forward, glm::vec3(0.0f, 0.0f, 1.0f));
}

float TrainTrail::HeadDistance() const {
  const Point& last = points_.back();
  return last.distance + glm::length(head_ - last.position);
}

float TrainTrail::Extend(const glm::vec3& position) {
  if (points_.empty()) Reset(position, -backward_);
  const float moved = glm::length(position - head_);
  head_ = position;
  const Point& last = points_.back();
  const float step = glm::length(head_ - last.position);
  if (step >= kPointSpacing) {
    points_.push_back({head_, last.distance + step});
    DropOldPoints();
  }
  return moved;
}

void TrainTrail::DropOldPoints() {
  const float oldest = HeadDistance() - kKeptLength;
  // Tests the second point, so the segment spanning the limit survives: with the head at 500 the
  // limit is 100, and of points at 99.5, 99.75 and 100 only the first goes.
  while (points_.size() >= 2 && points_[1].distance < oldest) {
    // Taken before the pop, while both ends of the dropped segment still exist.
    backward_ = FlatDirection(points_[0].position - points_[1].position, backward_);
    points_.pop_front();
  }
}

// With points at 0, 0.25 and 0.5, a `d` of 0.3 gives 1, and anything from 0.5 up gives 2.
int TrainTrail::SegmentAt(float d) const {
  if (points_.empty() || d < points_.front().distance) return -1;
  const auto after = std::upper_bound(points_.begin(), points_.end(), d,
                                      [](float value, const Point& p) { return value < p.distance; });
  return static_cast<int>(after - points_.begin()) - 1;
}

glm::vec3 TrainTrail::PointAt(float d) const {
  if (points_.empty()) return head_;
  const int i = SegmentAt(d);
  if (i < 0) return points_.front().position + backward_ * (points_.front().distance - d);
  const Point& from = points_[static_cast<std::size_t>(i)];
  const bool last = static_cast<std::size_t>(i) + 1 == points_.size();
  const glm::vec3 to = last ? head_ : points_[static_cast<std::size_t>(i) + 1].position;
  const float span = glm::length(to - from.position);
  // The head may stand on the last point; this avoids dividing by zero.
  if (span <= kTiny) return to;
  return from.position + (to - from.position) * std::clamp((d - from.distance) / span, 0.0f, 1.0f);
}

glm::vec3 TrainTrail::DirectionAt(float d) const {
  if (points_.empty()) return -backward_;
  // The segment that holds `d`, or the nearest one behind it with a length (the head may stand on
  // the last point).
  for (int i = std::min(SegmentAt(d), static_cast<int>(points_.size()) - 1); i >= 0; --i) {
    const glm::vec3 from = points_[static_cast<std::size_t>(i)].position;
    const bool last = static_cast<std::size_t>(i) + 1 == points_.size();
    const glm::vec3 to = last ? head_ : points_[static_cast<std::size_t>(i) + 1].position;
    const glm::vec3 along = to - from;
    if (glm::length(along) > kTiny) return glm::normalize(along);
  }
  return -backward_;
}

}  // namespace game
