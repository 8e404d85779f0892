#pragma once

#include <vector>

namespace engine {

// One key of an authored curve: the value at a time, and the slopes (value per time unit) of
// the curve arriving at and leaving the key. An infinite slope makes the segment a step.
struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A keyframed curve evaluated piecewise by cubic Hermite interpolation between neighbouring
// keys; before the first key and after the last it holds their values. Used as an authored
// easing (a designer's "ease curve") and wherever content gives a progress curve.
// A default curve is the smooth ease-in-out from (0, 0) to (1, 1) with flat tangents, which is
// 3t² − 2t³.
class AnimationCurve {
 public:
  AnimationCurve();
  explicit AnimationCurve(std::vector<CurveKey> keys);

  static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);
  static AnimationCurve Linear(float time0, float value0, float time1, float value1);
  static AnimationCurve Constant(float value);

  // Keys are kept sorted by time; a key at the time of an existing one replaces it.
  void AddKey(const CurveKey& key);
  void AddKey(float time, float value) { AddKey(CurveKey{time, value, 0.0f, 0.0f}); }
  const std::vector<CurveKey>& Keys() const { return keys_; }
  void Clear() { keys_.clear(); }

  // An empty curve evaluates to 0; a single key gives its value everywhere.
  float Evaluate(float time) const;

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace engine
