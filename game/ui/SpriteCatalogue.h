#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine::content {
class ContentDiagnostics;
}

namespace game {

// The names of the interface's sprites. The front end draws them in code, a family of sprites
// per file; content/ui/sprites/ lists each family's names in a file of its own
// ({"family": "Hud", "sprites": ["Train", ...]}), so that content can be checked without the
// front end. A front-end test keeps the lists and the drawings in step.
class SpriteCatalogue {
 public:
  static constexpr const char* kFolder = "ui/sprites";

  // Reads every .json file of content/ui/sprites/; every problem goes to `diagnostics`.
  bool Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics);

  bool Has(std::string_view name) const { return names_.find(std::string(name)) != names_.end(); }
  const std::set<std::string>& Names() const { return names_; }
  // The family file that lists a name, as messages name it; empty when none does.
  std::string FileOf(std::string_view name) const;

 private:
  std::set<std::string> names_;
  std::map<std::string, std::string, std::less<>> files_;  // name: the file that lists it
};

}  // namespace game
