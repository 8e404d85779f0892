/*
 * Keeps one name per area number and finds names by a linear scan. A name belongs to at most one
 * area, because SetAreaName looks for a present holder before it stores anything.
 */
#include "engine/navigation/NavMeshAreas.h"

namespace engine {

NavMeshAreas::NavMeshAreas() {
  names_[kWalkable] = "Walkable";
  names_[kNotWalkable] = "Not Walkable";
  names_[kJump] = "Jump";
}

bool NavMeshAreas::SetAreaName(int index, std::string name, std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  if (!IsValidArea(index)) {
    return fail("area " + std::to_string(index) + " is outside 0.." + std::to_string(kMaxAreas - 1));
  }
  if (name.empty()) return fail("area " + std::to_string(index) + ": the name is empty");
  const int existing = GetAreaFromName(name);
  // Giving an area the name it already has succeeds, since the holder found is the same index.
  if (existing >= 0 && existing != index) {
    return fail("area " + std::to_string(index) + ": the name \"" + name + "\" already names area " +
                std::to_string(existing));
  }
  names_[static_cast<std::size_t>(index)] = std::move(name);
  return true;
}

int NavMeshAreas::GetAreaFromName(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kMaxAreas; ++i) {
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& NavMeshAreas::AreaName(int index) const {
  // Static, so the reference returned for an index out of range stays valid after the call.
  static const std::string kNone;
  return IsValidArea(index) ? names_[static_cast<std::size_t>(index)] : kNone;
}

}  // namespace engine
