#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/core/GameManager.h"
#include "game/player/AgentLinkMover.h"
#include "game/player/PlayerController.h"
#include "game/scene/GameApp.h"
#include "game/train/CargoUnit.h"
#include "game/train/TrainController.h"
#include "tests/game/GameTestSupport.h"

namespace {

// The shipped game in play (its play button pressed), the stick held by the test as a player's
// thumb would hold it.
struct PlayingGame {
  gametest::TempFolder temp;
  game::GameApp app;
  game::PlayerController* player = nullptr;
  game::TrainController* train = nullptr;
  game::AgentLinkMover* mover = nullptr;

  PlayingGame() {
    game::GameOptions options;
    options.dataDir = temp.path();
    options.analyticsInitDelaySteps = 2;
    engine::content::ContentDiagnostics d;
    if (!app.Init(options, d)) ADD_FAILURE() << d.Report();
    for (int i = 0; i < 100 && !app.InGameScene(); ++i) app.Step();
    engine::Scene& scene = app.scene();
    player = scene.FindObjectOfType<game::PlayerController>();
    train = scene.FindObjectOfType<game::TrainController>();
    if (!player || !train) {
      ADD_FAILURE() << "no character or no train";
      return;
    }
    mover = player->gameObject().GetComponent<game::AgentLinkMover>();
    scene.FindObjectOfType<game::GameManager>()->StartLevel();
    for (int i = 0; i < 60; ++i) app.Step();
  }

  // The wagon whose deck the character stands on (its unit index), 0 when on none.
  int Wagon() const {
    const engine::NavMeshAgent* agent = player->Agent();
    const engine::NavMeshSurface* surface = agent ? agent->Surface() : nullptr;
    const game::CargoUnit* unit = surface ? surface->gameObject().GetComponentInParent<game::CargoUnit>() : nullptr;
    return unit ? unit->UnitIndex() : 0;
  }

  // Holds the stick so that the character walks along `direction` on the ground.
  void Hold(glm::vec3 direction) {
    const glm::vec3 r = player->CameraRelativeDirection({1, 0, 0});
    const glm::vec3 f = player->CameraRelativeDirection({0, 0, 1});
    const float det = r.x * f.z - f.x * r.z;
    const glm::vec2 stick{(direction.x * f.z - f.x * direction.z) / det, (r.x * direction.z - direction.x * r.z) / det};
    engine::Input::Of(app.scene()).SetGamepadStick(glm::normalize(stick) * 0.8f);
  }

  // Walks toward the front (+1) or the back (-1) of the train until the character stands on
  // wagon `target`; false after `seconds`.
  bool WalkOnto(int target, float way, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      if (Wagon() == target) return true;
      glm::vec3 forward = train->transform().Forward() * way;
      forward.y = 0.0f;
      Hold(glm::normalize(forward));
      app.Step();
    }
    return Wagon() == target;
  }
};

// With the stick held toward the back of the train, the character walks to the end of its
// wagon, jumps the gap along the wagons' link and goes on walking the next wagon; held toward
// the front, it comes back the same way.
TEST(TrainWalk, TheCharacterJumpsFromWagonToWagonBothWays) {
  PlayingGame game;
  ASSERT_NE(game.mover, nullptr);
  ASSERT_EQ(game.Wagon(), 1);
  ASSERT_GE(game.train->TrainUnitHandler().CargoCount(), 2);
  int jumps = 0;
  engine::Subscription sub = game.mover->OnLinkStart.Subscribe([&](game::OffMeshLinkMoveMethod) { ++jumps; });

  EXPECT_TRUE(game.WalkOnto(2, -1.0f, 8.0));
  EXPECT_EQ(jumps, 1);
  // It stands on the second wagon's deck and rides along with it.
  for (int i = 0; i < 120; ++i) {
    engine::Input::Of(game.app.scene()).SetGamepadStick({0, 0});
    game.app.Step();
  }
  EXPECT_EQ(game.Wagon(), 2);

  EXPECT_TRUE(game.WalkOnto(1, 1.0f, 8.0));
  EXPECT_EQ(jumps, 2);
}

}  // namespace
