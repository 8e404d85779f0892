#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Tags.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/enemies/DamageArea.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameApp.h"
#include "game/scene/GameContent.h"
#include "game/services/RunTally.h"
#include "game/train/CargoUnit.h"
#include "game/train/ITrainUnit.h"
#include "game/train/TrainController.h"
#include "game/train/TrainStates.h"
#include "tests/game/GameTestSupport.h"

// The enemies in the game as it ships: the train built from its content, Pine Valley's waves, the
// autopilot playing. What fails here failed through the geometry and content of the real game.

namespace {

struct Game {
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs{store};
  game::LogCapture log;
  gametest::TempFolder temp;
  game::GameApp app;

  explicit Game(bool autopilot) {
    engine::content::ContentDiagnostics diagnostics;
    game::GameOptions options;
    options.dataDir = temp.path();
    options.autopilot = autopilot;
    EXPECT_TRUE(app.Init(options, diagnostics)) << diagnostics.Report();
    for (int i = 0; i < 100 && !app.InGameScene(); ++i) app.Step();
    EXPECT_TRUE(app.InGameScene());
  }
  ~Game() { app.Shutdown(); }
  long long Count(const char* key) const { return app.Tally().Get(key); }
};

}  // namespace

// The wagons carry the layer the enemies' jump looks for; runners reach the character standing on
// a deck 2 above the ground, board the wagon and hit it there.
TEST(EnemiesInPlay, RunnersBoardTheWagonsAndTheirBlowsLandOnTheCharacterOnTheDeck) {
  Game game(true);
  engine::Scene& scene = game.app.scene();
  auto* train = scene.FindObjectOfType<game::TrainController>();
  ASSERT_NE(train, nullptr);
  ASSERT_FALSE(train->TrainUnitHandler().AttachedUnits().empty());
  for (game::ITrainUnit* unit : train->TrainUnitHandler().AttachedUnits()) {
    EXPECT_EQ(unit->Transform().gameObject().Layer(), engine::Layers::kPlatform);
  }
  for (int i = 0; i < 90 * 60 && (game.Count("wagonBoardings") == 0 || game.Count("meleeHits") == 0); ++i) {
    game.app.Step();
  }
  EXPECT_GT(game.Count("wagonBoardings"), 0);
  EXPECT_GT(game.Count("meleeHits"), 0);
}

// The train is the locomotive and its wagons, each with a body of its own: a blast over the
// coupling covers two of them and still hurts the one train once.
TEST(EnemiesInPlay, OneBlastOverTheCouplingHurtsTheTrainOnce) {
  Game game(false);
  engine::Scene& scene = game.app.scene();
  auto* train = scene.FindObjectOfType<game::TrainController>();
  auto* health = scene.FindObjectOfType<game::TrainStates>();
  ASSERT_TRUE(train && health);
  game.app.Step();
  const auto units = train->TrainUnitHandler().AttachedUnits();
  ASSERT_FALSE(units.empty());
  const glm::vec3 coupling =
      (train->transform().Position() + units[0]->Transform().Position()) * 0.5f + glm::vec3(0.0f, 1.0f, 0.0f);

  // The shipped blast, made as a thrower's bomb makes it.
  engine::content::ContentDiagnostics diagnostics;
  auto content = std::make_unique<game::GameContent>();
  ASSERT_TRUE(content->Load(game::DefaultContentDir(), diagnostics)) << diagnostics.Report();
  const engine::ObjectTemplate* blastTemplate = content->templates.FindTemplate("EnemyBlast");
  ASSERT_NE(blastTemplate, nullptr);
  const float size = 5.0f;
  std::set<engine::GameObject*> bodies;
  for (engine::Collider* c : engine::Physics::OverlapSphere(coupling, size * 0.5f, engine::Layers::kAllLayers)) {
    if (c->gameObject().CompareTag(engine::Tags::kTrain) && !c->IsTrigger()) bodies.insert(&c->gameObject());
  }
  ASSERT_GE(bodies.size(), 2u) << "the blast covers the locomotive and the wagon";

  const float before = health->currentHealth;
  engine::GameObject& blast = scene.Instantiate(*blastTemplate, coupling, engine::math::kIdentity);
  blast.transform().SetLocalScale(glm::vec3(size));
  auto* area = blast.GetComponent<game::DamageArea>();
  area->damage = 10.0f;
  area->targetType = game::EnemyTargetPriority::Player;
  game.app.Step();
  EXPECT_TRUE(area->triggered);
  EXPECT_FLOAT_EQ(health->currentHealth, before - 10.0f);
}
