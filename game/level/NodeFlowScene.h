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

// Adds the node flow to a scene being built (after the data registry and the game manager):
//
//   LevelSpawner     the node templates and the chain's layout; it spawns the level's nodes
//                    under "Level Nodes" on the level manager's first frame
//   NodeFlowPlayer   the player object with its smoke and, around it, the points where a room's
//                    enemies enter (they travel with it from room to room)
//   LevelManager     the player object, the spawner, the travel settings
//   RoomManager      the generic enemy template, the spawn points, the room timing, and the
//                    panels of the choice rooms (repair button, perk and weapon button rows)
//   Enemies          the parent of the enemies a room spawns
NodeFlowScene BuildNodeFlowScene(engine::Scene& scene, const NodeFlowContent& content, const TemplateRegistry& templates);

}  // namespace game
