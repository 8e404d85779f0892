#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class TemplateRegistry;
struct PlayerSceneSettings;

// Puts the character into the game scene: built from its template at the level's start marker
// (the level system's, else an object named "PlayerStartPos", else the settings' fallback
// position) and handed to the level system as its player. None when the template is missing.
// Call it while the scene is being built (inside Scene::Load): the character wakes with the rest
// of the scene, after the data registry.
engine::GameObject* BuildPlayer(engine::Scene& scene, const PlayerSceneSettings& settings,
                                const TemplateRegistry& templates);

}  // namespace game
