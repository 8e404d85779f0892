#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "game/level/ModelPart.h"
#include "game/train/TrainSceneSettings.h"

namespace engine {
class Scene;
}

namespace engine::content {
class ContentDiagnostics;
class Field;
}  // namespace engine::content

namespace game {

class LevelTrainStation;
class TemplateRegistry;

// One blinking lamp of a perk station, in the station's upright space.
struct StationLamp {
  glm::vec3 position{0.0f, 3.0f, 0.0f};
  glm::vec4 color{1.0f, 0.8f, 0.2f, 1.0f};
  float range = 4.0f;
  float intensity = 2.0f;
  float size = 0.35f;  // diameter of the bulb
  ModelPart bulb;      // made from the above when read
};

// The perk station: its pooled template, where it is placed and how long the train waits.
struct PerkStationSettings {
  std::string templateName = "PerkStation";
  float distanceAhead = 40.0f;  // from the train's distance travelled
  float roll = -90.0f;          // the station object's turn about its forward axis, degrees
  float lampInterval = 0.5f;    // game seconds between the lamps' swaps
  float screenDelay = 0.5f;     // real seconds from the stop to the checkpoint screen
  float resumeDelay = 1.5f;     // real seconds of boost before cruising on and the next wave
  BodyCollider gate{{0.0f, 2.0f, 0.0f}, {8.0f, 4.0f, 2.0f}};  // the trigger the locomotive enters
  std::vector<StationLamp> lamps;
  std::vector<ModelPart> parts;
};

// The level's end station.
struct EndStationSettings {
  float spawnDistanceOffset = 20.0f;  // from the train's distance travelled
  float completionDelay = 2.0f;       // real seconds from the stop to the completed level
  BodyCollider gate{{0.0f, 2.0f, 0.0f}, {8.0f, 4.0f, 2.0f}};
  std::vector<ModelPart> parts;
};

// The stations of the track flow (content/stations.json): the perk station's template, which
// the pool table names, and the end station each level scene shows after its last wave. Models
// and gates are authored upright; the perk station's roll is undone under its root, so its
// model stands up whatever the roll. Belongs to the scene's asset set; templates and scene
// objects point into it.
class StationsContent {
 public:
  static constexpr const char* kFile = "stations.json";

  PerkStationSettings perkStation;
  EndStationSettings endStation;
  engine::ObjectTemplate perkStationTemplate;

  StationsContent() = default;
  StationsContent(const StationsContent&) = delete;
  StationsContent& operator=(const StationsContent&) = delete;

  // Reads the file's root; every problem goes to the field's diagnostics with its location.
  void Load(const engine::content::Field& root);
  // Reads content/stations.json from `contentDir`, builds the perk station's template and
  // registers it under its name (replacing a placeholder of that name). Returns whether all was
  // sound.
  bool Install(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics,
               TemplateRegistry& registry);

  // The perk station's template from the settings (it points into them).
  engine::ObjectTemplate MakePerkStationTemplate() const;
  // The level's end station under a LevelTrainStation object, switched off until the last wave
  // is over.
  LevelTrainStation& BuildLevelTrainStation(engine::Scene& scene) const;
};

}  // namespace game
