/*
 * Finds the members of a content object that no reader expects; keys are compared exactly, so a
 * difference in case alone counts as unknown.
 */
#include "game/enemies/KnownFields.h"

#include <string>

#include "engine/content/Field.h"

namespace game {

void RejectUnknownFields(const engine::content::Field& field, std::initializer_list<std::string_view> known) {
  if (!field.IsObject()) return;
  for (const auto& [key, member] : field.Members()) {
    bool found = false;
    for (std::string_view k : known) found = found || k == key;
    if (!found) member.Error("unknown field (not read)");
  }
}

}  // namespace game
