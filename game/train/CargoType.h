#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// The kind of a wagon; stored on the wagon, no behaviour depends on it.
enum class CargoType : std::int32_t { Passenger = 0, Freight = 1, Tank = 2, Flatbed = 3, Boxcar = 4 };

template <>
struct EnumTraits<CargoType> {
  static constexpr std::array<std::string_view, 5> names{"Passenger", "Freight", "Tank", "Flatbed", "Boxcar"};
};

}  // namespace game
