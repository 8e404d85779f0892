#pragma once

#include <optional>
#include <string_view>

namespace engine {
class Scene;
}

namespace game {

class GameContent;

// How the game scene plays a level: the train runs the level's track while the spawner plays its
// waves (Track), or the player object walks a chain of rooms chosen at forks (Node).
enum class LevelFlow { Track, Node };

// "track" or "node"; nothing for anything else.
std::optional<LevelFlow> ParseLevelFlow(std::string_view name);

// Builds the boot scene: its loader waits for the publisher's SDK, then asks for the game scene.
void BuildBootScene(engine::Scene& scene);

// Builds the game scene from the content: the data registry first (so that everything created
// after it finds the assets), then the game manager and the other single instances, the pools
// filled ahead, the sound table; the track levels and the train; then the parts of the chosen
// flow (the stations and the wave spawner, or the node chain with its rooms), the traps, the
// character, the sun, the cameras and the screens.
void BuildGameScene(engine::Scene& scene, GameContent& content, LevelFlow flow = LevelFlow::Track);

}  // namespace game
