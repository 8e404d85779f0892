#pragma once

// The train world with the track flow's stations: the perk station pool built from a small
// perk station template, the level's end station, a checkpoint screen that records its
// openings, and three waves per level whose pauses outlast every test (so only the stations
// move the spawner on).

#include <vector>

#include "engine/physics/Tags.h"
#include "game/rooms/EnemySpawner.h"
#include "game/train/LevelTrainStation.h"
#include "game/train/StationsContent.h"
#include "game/train/TrainCheckpoint.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenManager.h"
#include "tests/game/train/TrainTestWorld.h"

namespace stationtest {

// A checkpoint screen that only counts its openings.
class RecordingScreen : public game::ScreenBase {
 public:
  int opened = 0;
  void OpenScreen(const game::ScreenParameters&) override { ++opened; }
};

class World : public traintest::World {
 public:
  game::StationsContent stations;
  engine::ObjectTemplate perkStationTemplate;
  game::LevelTrainStation* levelStation = nullptr;
  RecordingScreen* checkPointScreen = nullptr;

  explicit World(traintest::WorldOptions o = Defaults()) : traintest::World(o) {
    game::ModelPart post;
    post.name = "Post";
    post.position = {2.6f, 2.5f, 0.0f};
    post.scale = {0.3f, 5.0f, 0.3f};
    stations.perkStation.parts = {post};
    stations.perkStation.lamps = {game::StationLamp{}, game::StationLamp{}};
    stations.endStation.parts = {post};
    perkStationTemplate = stations.MakePerkStationTemplate();
    pools->PoolItems[game::ePoolItem::PerkStation] = {&perkStationTemplate, 2};
    pools->PoolInstaller(&perkStationTemplate, 2, game::ePoolItem::PerkStation);
    levelStation = &stations.BuildLevelTrainStation(scene);
    // The track flow's spawner, which the level start hands its waves to.
    scene.CreateObject("EnemySpawner").AddComponent<game::EnemySpawner>();

    auto& screens = scene.CreateObject("ScreenManager").AddComponent<game::ScreenManager>();
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    checkPointScreen = &scene.CreateObject("CheckPointScreen", &canvas.transform()).AddComponent<RecordingScreen>();
    checkPointScreen->m_Screen = game::eScreen::CheckPointScreen;
    checkPointScreen->gameObject().SetActive(false);  // closed; it stays closed when "opened"
    screens.canvasScreenGroups.push_back({&canvas, {checkPointScreen}});

    for (game::Level* level : levels) {
      level->_AllWaveData.clear();
      for (int i = 0; i < 3; ++i) {
        game::WaveData wave;
        wave.waveName = "Wave " + std::to_string(i + 1);
        wave.timeBetweenWaves = 1e6f;
        level->_AllWaveData.push_back(wave);
      }
    }
  }

  static traintest::WorldOptions Defaults() {
    traintest::WorldOptions o;
    o.colliders = true;
    return o;
  }

  game::EnemySpawner* Spawner() { return scene.FindObjectOfType<game::EnemySpawner>(); }

  static game::WaveData Wave(bool checkpoint) {
    game::WaveData wave;
    wave.waveName = checkpoint ? "Checkpoint wave" : "Plain wave";
    wave.hasCheckPoint = checkpoint;
    return wave;
  }

  // Steps until `done` holds (true) or `seconds` of real time have passed (false).
  template <class F>
  bool RunUntil(F done, double seconds = 30.0) {
    const double end = scene.time().unscaledTime + seconds;
    while (scene.time().unscaledTime < end) {
      if (done()) return true;
      scene.Step();
    }
    return done();
  }
};

}  // namespace stationtest
