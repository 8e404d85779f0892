/*
 * Builds the level objects, the level system, the start marker and the train from loaded content.
 * Each level is made switched off and, when tracks are played, gets its path first, since the
 * waves, scenery and camera turns are set up around it. The level system is then handed the
 * levels, the marker and the train. The scenery components keep pointers into the content, so the
 * content must outlive the scene.
 */
#include "game/level/TrackFlowScene.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/camera/CameraRotateDetector.h"
#include "game/level/Level.h"
#include "game/level/LevelScenery.h"
#include "game/level/LevelSystem.h"
#include "game/level/TrackFlowContent.h"
#include "game/level/TrackLevelAsset.h"
#include "game/train/TrainBuilder.h"
#include "game/train/TrainController.h"

namespace game {

namespace {

// The gate across the track that the train runs through: wide and tall enough for a train in a
// bend, thin along the track.
constexpr glm::vec3 kCameraTurnGate{14.0f, 8.0f, 2.0f};

// The level's camera turn markers, on its track, switched on and off with the level.
void AddCameraTurns(const TrackLevelAsset& asset, const engine::PathCreator& track, engine::GameObject& level) {
  const engine::VertexPath& path = track.vertexPath();
  int index = 0;
  for (const TrackLevelAsset::CameraTurn& turn : asset.cameraTurns) {
    engine::GameObject& marker =
        level.scene().CreateObject("CameraTurn_" + std::to_string(index++), &level.transform());
    // Keeps the gate out of raycasts that leave this layer out, as the box stands right across the
    // track.
    marker.SetLayer(engine::Layers::kIgnoreRaycast);
    // A distance outside the track is moved to its nearest end, so the marker still stands on the
    // track.
    const float d = std::clamp(turn.distance, 0.0f, path.Length());
    // Raised by half the gate's height, 4 of 8 units, so the box stands on the track instead of
    // being sunk halfway into it; turned along the track so that its thin side faces the way the
    // train runs.
    marker.transform().SetPositionAndRotation(
        path.GetPointAtDistance(d, engine::EndOfPathInstruction::Stop) +
            glm::vec3(0.0f, 0.5f * kCameraTurnGate.y, 0.0f),
        engine::math::LookRotation(path.GetDirectionAtDistance(d, engine::EndOfPathInstruction::Stop)));
    marker.AddComponent<engine::BoxCollider>(kCameraTurnGate).SetTrigger(true);
    marker.AddComponent<CameraRotateDetector>()._RotateOpposite = turn.rotateOpposite;
  }
}

}  // namespace

LevelSystem& BuildTrackFlowScene(engine::Scene& scene, const TrackFlowContent& content, bool playsTracks) {
  engine::GameObject& root = scene.CreateObject("Levels");
  std::vector<Level*> levels;
  int index = 0;
  for (const auto& asset : content.levels) {
    engine::GameObject& object =
        scene.CreateObject("Level_" + std::to_string(index++) + "_" + asset->levelName, &root.transform());
    // Switched off before any component is added, so none of them is enabled until the level
    // itself is switched on.
    object.SetActive(false);
    auto& level = object.AddComponent<Level>();
    level.levelName = asset->levelName;
    levels.push_back(&level);
    // Comes after the level is named and listed, so the level system counts it in both modes.
    if (!playsTracks) continue;
    auto& path = object.AddComponent<engine::PathCreator>();
    // The path has to be set before AddCameraTurns reads its points and length.
    path.SetPath(asset->track);
    level._AllWaveData = asset->waves;
    level.SetTrack(&path);
    auto& scenery = object.AddComponent<LevelScenery>();
    scenery.scenery = &asset->scenery;
    scenery.catalogue = &content.props;
    AddCameraTurns(*asset, path, object);
  }

  auto& system = scene.CreateObject("LevelSystem").AddComponent<LevelSystem>();
  // Keeps the content's order, which the object names' numbers follow too.
  for (Level* level : levels) system._AllLevels.emplace_back(level);
  engine::GameObject& start = scene.CreateObject("PlayerStartPos");
  start.transform().SetPosition(content.playerStartPosition);
  system._PlayerStartPos = &start;

  // Built in both modes; `playsTracks` only affects the levels.
  TrainController& train = TrainBuilder::Build(scene, content.train, content.wagonTemplate);
  system._Train = &train;
  return system;
}

}  // namespace game
