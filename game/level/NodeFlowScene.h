#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class LevelManager;
class LevelSpawner;
class NodeFlowContent;
class RoomManager;
class TemplateRegistry;

// What the node flow added to a scene.
struct NodeFlowScene {
  LevelSpawner* spawner = nullptr;
  LevelManager* levelManager = nullptr;
  RoomManager* roomManager = nullptr;
  engine::GameObject* player = nullptr;
};

// Adds the node flow to a scene being built (after the data registry, the game manager and the
// train of the track levels' builder, before the character):
//
//   LevelSpawner     the node templates and the chain's layout; it spawns the level's nodes
//                    under "Level Nodes" on the level manager's first frame
//   Approach         walkable ground under the train before the first node
//   NodeFlowPlayer   the player object with the train's travel smoke and, around it, the points
//                    where a room's enemies enter (beside the train, where the character rides);
//                    the scene's train is led by it (TrainMovement::SetLeader) and stands on it,
//                    and the character's start marker moves with the train
//   TrainFootprint   the ground kept clear under the standing train
//   LevelManager     the player object, the spawner, the travel settings
//   RoomManager      the generic enemy template, the spawn points, the room timing, the weapon
//                    crate, and the panels of the choice rooms (RoomUI, BuildRoomPanels)
//   Enemies          the parent of the enemies a room spawns
NodeFlowScene BuildNodeFlowScene(engine::Scene& scene, const NodeFlowContent& content,
                                 const TemplateRegistry& templates);

}  // namespace game
