#pragma once

#include <cstdint>
#include <string_view>

namespace engine::detail {

// The identifier of an animator parameter or state name: 32-bit FNV-1a of its bytes. Constexpr,
// so callers can compute their identifiers once, at compile time.
constexpr int AnimatorNameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace engine::detail
