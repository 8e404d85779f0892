#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/economy/ResourcesManager.h"
#include "game/enemies/AcidPool.h"
#include "game/enemies/EnemyAIController.h"
#include "game/level/LevelUI.h"
#include "game/level/LevelUISelection.h"
#include "game/player/AgentLinkMover.h"
#include "game/player/PlayerController.h"
#include "game/scene/Autopilot.h"
#include "game/scene/GameApp.h"
#include "game/train/CargoUnit.h"
#include "game/train/ITrainUnit.h"
#include "game/train/TrainController.h"
#include "tests/game/GameTestSupport.h"

namespace {

// The shipped game, booted into its game scene (the home screen), with or without the
// autopilot, saved values in a folder of its own. Time goes by the game's fixed steps.
struct AutopilotGame {
  gametest::TempFolder temp;
  game::GameApp app;

  explicit AutopilotGame(bool autopilot, std::uint64_t seed = 1) {
    game::GameOptions options;
    options.dataDir = temp.path();
    options.analyticsInitDelaySteps = 2;
    options.autopilot = autopilot;
    options.seed = seed;
    engine::content::ContentDiagnostics d;
    if (!app.Init(options, d)) ADD_FAILURE() << d.Report();
    for (int i = 0; i < 100 && !app.InGameScene(); ++i) app.Step();
    EXPECT_TRUE(app.InGameScene());
  }

  void Run(int steps) {
    for (int i = 0; i < steps; ++i) app.Step();
  }
  void RunFor(double seconds) { Run(static_cast<int>(std::lround(seconds / engine::Time::kStep))); }
  // Steps until `done` holds, at most `seconds`; the game time it took, or -1.
  double RunUntil(const std::function<bool()>& done, double seconds) {
    const int most = static_cast<int>(std::lround(seconds / engine::Time::kStep));
    for (int i = 0; i < most; ++i) {
      if (done()) return i * engine::Time::kStep;
      app.Step();
    }
    return done() ? most * engine::Time::kStep : -1.0;
  }

