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
//   perk                              PerkManager::ShowPerkSelection (a perk offer now)
//   spawn <variant> [Normal|Elite|Boss]
//                                     one enemy of the catalogue, placed as a wave's would be: by
//                                     the track's spawner (outside its waves) or in the room
//   wave next                         EnemySpawner::SpawnNextInLineWave
//   invulnerable on|off               the character kept at full health and shield
//                                     (PlayerStates::RestoreHealthShieldToMax before every step)
//
// Apply answers false, with the reason, for a command it does not know or cannot carry out
// now (no game manager in the scene, say); nothing changes then. One instance lives with the
// running game: some commands (invulnerable) last.
class DevCommands {
 public:
  bool Apply(engine::Scene& scene, std::string_view command, std::string* error = nullptr);
  // What lasting commands do, before every step of the scene.
  void BeforeStep(engine::Scene& scene);
  bool Invulnerable() const { return invulnerable_; }
  // One line per command, for help texts.
  static std::vector<std::string> Usage();

 private:
  bool invulnerable_ = false;
};

}  // namespace game
