#include "game/core/CustomMaths.h"

#include <cmath>

namespace game {

float CustomMaths::Remaping(float x, float fromMin, float fromMax, float toMin, float toMax) {
  return (x - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
}

double CustomMaths::RoundHalfEven(double value) {
  // The default rounding mode of the floating-point environment is to nearest, ties to even.
  return std::nearbyint(value);
}

float CustomMaths::Round(float value, int digits) {
  const double scale = std::pow(10.0, digits);
  return static_cast<float>(RoundHalfEven(static_cast<double>(value) * scale) / scale);
}

}  // namespace game
