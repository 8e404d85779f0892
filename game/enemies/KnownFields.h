#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/content/Field.h"
#include "game/core/EnumNames.h"

namespace game {

// Reports every member of the object `field` whose key is not in `known` ("unknown field, not
// read"), so that a misspelt key does not silently leave a default in place. Does nothing when
// the field is not an object.
void RejectUnknownFields(const engine::content::Field& field, std::initializer_list<std::string_view> known);

// Whether the field holds the name of a member of E (reading it reports nothing).
template <class E>
bool HoldsEnumName(const engine::content::Field& field) {
  return field.IsString() && EnumFromName<E>(field.Json()->template get<std::string>()).has_value();
}

}  // namespace game
