#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

// The navigation areas of a scene: up to kMaxAreas numbered areas, each optionally named. Every
// polygon of a surface and every off-mesh link belongs to one area; an area mask (bit i = area
// i) says which areas an agent may walk on or a query may find.
class NavMeshAreas {
 public:
  static constexpr int kWalkable = 0;
  static constexpr int kNotWalkable = 1;  // geometry or volumes of this area are carved out
  static constexpr int kJump = 2;         // the default area of off-mesh links
  static constexpr int kMaxAreas = 16;    // Detour keeps area bits in 16-bit polygon flags
  static constexpr int kAllAreas = -1;

  NavMeshAreas();

  static bool IsValidArea(int area) { return area >= 0 && area < kMaxAreas; }
  static int MaskOf(int area) { return IsValidArea(area) ? 1 << area : 0; }

  // Names area `index`. Fails (with a message in `error`) for an index out of range, an empty
  // name or a name another area already has.
  bool SetAreaName(int index, std::string name, std::string* error = nullptr);
  // The area with that name, or -1.
  int GetAreaFromName(std::string_view name) const;
  // The name of an area ("" when unnamed or out of range).
  const std::string& AreaName(int index) const;

 private:
  std::array<std::string, kMaxAreas> names_;
};

}  // namespace engine
