#pragma once

namespace game {

class TemplateRegistry;
struct NodeFlowSettings;

// The object templates of the node flow, by name:
//   PathNode        a fork: ground, three lanes (Center, Left, Right Path) each with its drawn
//                   lane (a PathPlacer and a LineRenderer whose material glows when selected),
//                   a PathManager and a NodeConfigurator
//   JoinedRoomNode  a single-room node (the same lanes; only the center one is used)
//   BossRoomNode    a single-room node for a boss room
//   EndLevelNode    the closing node after the chain
//   RoomMarker      a room marker: RoomController and, on its Sign beside the lane, the room's
//                   object (a signpost), a world-space board with the type icon and the
//                   difficulty panel, and the explosion effect
//   StartEndMarker  the gate at a node's start and end point
//   NodeFlowPlayer  the player object that travels the lanes and leads the train, with the
//                   train's travel smoke
// Every node's ground is walkable (a navigation surface the rooms' enemies walk on).
// The node templates point at the marker templates of the same registry, so the registry must
// outlive every scene built from them (it is part of the scene's asset set).
struct NodeTemplates {
  static constexpr const char* kPathNode = "PathNode";
  static constexpr const char* kJoinedRoomNode = "JoinedRoomNode";
  static constexpr const char* kBossRoomNode = "BossRoomNode";
  static constexpr const char* kEndLevelNode = "EndLevelNode";
  static constexpr const char* kRoomMarker = "RoomMarker";
  static constexpr const char* kStartEndMarker = "StartEndMarker";
  static constexpr const char* kPlayer = "NodeFlowPlayer";
  // The child of a room marker that stands beside the lane.
  static constexpr const char* kMarkerSign = "Sign";
  // The buttons of the choice rooms, with their children by name, and the weapon crate.
  static constexpr const char* kPerkButton = "RoomPerkButton";
  static constexpr const char* kWeaponButton = "RoomWeaponButton";
  static constexpr const char* kChoiceIcon = "Icon";
  static constexpr const char* kChoiceLabel = "Label";
  static constexpr const char* kChoiceDetail = "Detail";
  static constexpr const char* kWeaponPickup = "WeaponPickup";
  // The one generic enemy template every room enemy is created from. It belongs to the enemy AI,
  // which registers it; until then a placeholder (a bare object, which a wave does not wait for).
  static constexpr const char* kEnemy = "Enemy";

  // Registers every template; false when one of the names was already taken by a real template.
  static bool Register(TemplateRegistry& registry, const NodeFlowSettings& settings);
};

}  // namespace game
