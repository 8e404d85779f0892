#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// The kinds of node of a level's chain.
enum class NodeType : std::int32_t {
  PathChoice = 0,  // a fork offering one to three paths of rooms
  JoinedRoom = 1,  // one room that every route passes through
  BossRoom = 2,    // one boss room
};

template <>
struct EnumTraits<NodeType> {
  static constexpr std::array<std::string_view, 3> names{"PathChoice", "JoinedRoom", "BossRoom"};
};

// Joined and boss rooms are nodes of one room.
constexpr bool IsSingleRoomNode(NodeType type) { return type == NodeType::JoinedRoom || type == NodeType::BossRoom; }

}  // namespace game
