#pragma once

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace engine::content {
class ContentDiagnostics;
class Field;
}  // namespace engine::content

namespace game {

// Checks that every name of a sprite, a screen or a HUD panel that a content file gives refers to
// something the game has: a sprite the interface draws, a screen that carries that identity, a
// panel of the head-up display. Each rule names the files (a file of content/, or "ui/*.json"
// for every file of a folder) and the keys whose string values are such names; values anywhere
// in those files, at any depth, are checked, and each unknown one is reported at its field.
class ContentNameCheck {
 public:
  enum class Kind { Sprite = 0, Screen = 1, HudPanel = 2 };

  struct Rule {
    std::string files;
    Kind kind = Kind::Sprite;
    std::vector<std::string> keys;
  };

  std::vector<Rule> rules;
  // What exists, by kind.
  std::array<std::set<std::string, std::less<>>, 3> names;
  // The names a kind can have at all, when it has a fixed list (identities): a value outside it
  // has been reported as an unknown value by its loader already, so it is not reported again.
  std::array<std::set<std::string, std::less<>>, 3> vocabulary;

  // The game's rules: the fields that name what the interface draws and shows.
  static std::vector<Rule> GameRules();

  void Check(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics) const;

 private:
  void CheckValue(const engine::content::Field& field, const Rule& rule) const;
};

}  // namespace game
