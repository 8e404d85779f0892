#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// Declared names of a game enumeration, in value order (value i is names[i]). Each enumeration
// that is written into saved keys or read from content specialises this:
//
//   template <> struct EnumTraits<ResourceType> {
//     static constexpr std::array<std::string_view, 3> names{"Coins", "Gems", "XP"};
//   };
template <class E>
struct EnumTraits;

template <class E>
constexpr std::size_t EnumCount() {
  return EnumTraits<E>::names.size();
}

// The declared name of `value`; empty for a number outside the enumeration.
template <class E>
std::string EnumName(E value) {
  const auto i = static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(value));
  const auto& names = EnumTraits<E>::names;
  if (static_cast<std::underlying_type_t<E>>(value) < 0 || i >= names.size()) return {};
  return std::string(names[i]);
}

// The member with exactly that name, if any.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
  const auto& names = EnumTraits<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

template <class E>
bool IsEnumMember(E value) {
  const auto v = static_cast<std::underlying_type_t<E>>(value);
  return v >= 0 && static_cast<std::size_t>(v) < EnumTraits<E>::names.size();
}

}  // namespace game
