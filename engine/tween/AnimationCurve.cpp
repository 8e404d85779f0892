/*
 * Keeps a curve's keys in one vector sorted by time, and evaluates it by finding the segment
 * around a time and blending its two end keys. The factories and the key-list constructor insert
 * through AddKey, which keeps out NaN and duplicate times. Evaluate relies on that order for its
 * binary search and on distinct times for its division.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AnimationCurve::AnimationCurve() : AnimationCurve(EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) {
  // NaN times can't be ordered; they are dropped rather than corrupting the order.
  for (const CurveKey& k : keys) {
    if (!std::isnan(k.time)) AddKey(k);
  }
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
  // The explicit empty list matters: the default constructor calls EaseInOut, so using it here
  // would recurse without end.
  AnimationCurve c{std::vector<CurveKey>{}};
  c.AddKey(CurveKey{time0, value0, 0.0f, 0.0f});
  c.AddKey(CurveKey{time1, value1, 0.0f, 0.0f});
  return c;
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
  // Equal times give slope 0, and the second key then replaces the first, leaving the constant
  // value1.
  const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
  AnimationCurve c{std::vector<CurveKey>{}};
  c.AddKey(CurveKey{time0, value0, slope, slope});
  c.AddKey(CurveKey{time1, value1, slope, slope});
  return c;
}

AnimationCurve AnimationCurve::Constant(float value) {
  AnimationCurve c{std::vector<CurveKey>{}};
  c.AddKey(CurveKey{0.0f, value, 0.0f, 0.0f});
  return c;
}

void AnimationCurve::AddKey(const CurveKey& key) {
  if (std::isnan(key.time)) return;
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const CurveKey& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    keys_.insert(it, key);
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (std::isnan(time)) time = keys_.front().time;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key after `time`; its predecessor starts the segment.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const CurveKey& k) { return t < k.time; });
  // The checks above leave time strictly between the first and last keys, so next has a
  // predecessor, is not the end, and dt is above 0.
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  const float dt = b.time - a.time;
  // Tested before the blend, where an infinite slope would give infinity or NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;  // stepped segment
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
