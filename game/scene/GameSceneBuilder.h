#pragma once

namespace engine {
class Scene;
}

namespace game {

class GameContent;

// Builds the boot scene: its loader waits for the publisher's SDK, then asks for the game scene.
void BuildBootScene(engine::Scene& scene);

// Builds the game scene from the content: the data registry first (so that everything created
// after it finds the assets), then the game manager and the other single instances, the pools
// filled ahead, the sound table, the track flow, the character, the sun, the cameras and the
// screens.
void BuildGameScene(engine::Scene& scene, GameContent& content);

}  // namespace game
