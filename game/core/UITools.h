#pragma once

#include <string>
#include <string_view>

namespace game {

// Number texts for counters, upgrade values and floating numbers.
class UITools {
 public:
  // Short form: below 1000 the value in `firstDecimal`; otherwise divided by 1e3, 1e6, 1e9, 1e12
  // or 1e15 (the largest that leaves it at least 1; 1e15 for everything above) in format `F`
  // followed by "K", "M", "B", "T" or "Q".
  static std::string ConvertValue(double value, std::string_view F, std::string_view firstDecimal);
  // "0" when the value is whole, else "0.0" when it is at least 0.1, else "0.00".
  static std::string ConvertDecimalValue(float value);
};

}  // namespace game
