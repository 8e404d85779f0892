#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Scene;
}

namespace game {

// One number for what matters to play: the game state and pause flag, the level counters, the
// resources, the train (movement, health, shield, wagons), the character's and every live
// enemy's position and health, the spawner's and the room's progress, the simulation's random
// generator and the step count. Two runs that agree on it played the same game; a replay that
// ends on the recorded hash played the recorded session.
std::uint64_t HashGameState(engine::Scene& scene);
// The hash as 16 hexadecimal digits, as reports print it.
std::string FormatStateHash(std::uint64_t hash);

}  // namespace game
