#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

// The developer's actions on a running game, as text commands, so the overlay of the window,
// a recorded session and its replay all go through one place and a replay repeats them at the
// step they were given. Each command calls the game's own operations:
//
//   give <Coins|Gems|XP> <amount>     ResourcesManager::AddResources
//   timescale <factor>                the game clock's time scale (0 to 10)
//   pause | resume                    GameManager::PauseTheGame / ResumeTheGame
//
// Apply answers false, with the reason, for a command it does not know or cannot carry out
// now (no game manager in the scene, say); nothing changes then.
class DevCommands {
 public:
  static bool Apply(engine::Scene& scene, std::string_view command, std::string* error = nullptr);
  // One line per command, for help texts.
  static std::vector<std::string> Usage();
};

}  // namespace game
