#pragma once

#include <string>
#include <string_view>

namespace game {

// Numeric text in the forms the game's counters and labels use, with invariant digits:
//   "F<n>" / "f<n>"  fixed point with n decimals ("F" alone: 2)
//   "0", "0.0", "0.00", "#.##", ...  custom patterns: '0' is a required digit, '#' an optional
//                    one; the count after '.' gives the decimals
// Any other format writes the shortest text that reads back as the same single-precision value.
std::string FormatNumber(double value, std::string_view format);

}  // namespace game
