#include "game/level/TrackFlowScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/path/PathCreator.h"
#include "game/level/Level.h"
#include "game/level/LevelScenery.h"
#include "game/level/LevelSystem.h"
#include "game/level/TrackFlowContent.h"
#include "game/train/TrainBuilder.h"
#include "game/train/TrainController.h"

namespace game {

LevelSystem& BuildTrackFlowScene(engine::Scene& scene, const TrackFlowContent& content, bool playsTracks) {
  engine::GameObject& root = scene.CreateObject("Levels");
  std::vector<Level*> levels;
  int index = 0;
  for (const auto& asset : content.levels) {
    engine::GameObject& object =
        scene.CreateObject("Level_" + std::to_string(index++) + "_" + asset->levelName, &root.transform());
    object.SetActive(false);
    auto& level = object.AddComponent<Level>();
    level.levelName = asset->levelName;
    levels.push_back(&level);
    if (!playsTracks) continue;
    auto& path = object.AddComponent<engine::PathCreator>();
    path.SetPath(asset->track);
    level._AllWaveData = asset->waves;
    level.SetTrack(&path);
    auto& scenery = object.AddComponent<LevelScenery>();
    scenery.scenery = &asset->scenery;
    scenery.catalogue = &content.props;
  }

  auto& system = scene.CreateObject("LevelSystem").AddComponent<LevelSystem>();
  for (Level* level : levels) system._AllLevels.emplace_back(level);
  engine::GameObject& start = scene.CreateObject("PlayerStartPos");
  start.transform().SetPosition(content.playerStartPosition);
  system._PlayerStartPos = &start;

  TrainController& train = TrainBuilder::Build(scene, content.train, content.wagonTemplate);
  system._Train = &train;
  return system;
}

}  // namespace game
