/*
 * Loads the track flow's content in the order its parts depend on each other: the train settings,
 * the level list, the prop catalogue, then each level, which is checked against the catalogue and
 * the locomotive's start. A faulty level is left out while the rest still load, so the list can be
 * filled even when the result is false. Registering the wagon template is a separate step that
 * needs the template made during loading.
 */
#include "game/level/TrackFlowContent.h"

#include <cmath>
#include <sstream>
#include <string>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Field.h"
#include "engine/path/VertexPath.h"
#include "game/scene/TemplateRegistry.h"
#include "game/train/TrainBuilder.h"

namespace game {

namespace {
std::string DisplayName(const std::filesystem::path& relative) { return "content/" + relative.generic_string(); }
}  // namespace

bool TrackFlowContent::Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics,
                            const EnemiesData* enemies) {
  using engine::content::ContentDocument;
  using engine::content::Field;
  // The diagnostics may already hold problems from elsewhere, so the result compares counts
  // instead of asking for none.
  const std::size_t before = diagnostics.Count();

  const std::string trainName = DisplayName(kTrainSceneFile);
  const ContentDocument trainDoc =
      ContentDocument::Load((contentDir / kTrainSceneFile).string(), diagnostics, trainName);
  const bool trainLoaded = trainDoc.Loaded();
  if (trainLoaded) train.Load(trainDoc.Root());
  // Made even when the train file did not load, from the values the settings hold then, so there
  // is a template to register either way.
  wagonTemplate = TrainBuilder::MakeWagonTemplate(train.wagon);

  const std::filesystem::path listRelative = std::filesystem::path(kLevelsFolder) / kLevelListFile;
  const ContentDocument listDoc =
      ContentDocument::Load((contentDir / listRelative).string(), diagnostics, DisplayName(listRelative));
  // Cleared before the early returns, so a list that cannot be read leaves no levels from an
  // earlier load.
  levels.clear();
  if (!listDoc.Loaded()) return false;
  const Field list = listDoc.Root();
  if (!list.IsObject()) {
    list.Error("expected an object with \"levels\", \"props\" and \"playerStartPosition\"");
    return false;
  }
  playerStartPosition = list["playerStartPosition"].Vec3(playerStartPosition);

  const engine::content::ContentFolder folder(contentDir);
  const std::string propsFile = list["props"].String();
  if (!propsFile.empty()) {
    const ContentDocument propsDoc = folder.LoadNamed(kLevelsFolder, list["props"]);
    // Must come before the levels are read, because they look up their prop kinds in this
    // catalogue.
    if (propsDoc.Loaded()) props.Load(propsDoc.Root());
  } else if (list["props"].IsString()) {
    list["props"].Error("must name the prop catalogue's file");
  }

  const Field files = list["levels"];
  for (const Field& entry : files.Items(true)) {
    const std::string name = entry.String();
    if (name.empty()) {
      if (entry.IsString()) entry.Error("must name a level file");
      continue;
    }
    const ContentDocument doc = folder.LoadNamed(kLevelsFolder, entry);
    if (!doc.Loaded()) continue;
    // Held by pointer, so the asset keeps its address while the list grows.
    auto level = std::make_unique<TrackLevelAsset>();
    if (!level->Load(doc.Root(), props, enemies)) continue;

    // The train stands at one place for every level: each track must pass it.
    if (trainLoaded) {
      const glm::vec3 start = train.locomotive.position;
      const glm::vec3 nearest = level->vertices.GetClosestPointOnPath(start);
      // Height is ignored: a start at (0, 1, 0) and a nearest point at (1.5, 0, 0) are 1.5 apart,
      // within the tolerance of 2.
      const float away = glm::length(glm::vec2(nearest.x - start.x, nearest.z - start.z));
      if (away > kStartTolerance) {
        std::ostringstream m;
        m << "passes " << std::round(away * 10.0f) / 10.0f << " units from the locomotive's start (" << trainName
          << ": locomotive.position); it must pass within " << kStartTolerance;
        doc.Root()["track"].Error(m.str());
        // The level itself was read without failure but is still dropped, since the train could
        // not start on its track.
        continue;
      }
    }
    levels.push_back(std::move(level));
  }
  if (files.IsArray() && files.Size() == 0) files.Error("needs at least one level");
  return diagnostics.Count() == before;
}

bool TrackFlowContent::RegisterTemplates(TemplateRegistry& registry,
                                         engine::content::ContentDiagnostics& diagnostics) const {
  if (registry.Register(wagonTemplate)) return true;
  diagnostics.Error(DisplayName(kTrainSceneFile), "wagon.template",
                    "a template named \"" + wagonTemplate.name + "\" is already registered");
  return false;
}

bool TrackFlowContent::Install(const std::filesystem::path& contentDir,
                               engine::content::ContentDiagnostics& diagnostics, TemplateRegistry& registry,
                               const EnemiesData* enemies) {
  const bool loaded = Load(contentDir, diagnostics, enemies);
  // Registration stands first so that a failed load does not short-circuit it; the template is
  // registered even when some level was faulty.
  return RegisterTemplates(registry, diagnostics) && loaded;
}

}  // namespace game
