/*
 * Gathers the sprite names listed in a folder of JSON files and remembers which file listed each
 * one. Load refills both containers from scratch, and FileOf serves callers as well as Load
 * itself, which uses it to detect repeats.
 */
#include "game/ui/SpriteCatalogue.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"

namespace game {

// Names read before or after a problem stay in the catalogue; the result only tells whether this
// call added diagnostics.
bool SpriteCatalogue::Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics) {
  const std::size_t before = diagnostics.Count();
  names_.clear();
  files_.clear();
  const std::filesystem::path folder = contentDir / kFolder;
  const std::string shown = std::string("content/") + kFolder;
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (error || files.empty()) {
    diagnostics.Error(shown, "", "no lists of sprite names (one .json file per family of sprites)");
    return false;
  }
  // Directory order is unspecified; sorting makes the same file count as the first owner of a
  // repeated name on every machine.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& path : files) {
    const std::string display = shown + "/" + path.filename().string();
    const auto doc = engine::content::ContentDocument::Load(path.string(), diagnostics, display);
    if (!doc.Loaded()) continue;
    const engine::content::Field root = doc.Root();
    for (const auto& [key, value] : root.Members(true)) {
      if (key != "family" && key != "sprites" && key != "comment") value.Error("unknown field");
    }
    root["family"].String();  // required: says which drawings the list follows
    for (const engine::content::Field& item : root["sprites"].Items(true)) {
      const std::string name = item.String();
      if (name.empty()) continue;
      // files_ grows inside this loop, so a repeat within one file is caught as well as one across
      // files.
      const std::string other = FileOf(name);
      if (!other.empty()) {
        item.Error("sprite \"" + name + "\" is listed already in " + other);
        continue;
      }
      names_.insert(name);
      files_.emplace(name, display);
    }
  }
  return diagnostics.Count() == before;
}

std::string SpriteCatalogue::FileOf(std::string_view name) const {
  auto it = files_.find(name);
  return it == files_.end() ? std::string() : it->second;
}

}  // namespace game
