#pragma once

namespace game {

class CustomMaths {
 public:
  // x mapped linearly from [fromMin, fromMax] onto [toMin, toMax], not clamped.
  static float Remaping(float x, float fromMin, float fromMax, float toMin, float toMax);
  // value × 10^digits rounded to the nearest whole number (halves to the even one), ÷ 10^digits.
  static float Round(float value, int digits);
  // Nearest whole number, halves to the even neighbour, computed on the value widened to double.
  static double RoundHalfEven(double value);
};

}  // namespace game
