/*
 * Turns numbers into short display texts, choosing the scale or precision from the value's size
 * and leaving the digits to FormatNumber.
 */
#include "game/core/UITools.h"

#include <array>
#include <cmath>

#include "game/core/NumberFormat.h"

namespace game {

std::string UITools::ConvertValue(double value, std::string_view F, std::string_view firstDecimal) {
  if (value < 1000.0) return FormatNumber(value, firstDecimal);
  static constexpr std::array<double, 5> kScale{1e3, 1e6, 1e9, 1e12, 1e15};
  static constexpr std::array<const char*, 5> kSuffix{"K", "M", "B", "T", "Q"};
  // Climbs while the next scale still fits: 2500000 passes 1e6 but not 1e9, so i is 1 and 2.5 gets
  // "M".
  std::size_t i = 0;
  while (i + 1 < kScale.size() && value >= kScale[i + 1]) ++i;
  return FormatNumber(value / kScale[i], F) + kSuffix[i];
}

std::string UITools::ConvertDecimalValue(float value) {
  if (value == std::trunc(value)) return FormatNumber(value, "0");
  if (value >= 0.1f) return FormatNumber(value, "0.0");
  return FormatNumber(value, "0.00");
}

}  // namespace game
