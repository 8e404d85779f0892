#pragma once

#include <optional>

#include "engine/content/Field.h"
#include "game/core/EnumNames.h"

namespace game {

// Reads an enumeration member by name, reporting a missing, mistyped or unknown value at the
// field; none in those cases (so callers can tell a real member from the fallback).
template <class E>
std::optional<E> ReadKnownEnum(const engine::content::Field& field) {
  const E value = field.Enum(EnumTraits<E>::names, static_cast<E>(0));
  if (field.IsString() && EnumFromName<E>(field.String())) return value;
  return std::nullopt;
}

}  // namespace game
