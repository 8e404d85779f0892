/*
 * Turns a number into text by trying three readings of the format in turn: fixed point, custom
 * pattern, and the shortest text that survives a round trip through float. A format that fits
 * neither of the first two, the empty one included, falls through to the last.
 */
#include "game/core/NumberFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace game {

namespace {

std::string Fixed(double value, int decimals) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

bool IsCustomPattern(std::string_view f) {
  if (f.empty()) return false;
  for (char c : f) {
    if (c != '0' && c != '#' && c != '.') return false;
  }
  // Without a point both searches return npos and match; with two points they differ and the
  // pattern is refused.
  return f.find('.') == f.rfind('.');
}

std::string Custom(double value, std::string_view f) {
  const auto dot = f.find('.');
  const std::string_view whole = f.substr(0, dot);
  const std::string_view frac = dot == std::string_view::npos ? std::string_view() : f.substr(dot + 1);
  int required = 0, optional = 0;
  for (char c : frac) (c == '0' ? required : optional)++;
  std::string s = Fixed(value, required + optional);
  // Drop trailing optional zeros.
  if (optional > 0) {
    const auto point = s.find('.');
    // Under "0.0#" the value 2 starts as "2.00"; the point is at 1, so keep is 3 and the result is
    // "2.0". Without required decimals the bare point goes as well.
    std::size_t keep = point + 1 + static_cast<std::size_t>(required);
    while (s.size() > keep && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A pattern with no required whole digit ("#.##") writes ".5" for 0.5.
  if (whole.find('0') == std::string_view::npos) {
    // Zero under "#.##" has already shrunk from "0.00" to "0" here, and ends as empty text.
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    else if (s == "0") s.clear();
  }
  return s;
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
  if (!format.empty() && (format[0] == 'F' || format[0] == 'f')) {
    bool digitsOnly = true;
    for (std::size_t i = 1; i < format.size(); ++i) digitsOnly = digitsOnly && std::isdigit(static_cast<unsigned char>(format[i]));
    if (digitsOnly) {
      // At most two digits are read, so the largest double needs 309 digits, a point, 99 decimals
      // and a sign, which fits the buffer in Fixed.
      int decimals = format.size() == 1 ? 2 : std::stoi(std::string(format.substr(1, 2)));
      return Fixed(value, decimals);
    }
  }
  if (IsCustomPattern(format)) return Custom(value, format);
  // Shortest form that reads back as the same float: plain decimals in the usual range, the
  // exponent form only for very large or very small values.
  char candidate[512];
  const double magnitude = std::fabs(value);
  if (magnitude < 1e15 && (magnitude == 0.0 || magnitude >= 1e-5)) {
    for (int decimals = 0; decimals <= 9; ++decimals) {
      std::snprintf(candidate, sizeof candidate, "%.*f", decimals, value);
      // Comparing as float hides the noise of widening: 0.1f held in a double already matches at
      // "0.1".
      if (static_cast<float>(std::strtod(candidate, nullptr)) == static_cast<float>(value)) return candidate;
    }
  }
  // Nine significant digits identify any finite float. NaN equals nothing, so it runs the loop out
  // and keeps its last text.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(candidate, sizeof candidate, "%.*g", precision, value);
    if (static_cast<float>(std::strtod(candidate, nullptr)) == static_cast<float>(value)) break;
  }
  return candidate;
}

}  // namespace game