  game::GameManager* Game() { return app.scene().FindObjectOfType<game::GameManager>(); }
  game::GameStates State() { return Game() ? Game()->GameState() : game::GameStates::Idle; }
  bool Playing() { return State() == game::GameStates::Playing; }
  float Distance() { return app.Report()["train"]["distanceTravelled"].get<float>(); }
  // Kinds of button never pressed are not in the report.
  int Clicks(const char* kind) { return app.Report()["autopilot"]["clicks"].value(kind, 0); }
};

TEST(Autopilot, FromTheHomeScreenItPressesPlayAndTheTrainSetsOff) {
  AutopilotGame game(true);
  EXPECT_EQ(game.State(), game::GameStates::Idle);
  const float standing = game.Distance();

  const double took = game.RunUntil([&] { return game.Playing(); }, 3.0);
  ASSERT_GE(took, 0.0) << "the level did not start within 3 s of game time";
  EXPECT_EQ(game.Clicks("play"), 1);

  game.RunFor(2.0);
  const nlohmann::json train = game.app.Report()["train"];
  EXPECT_EQ(train["state"], "Moving");
  EXPECT_GT(train["speed"].get<float>(), 0.0f);
  EXPECT_GT(game.Distance(), standing + 1.0f);
  // One press was enough: it does not keep clicking while the level runs.
  EXPECT_EQ(game.Clicks("play"), 1);
  EXPECT_TRUE(game.Playing());
}

// With coins to spend it opens the Cards tab first, buys one thing (the seed says which), goes
// back to the map and plays, all through the pointer.
TEST(Autopilot, WithCoinsItBuysOneThingBeforePlaying) {
  for (std::uint64_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    AutopilotGame game(true, seed);
    game::ResourcesManager::SetAmount(game::ResourceType::Coins, 5000.0f);
    ASSERT_GE(game.RunUntil([&] { return game.Playing(); }, 30.0), 0.0);
    const nlohmann::json tally = game.app.Report()["tally"];
    EXPECT_EQ(tally["talentsBought"].get<int>() + tally["weaponsUnlocked"].get<int>(), 1);
    EXPECT_EQ(game.Clicks("talent") + game.Clicks("weapon"), 1);
    EXPECT_EQ(game.Clicks("cards"), 1);
    EXPECT_EQ(game.Clicks("map"), 1);
    EXPECT_EQ(game.Clicks("play"), 1);
    EXPECT_LT(game::ResourcesManager::AvailableAmount(game::ResourceType::Coins), 5000.0f);
  }
}

TEST(Autopilot, WithoutItNothingStarts) {
  AutopilotGame game(false);
  const float standing = game.Distance();
  game.RunFor(10.0);
  EXPECT_EQ(game.State(), game::GameStates::Idle);
  EXPECT_FLOAT_EQ(game.Distance(), standing);
  EXPECT_EQ(game.app.Autopilot(), nullptr);
  EXPECT_FALSE(game.app.Report().contains("autopilot"));
  EXPECT_EQ(engine::Input::Of(game.app.scene()).Frame().stick, glm::vec2(0.0f));
}

TEST(Autopilot, ItPressesOnlyWhatAFingerCouldReach) {
  // A full-screen panel over the interface takes every touch: a click on the screen cannot
  // reach the play button, so the level must not start until the panel goes.
  AutopilotGame game(true);
  engine::Scene& scene = game.app.scene();
  engine::GameObject& cover = scene.CreateObject("Cover");
  cover.AddComponent<engine::Canvas>().SetSortingOrder(1000);
  engine::GameObject& panel = scene.CreateObject("Panel", &cover.transform());
  panel.AddComponent<engine::RectTransform>().FillParent();
  panel.AddComponent<engine::Image>();

  game.RunFor(5.0);
  EXPECT_EQ(game.State(), game::GameStates::Idle);
  EXPECT_EQ(game.Clicks("play"), 0);

  cover.SetActive(false);
  EXPECT_GE(game.RunUntil([&] { return game.Playing(); }, 3.0), 0.0);
  EXPECT_EQ(game.Clicks("play"), 1);
}

TEST(Autopilot, TheEndScreensLeadBackIntoALevel) {
  struct Case {
    const char* name;
    std::function<void(game::GameManager&)> end;
    game::GameStates endState;
    const char* button;
    int levelAfter;  // the saved level counter once it plays again
  };
  const Case cases[] = {
      {"won", [](game::GameManager& gm) { gm.LevelCompleted(); }, game::GameStates::GameComplete, "next", 1},
      {"lost", [](game::GameManager& gm) { gm.LevelFailed(); }, game::GameStates::GameOver, "retry", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AutopilotGame game(true);
    ASSERT_GE(game.RunUntil([&] { return game.Playing(); }, 3.0), 0.0);
    game.RunFor(1.0);
    c.end(*game.Game());
    game.app.Step();
    EXPECT_EQ(game.State(), c.endState);
    // The end screen's button reloads the game onto its home screen, whose play button the
    // autopilot then presses as well.
    ASSERT_GE(game.RunUntil([&] { return game.Clicks(c.button) == 1 && game.Playing(); }, 8.0), 0.0);
    EXPECT_EQ(game.Clicks("play"), 2);
    EXPECT_EQ(game.app.Report()["level"]["CurrentGameLevel"], c.levelAfter);
  }
}

// The world direction the character walks for the autopilot's stick, as the character's
// controller turns it.
glm::vec3 Walk(AutopilotGame& game) {
  const game::PlayerController* player = game.app.scene().FindObjectOfType<game::PlayerController>();
  return player->CameraRelativeDirection(player->currentJoystickInput);
}

TEST(Autopilot, WhilePlayingItWalksTheCharacterBackToTheTrain) {
  AutopilotGame game(true);
  ASSERT_GE(game.RunUntil([&] { return game.Playing(); }, 3.0), 0.0);
  engine::Scene& scene = game.app.scene();
  auto* player = scene.FindObjectOfType<game::PlayerController>();
  auto* train = scene.FindObjectOfType<game::TrainController>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(train, nullptr);
  ASSERT_FALSE(train->TrainUnitHandler().AttachedUnits().empty());

  // Put the character well away from the train on each side in turn: whatever the camera's
  // view, the stick must send it toward the nearest wagon, and at a walk.
  const glm::vec3 offsets[] = {{25, 0, 0}, {-25, 0, 0}, {0, 0, 40}, {18, 0, -18}};
  for (const glm::vec3& offset : offsets) {
    SCOPED_TRACE(testing::Message() << "offset " << offset.x << ", " << offset.z);
    const glm::vec3 spot = train->transform().Position() + offset;
    if (engine::NavMeshAgent* agent = player->Agent()) {
      agent->Warp(spot);
    } else {
      player->transform().SetPosition(spot);
    }
    game.Run(2);
    game::ITrainUnit* nearest = nullptr;
    float best = 1e9f;
    for (game::ITrainUnit* unit : train->TrainUnitHandler().AttachedUnits()) {
      const float d = glm::length(unit->Transform().Position() - player->transform().Position());
      if (d < best) {
        best = d;
        nearest = unit;
      }
    }
    ASSERT_NE(nearest, nullptr);
    glm::vec3 toWagon = nearest->Transform().Position() - player->transform().Position();
    toWagon.y = 0.0f;
    const glm::vec3 walk = Walk(game);
    ASSERT_GT(glm::length(walk), 0.5f);
    EXPECT_GT(glm::dot(walk, glm::normalize(toWagon)), 0.9f);
    const glm::vec2 stick = game.app.Autopilot()->Stick();
    EXPECT_GT(glm::length(stick), 0.5f * game::Autopilot::kMaxTilt);
    EXPECT_LE(glm::length(stick), game::Autopilot::kMaxTilt + 1e-4f);
  }
}

TEST(Autopilot, TheSameSeedPlaysTheSameGame) {
  auto sticks = [](std::uint64_t seed) {
    AutopilotGame game(true, seed);
    std::vector<glm::vec2> out;
    for (int i = 0; i < 240; ++i) {
      game.app.Step();
      out.push_back(game.app.Autopilot()->Stick());
    }
    return out;
  };
  const std::vector<glm::vec2> a = sticks(5);
  EXPECT_EQ(a, sticks(5));
  EXPECT_NE(a, sticks(6));
}

// The wagon whose deck the character stands on (its unit index), 0 when on none.
int WagonOf(const game::PlayerController& player) {
  const engine::NavMeshAgent* agent = player.Agent();
  const engine::NavMeshSurface* surface = agent ? agent->Surface() : nullptr;
  const game::CargoUnit* unit = surface ? surface->gameObject().GetComponentInParent<game::CargoUnit>() : nullptr;
  return unit ? unit->UnitIndex() : 0;
}

// An enemy of the first wave held beside the last wagon, out of harm's way: the autopilot takes
// the character there, jumping the gap between the wagons on the way. Acid poured where it
// stands sends it elsewhere on the train.
TEST(Autopilot, ItCrossesTheTrainTowardTheEnemyAndStepsOutOfAcid) {
  AutopilotGame game(true);
  ASSERT_GE(game.RunUntil([&] { return game.Playing(); }, 3.0), 0.0);
  engine::Scene& scene = game.app.scene();
  auto* player = scene.FindObjectOfType<game::PlayerController>();
  auto* train = scene.FindObjectOfType<game::TrainController>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(train, nullptr);
  auto* mover = player->gameObject().GetComponent<game::AgentLinkMover>();
  ASSERT_NE(mover, nullptr);
  int jumps = 0;
  engine::Subscription sub = mover->OnLinkStart.Subscribe([&](game::OffMeshLinkMoveMethod) { ++jumps; });
  ASSERT_EQ(WagonOf(*player), 1);

  game::EnemyAIController* enemy = nullptr;
  ASSERT_GE(game.RunUntil([&] { return (enemy = scene.FindObjectOfType<game::EnemyAIController>()) != nullptr; }, 10.0),
            0.0);
  engine::Ref<game::EnemyAIController> held(enemy);
  // Beside the last wagon: the enemy stands there, unharmed, every step.
  auto hold = [&] {
    game::EnemyAIController* e = held.Get();
    if (!e) return;
    const engine::Transform& last = train->TrainUnitHandler().AttachedUnits().back()->Transform();
    const glm::vec3 spot = last.Position() - last.Forward() * 2.0f + last.Right() * 7.0f;
    if (auto* agent = e->gameObject().GetComponent<engine::NavMeshAgent>()) {
      agent->Warp(spot);
    } else {
      e->transform().SetPosition(spot);
    }
    e->currentHealth = e->maxHealth = 1e6f;
  };
  const int last = train->TrainUnitHandler().CargoCount();
  ASSERT_GE(last, 2);
  bool arrived = false;
  for (int i = 0; i < 60 * 12 && !arrived; ++i) {
    hold();
    game.app.Step();
    arrived = WagonOf(*player) == last;
  }
  EXPECT_TRUE(arrived);
  EXPECT_GE(jumps, last - 1);
  EXPECT_TRUE(game.app.Autopilot()->Steering().HasThreat());
  EXPECT_EQ(game.app.Autopilot()->Steering().GoalWagon(), last);

  // Acid where the character stands: it moves off, and its goal lies out of the acid's reach.
  for (int i = 0; i < 60; ++i) {
    hold();
    game.app.Step();
  }
  // On the wagon's deck, so it rides along with the character's wagon.
  engine::Transform& wagon = train->TrainUnitHandler().AttachedUnits().back()->Transform();
  engine::GameObject& puddle = scene.CreateObject("Acid", &wagon);
  puddle.transform().SetPosition(player->transform().Position());
  auto& acid = puddle.AddComponent<game::AcidPool>();
  acid.radius = 2.0f;
  acid.duration = 30.0f;
  acid.damagePerSecond = 0.0f;
  for (int i = 0; i < 60 * 3; ++i) {
    hold();
    game.app.Step();
  }
  auto flat = [](glm::vec3 v) { return glm::length(glm::vec2(v.x, v.z)); };
  EXPECT_GT(flat(game.app.Autopilot()->Steering().GoalPoint() - puddle.transform().Position()), acid.radius);
  EXPECT_GT(flat(player->transform().Position() - puddle.transform().Position()), acid.radius);
}

}  // namespace

TEST(Autopilot, FromALockedLevelItGoesBackToAnOpenOneBeforePlaying) {
  AutopilotGame game(true);
  game.Run(2);  // the carousel's first frame
  auto* carousel = game.app.scene().FindObjectOfType<game::LevelUISelection>();
  ASSERT_NE(carousel, nullptr);
  // A new player has browsed on to the second level, which is locked: play cannot be pressed.
  carousel->Next();
  ASSERT_TRUE(carousel->currentSelectedLevelUI->IsLocked());
  EXPECT_GE(game.RunUntil([&] { return game.Playing(); }, 6.0), 0.0);
  EXPECT_EQ(game.Clicks("levelPrevious"), 1);
  EXPECT_EQ(game.Clicks("play"), 1);
  EXPECT_EQ(game.app.Report()["level"]["CurrentGameLevel"], 0);
}
