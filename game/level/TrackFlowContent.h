#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "game/level/PropCatalogue.h"
#include "game/level/TrackLevelAsset.h"
#include "game/train/TrainSceneSettings.h"

namespace engine::content {
class ContentDiagnostics;
}

namespace game {

class EnemiesData;
class TemplateRegistry;

// The content of the track flow: the train's scene settings (content/train_scene.json), the
// list of track levels with the character's start (content/levels/levels.json), the prop
// catalogue and every level file, and the wagon template built from the settings. It belongs to
// the scene's asset set and lives for the whole process; templates and scene objects built from
// it point into it, so it never moves.
class TrackFlowContent {
 public:
  static constexpr const char* kTrainSceneFile = "train_scene.json";
  static constexpr const char* kLevelsFolder = "levels";
  static constexpr const char* kLevelListFile = "levels.json";
  // How far from the locomotive's start a level's track may pass.
  static constexpr float kStartTolerance = 2.0f;

  TrainSceneSettings train;
  PropCatalogue props;
  std::vector<std::unique_ptr<TrackLevelAsset>> levels;
  glm::vec3 playerStartPosition{0.0f};
  engine::ObjectTemplate wagonTemplate;

  TrackFlowContent() = default;
  TrackFlowContent(const TrackFlowContent&) = delete;
  TrackFlowContent& operator=(const TrackFlowContent&) = delete;

  // Reads and checks every file; returns whether all were sound. Every problem goes to
  // `diagnostics` with its file and field, also those that span files (a track that does not
  // pass the locomotive's start; with `enemies`, a wave's enemy missing from the catalogue).
  bool Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics,
            const EnemiesData* enemies = nullptr);
  // Registers the wagon template under its name; reports a name already taken by another real
  // template.
  bool RegisterTemplates(TemplateRegistry& registry, engine::content::ContentDiagnostics& diagnostics) const;
  // Load, then RegisterTemplates.
  bool Install(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics,
               TemplateRegistry& registry, const EnemiesData* enemies = nullptr);
};

}  // namespace game
