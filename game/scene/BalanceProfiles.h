#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::content {
class ContentDiagnostics;
}

namespace game {

class GameContent;

// What a player who has reached a level owns when they start it: coins kept, talents bought,
// weapons unlocked and the weapon chosen. Balance runs start each level from this.
struct ReturningPlayer {
  int fromLevel = 1;  // applies to this level and the ones after it, up to the next entry
  float coins = 0.0f;
  std::vector<std::string> talents;  // names of the talent catalogue
  std::vector<std::string> weapons;  // weapon names unlocked besides the gun
  std::string weapon;                // the weapon chosen; empty: the saved default
};

// content/balance.json: the returning players by level and the time limit of one run.
//   {"maxSecondsPerRun": 900,
//    "returningPlayer": [{"fromLevel": 1}, {"fromLevel": 4, "coins": 150, "talents": ["..."],
//                         "weapons": ["Shotgun"], "weapon": "Shotgun"}]}
class BalanceProfiles {
 public:
  static constexpr const char* kFile = "balance.json";

  double maxSecondsPerRun = 900.0;
  std::vector<ReturningPlayer> players;  // by fromLevel, rising

  bool Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics);
  // Every talent and weapon named exists in `content`.
  bool Check(const GameContent& content, engine::content::ContentDiagnostics& diagnostics) const;
  // The player of `level`: the last entry whose fromLevel is not above it (a bare player before
  // the first).
  const ReturningPlayer& For(int level) const;
};

}  // namespace game
