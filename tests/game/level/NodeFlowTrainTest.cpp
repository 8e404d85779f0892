#include <gtest/gtest.h>

#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScenery.h"
#include "game/level/LevelSystem.h"
#include "game/player/PlayerStates.h"
#include "game/rooms/EnemySpawner.h"
#include "game/scene/GameApp.h"
#include "game/train/CargoUnit.h"
#include "game/train/LevelTrainStation.h"
#include "game/train/TrainController.h"
#include "game/ui/PathSelectionScreen.h"
#include "tests/game/GameTestSupport.h"

using game::GameStates;

namespace {

// The node flow's game scene from the shipped content, past the home screen.
class NodeFlowTrain : public ::testing::Test {
 protected:
  gametest::TempFolder temp;
  game::GameApp app;

  void SetUp() override {
    engine::content::ContentDiagnostics d;
    game::GameOptions options;
    options.dataDir = temp.path();
    options.analyticsInitDelaySteps = 2;
    options.flow = game::LevelFlow::Node;
    ASSERT_TRUE(app.Init(options, d)) << d.Report();
    while (!app.InGameScene()) app.Step();
    Run(0.5);
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) app.Step();
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      if (done()) return true;
      app.Step();
    }
    return done();
  }
  game::TrainController& Train() { return *game::TrainController::Instance(); }
  game::LevelManager& Level() { return *game::LevelManager::Instance(); }
  glm::vec3 Leader() { return Level().GetPlayerPosition(); }
};

}  // namespace

TEST_F(NodeFlowTrain, NothingOfTheTrackFlowActsInTheNodeFlow) {
  engine::Scene& scene = app.scene();
  game::GameManager::Instance()->StartLevel();
  Run(1.0);
  // No track spawner, no stations, no scenery or track on the track levels the level system counts.
  EXPECT_EQ(scene.FindObjectOfType<game::EnemySpawner>(true), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<game::LevelTrainStation>(true), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<game::LevelScenery>(true), nullptr);
  game::LevelSystem& levels = *game::LevelSystem::Instance();
  EXPECT_GT(levels.TotalLevels(), 0);
  for (const auto& level : levels._AllLevels) {
    EXPECT_EQ(level->Track(), nullptr);
    EXPECT_TRUE(level->_AllWaveData.empty());
  }
  EXPECT_EQ(Train().Movement().Track(), nullptr);
}

TEST_F(NodeFlowTrain, TheTrainFollowsThePlayerObjectIntoARoomWithTheCharacterOnBoard) {
  game::CargoUnit* firstWagon = nullptr;
  for (game::ITrainUnit* unit : Train().TrainUnitHandler().AttachedUnits()) {
    if (auto* wagon = dynamic_cast<game::CargoUnit*>(unit); wagon && wagon->UnitIndex() == 1) firstWagon = wagon;
  }
  ASSERT_NE(firstWagon, nullptr);
  const engine::Transform& character = game::PlayerStates::Instance()->transform();
  auto onWagon = [&] {
    const glm::vec3 local = firstWagon->transform().InverseTransformPoint(character.Position());
    return std::abs(local.x) < 1.5f && std::abs(local.z) < 4.2f;
  };
  // On the home screen the train stands at the chain's start, the character on its first wagon.
  EXPECT_NEAR(glm::distance(Train().transform().Position(), Leader() + glm::vec3(0, 0.5f, 0)), 0.0f, 1e-3f);
  EXPECT_TRUE(onWagon());

  game::GameManager::Instance()->StartLevel();
  ASSERT_TRUE(RunUntil([] { return game::GameManager::Instance()->GameState() == GameStates::PathSelection; }, 5.0));
  Run(0.5);
  auto& screen = *app.scene().FindObjectOfType<game::PathSelectionScreen>();
  // The right lane: a side lane bends out to its rooms.
  ASSERT_TRUE(screen.RightSelectionButton->ActiveInHierarchy());
  screen.RightSelectionButton->GetComponent<engine::Button>()->Press();
  screen._playButton->Press();
  ASSERT_TRUE(RunUntil([&] { return Level().IsInRoom() && !Level().IsMoving(); }, 30.0));
  Run(1.0);

  // The locomotive stands on the player object at the room; each wagon one spacing further back
  // along the way the train came, the character still aboard.
  EXPECT_NEAR(glm::distance(Train().transform().Position(), Leader() + glm::vec3(0, 0.5f, 0)), 0.0f, 1e-3f);
  const game::TrainMovement& movement = Train().Movement();
  for (game::ITrainUnit* unit : Train().TrainUnitHandler().AttachedUnits()) {
    auto* wagon = dynamic_cast<game::CargoUnit*>(unit);
    ASSERT_NE(wagon, nullptr);
    const glm::vec3 spot = movement.GetPositionAtDistance(
        movement.DistanceTravelled() - movement.UnitSpacing() * static_cast<float>(wagon->UnitIndex()));
    EXPECT_LT(glm::distance(wagon->transform().Position(), spot), 1.0f) << wagon->UnitIndex();
  }
  EXPECT_GT(Leader().x, 3.0f);  // out on the right lane
  EXPECT_TRUE(onWagon());
}
