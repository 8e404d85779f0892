/*
 * Checks how waves of enemies are spawned: the pace and limits of each entry, replacements after
 * deaths, the ways a wave ends, where enemies appear and how the settings are read. Most tests
 * start a World with a few waves, let scene time pass and read its counters of created enemies and
 * of started, ended and finished waves. Times are usually checked just before and just after the
 * expected moment, such as 0.95 s and 1.05 s, so that a frame more or less doesn't matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/math/Math.h"
#include "game/rooms/SpawnerSettings.h"
#include "game/scene/TemplateRegistry.h"
#include "tests/game/rooms/SpawnerTestWorld.h"

using game::EnemyColorType;
using game::EnemyType;
using game::EnemyVariant;
using spawnertest::Entry;
using spawnertest::Options;
using spawnertest::Wave;
using spawnertest::World;

TEST(EnemySpawner, AnEntryKeepsItsShareOnScreenAndReplacesTheFallenUntilItsCountIsReached) {
  World w;
  // Ten enemies in all, at most three at once, one second apart. The first is there as soon as
  // Start returns.
  w.Start({Wave({Entry(10, 3, 1.0f)})});
  EXPECT_EQ(w.created, 1);
  EXPECT_EQ(w.spawner->TotalEnemiesInWave(), 10);
  w.scene.RunFor(0.95);
  EXPECT_EQ(w.created, 1);
  w.scene.RunFor(0.1);
  EXPECT_EQ(w.created, 2);
  w.scene.RunFor(1.0);
  EXPECT_EQ(w.created, 3);
  w.scene.RunFor(5.0);
  EXPECT_EQ(w.created, 3);  // three at once at most

  // Each death brings the next one at once, until ten have come.
  int deaths = 0;
  while (!w.Alive().empty()) {
    w.Kill(*w.Alive().front());
    ++deaths;
    // A replacement comes within the Kill call itself. The seventh death brings the tenth enemy,
    // and the last three bring none.
    EXPECT_EQ(w.created, std::min(10, 3 + deaths));
    EXPECT_EQ(w.spawner->TotalEnemiesInWaveKilled(), deaths);
    w.scene.Step();
  }
  EXPECT_EQ(deaths, 10);
  EXPECT_EQ(w.allFinished, 1);
  EXPECT_TRUE(w.ended.empty());  // the last wave ends with the end of all waves only
}

TEST(EnemySpawner, EntriesThatCreateNothingStillLetTheWaveEnd) {
  struct Case {
    const char* name;
    game::EnemySpawn entry;
    int trackedSpawns;
  };
  // The two cases differ in what is counted. With no room on screen nothing is attempted, while a
  // variant without a model uses up its three attempts and creates nothing. In both the wave has
  // to finish and not wait for enemies that never come.
  for (const Case& c : {Case{"none on screen", Entry(5, 0, 0.5f), 0},
                        Case{"a variant without a model", Entry(3, 3, 0.5f, EnemyVariant::Zombie_Summoner), 3}}) {
    World w;
    w.Start({Wave({c.entry})});
    w.scene.RunFor(3.0);
    EXPECT_EQ(w.created, 0) << c.name;
    ASSERT_EQ(w.spawner->activeSpawnTrackers.size(), 1u) << c.name;
    EXPECT_EQ(w.spawner->activeSpawnTrackers[0].spawnedCount, c.trackedSpawns) << c.name;
    EXPECT_EQ(w.allFinished, 1) << c.name;
  }
}

TEST(EnemySpawner, ReplacementsGoToTheFirstEntryOfTheSameKindWhateverTheColour) {
  World w;
  // Two basic zombies of the first colour and three of the second, one of each on screen at a
  // time.
  w.Start({Wave({Entry(2, 1, 0.2f, EnemyVariant::Zombie_Basic, EnemyColorType::Type1),
                 Entry(3, 1, 0.2f, EnemyVariant::Zombie_Basic, EnemyColorType::Type2)})});
  w.scene.RunFor(1.0);
  ASSERT_EQ(w.created, 2);
  // The second entry's enemy dies: the first entry replaces it.
  engine::GameObject* second = nullptr;
  for (engine::GameObject* e : w.Alive()) {
    if (World::Brain(*e).enemyColorType == EnemyColorType::Type2) second = e;
  }
  ASSERT_NE(second, nullptr);
  w.Kill(*second);
  EXPECT_EQ(w.created, 3);
  // The newest enemy is the last one in the list.
  EXPECT_EQ(World::Brain(*w.Alive().back()).enemyColorType, EnemyColorType::Type1);
  // The first entry has reached its count: no more, from either colour.
  w.scene.Step();
  w.KillAll();
  w.scene.Step();
  EXPECT_EQ(w.created, 3);
  // The first entry made its own enemy and the replacement, 2 of 2. The second stays at 1 of 3,
  // and the wave ends all the same.
  EXPECT_EQ(w.spawner->activeSpawnTrackers[0].spawnedCount, 2);
  EXPECT_EQ(w.spawner->activeSpawnTrackers[1].spawnedCount, 1);
  EXPECT_EQ(w.allFinished, 1);
}

TEST(EnemySpawner, EarlyDeathsNeverBringMoreThanTheEntrysCount) {
  World w;
  w.Start({Wave({Entry(3, 3, 1.0f)})});
  w.Kill(*w.Alive().front());  // replaced at once: two of three made
  EXPECT_EQ(w.created, 2);
  // The timed spawning and the replacements draw on one count: one at the start, one replacement
  // and one timed make 3. Counted apart, a fourth would appear.
  w.scene.RunFor(4.0);
  EXPECT_EQ(w.created, 3);
  EXPECT_EQ(w.spawner->activeSpawnTrackers[0].spawnedCount, 3);
}

TEST(EnemySpawner, WavesFollowEachOtherAndWaitAtACheckpoint) {
  World w;
  // The first wave ends at a checkpoint and the other two don't; each has a countdown of one
  // second.
  std::vector<game::WaveData> waves = {Wave({Entry(1, 1, 0.1f)}, true, 1.0f), Wave({Entry(1, 1, 0.1f)}, false, 1.0f),
                                       Wave({Entry(1, 1, 0.1f)}, false, 1.0f)};
  for (std::size_t i = 0; i < waves.size(); ++i) waves[i].waveName = "W" + std::to_string(i);
  EXPECT_EQ(w.spawner->CurrentWaveIndex(), 0);
  w.spawner->InitializeWaves(waves);
  w.scene.RunFor(0.45);
  EXPECT_EQ(w.spawner->CurrentWaveIndex(), 0);  // the level's first half second
  w.scene.RunFor(0.1);
  EXPECT_EQ(w.spawner->CurrentWaveIndex(), 1);  // paused
  // Already set during the countdown, although no wave has been announced as started. The index
  // also moves on at this point, so it reads one more than the position of the wave in hand.
  EXPECT_TRUE(w.spawner->isSpawning);
  EXPECT_EQ(w.started, 0);
  w.RunUntil([&] { return w.started == 1; });
  EXPECT_EQ(w.spawner->CurrentWaveIndex(), 1);  // running
  w.scene.RunFor(0.5);
  w.KillAll();
  EXPECT_EQ(w.ended, (std::vector<std::string>{"W0"}));
  // The count of the fallen starts again from zero once a wave is over.
  EXPECT_EQ(w.spawner->TotalEnemiesInWaveKilled(), 0);

  // A checkpoint holds the next wave until it is released.
  w.scene.RunFor(5.0);
  EXPECT_EQ(w.spawner->CurrentWaveIndex(), 1);
  EXPECT_EQ(w.started, 1);
  // Releases the checkpoint. The index moves on at once, but the wave still goes through its own
  // countdown before it starts.
  w.spawner->SpawnNextInLineWave();
  EXPECT_EQ(w.spawner->CurrentWaveIndex(), 2);
  w.RunUntil([&] { return w.started == 2; });
  w.scene.RunFor(0.5);
  w.KillAll();
  EXPECT_EQ(w.ended, (std::vector<std::string>{"W0", "W1"}));

  // Without a checkpoint the next wave comes 2 s later, in real time.
  w.scene.time().timeScale = 0.25f;
  // Scene time runs at a quarter of real time here, so 1.9 real seconds are 0.475 scene seconds.
  // The next step brings the total to 2.1 real seconds, just past the wait.
  w.scene.RunFor(1.9 * 0.25);
  EXPECT_EQ(w.spawner->CurrentWaveIndex(), 2);
  w.scene.RunFor(0.2 * 0.25);
  EXPECT_EQ(w.spawner->CurrentWaveIndex(), 3);
  w.scene.time().timeScale = 1.0f;
  w.RunUntil([&] { return w.started == 3; });
  w.scene.RunFor(0.5);
  w.KillAll();
  EXPECT_EQ(w.allFinished, 1);
  // Still two: the last wave raises only the signal that all waves are finished.
  EXPECT_EQ(w.ended.size(), 2u);
  w.scene.RunFor(5.0);
  EXPECT_EQ(w.allFinished, 1);
  // Asking for a wave when none is left ends them all again.
  w.spawner->SpawnNextInLineWave();
  EXPECT_EQ(w.allFinished, 2);
}

TEST(EnemySpawner, AWaveWhoseLastEnemyDiesBeforeItsSpawningEndsEndsWithTheSpawning) {
  World w;
  // A single enemy, but the entry's delay of three seconds runs after it too.
  w.Start({Wave({Entry(1, 1, 3.0f)})});
  w.scene.RunFor(1.0);
  w.Kill(*w.Alive().front());
  w.scene.RunFor(1.0);
  EXPECT_EQ(w.allFinished, 0);  // the entry's delay is still running
  // 3.2 s since the start, just past that delay; the wave ends although its enemy died at 1 s.
  w.scene.RunFor(1.2);
  EXPECT_EQ(w.allFinished, 1);
}

TEST(EnemySpawner, EnemiesGoneWithoutDyingDoNotHoldTheWave) {
  World w;
  w.Start({Wave({Entry(2, 2, 0.1f)})});
  w.scene.RunFor(0.5);
  // Removed from the scene directly, so no death is reported and the wave has to notice the
  // missing enemies by itself. The two frames that follow give it time to do so.
  for (engine::GameObject* e : w.Alive()) w.scene.Destroy(*e);
  w.scene.Step();
  w.scene.Step();
  EXPECT_EQ(w.allFinished, 1);
}

TEST(EnemySpawner, EnemiesGetTheirIdentityAndTheExtrasComeLastWithMoreExperience) {
  World w;
  game::WaveData wave = Wave({Entry(1, 1, 1.0f, EnemyVariant::Zombie_Basic, EnemyColorType::Type2)});
  wave.difficulty = game::eDifficulty::Hard;
  wave.hasEliteEnemy = true;
  wave.eliteEnemyType = EnemyVariant::Zombie_Melee;
  wave.eliteEnemyColor = EnemyColorType::Type3;
  wave.hasBossEnemy = true;
  wave.bossEnemyType = EnemyVariant::Zombie_Basic;
  w.Start({wave});
  EXPECT_EQ(w.created, 1);
  // The elite and the boss come only after the entry's one-second delay has run out.
  w.scene.RunFor(1.1);
  ASSERT_EQ(w.created, 3);
  EXPECT_EQ(w.spawner->TotalEnemiesInWave(), 1);  // the extras are not counted
  EXPECT_EQ(w.spawner->activeSpawnTrackers.size(), 1u);

  struct Expected {
    EnemyType type;
    EnemyVariant variant;
    EnemyColorType color;
    float xp;
  };
  // The experience shows the factors: 10 for a normal enemy, twice that for the elite and four
  // times for the boss. The wave names no boss colour, so Type1 is expected.
  const std::vector<Expected> expected = {{EnemyType::Normal, EnemyVariant::Zombie_Basic, EnemyColorType::Type2, 10},
                                          {EnemyType::Elite, EnemyVariant::Zombie_Melee, EnemyColorType::Type3, 20},
                                          {EnemyType::Boss, EnemyVariant::Zombie_Basic, EnemyColorType::Type1, 40}};
  // Creation order is relied on here: the entry's enemy, then the elite, then the boss.
  const auto alive = w.Alive();
  ASSERT_EQ(alive.size(), 3u);
  for (std::size_t i = 0; i < alive.size(); ++i) {
    const game::EnemyAIController& brain = World::Brain(*alive[i]);
    EXPECT_EQ(brain.enemyType, expected[i].type) << i;
    EXPECT_EQ(brain.enemyVariant, expected[i].variant) << i;
    EXPECT_EQ(brain.enemyColorType, expected[i].color) << i;
    EXPECT_EQ(brain.enemyDifficulty, game::eDifficulty::Hard) << i;
    EXPECT_EQ(alive[i]->GetComponent<game::EnemyResourcesManager>()->XPToGive, expected[i].xp) << i;
    EXPECT_EQ(alive[i]->transform().Rotation(), engine::math::kIdentity) << i;
  }
  // The boss's death is no entry's: nothing replaces it.
  w.Kill(*alive[2]);
  EXPECT_EQ(w.created, 3);
}

TEST(EnemySpawner, OnlyItsOwnEnemiesCount) {
  World w;
  // One of two enemies has been made, so if the stranger's death were counted, a replacement would
  // show as a second creation.
  w.Start({Wave({Entry(2, 1, 0.1f)})});
  engine::GameObject& stranger = w.scene.CreateObject("RoomEnemy");
  auto& brain = stranger.AddComponent<game::EnemyAIController>();
  // This event is shared by all enemies, so the spawner hears of deaths that aren't its own and
  // has to tell them apart.
  game::EnemyAIController::OnEnemyDeathGlobal.Raise(brain);
  EXPECT_EQ(w.spawner->TotalEnemiesInWaveKilled(), 0);
  EXPECT_EQ(w.created, 1);
}

TEST(EnemySpawner, EnemiesAppearJustOutsideTheViewAroundTheCharacter) {
  World w(Options{.character = {5, 1.5f, -3}});
  std::set<int> sides;
  // Positions are random; 200 draws make it practically certain that each of the four sides comes
  // up.
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 p = w.spawner->GetOffScreenPosition();
    // Enemies are placed at the character's height, not at zero.
    EXPECT_EQ(p.y, 1.5f);
    const glm::vec3 view = w.camera->WorldToViewportPoint(p);
    const bool outsideX = view.x < 0.0f || view.x > 1.0f;
    const bool outsideY = view.y < 0.0f || view.y > 1.0f;
    // Exactly one of the two has to be true, so a position beyond a corner, outside both edges,
    // would fail.
    ASSERT_NE(outsideX, outsideY) << "beside exactly one edge: " << p.x << ", " << p.z;
    // The view spans 2 × 30 × tan 30° = 34.6 units of ground from top to bottom, at 16:9.
    const float halfZ = 30.0f * std::tan(glm::radians(30.0f));
    // About 17.3 × 16 / 9 = 30.8 units to either side.
    const float halfX = halfZ * 1280.0f / 720.0f;
    // The distance past the edge that was crossed, measured from the character at x 5, z −3. It
    // has to lie between 2 and 8, with a little slack for rounding.
    const float beyond = outsideX ? std::abs(p.x - 5.0f) - halfX : std::abs(p.z + 3.0f) - halfZ;
    EXPECT_GE(beyond, 2.0f - 1e-3f);
    EXPECT_LE(beyond, 8.0f + 1e-3f);
    sides.insert(outsideX ? (p.x < 5.0f ? 0 : 1) : (p.z < -3.0f ? 2 : 3));
  }
  EXPECT_EQ(sides.size(), 4u);
}

TEST(EnemySpawner, WithoutAPlayerCameraEnemiesAppearAtTheOrigin) {
  // The character stands away from the origin, so this result can't be its own position.
  World w(Options{.playerCamera = false, .character = {5, 1.5f, -3}});
  EXPECT_EQ(w.spawner->GetOffScreenPosition(), glm::vec3(0.0f));
}

TEST(SpawnerSettings, ProblemsAreReportedWithTheirFields) {
  engine::content::ContentDiagnostics diagnostics;
  const auto doc = engine::content::ContentDocument::Parse(R"({
    "enemyTemplate": "Zombie", "firstWaveDelay": -1, "nextWaveDelay": "soon",
    "offScreenMargin": [8, 2], "bossXPMultiplier": 4,
    "recovery": {"checkInterval": 0, "leftBehindDistance": 40, "engagedDistance": 50, "maxRecoveries": -1,
                 "stuckSeconds": "long", "patience": 3}
  })",
                                                           "content/spawner.json", diagnostics);
  game::TemplateRegistry templates;
  // Only "Enemy" is known, so the "Zombie" named in the content can't be found.
  templates.RegisterPlaceholder("Enemy");
  game::SpawnerSettings settings;
  settings.Load(doc.Root(), &templates);
  std::vector<std::string> paths;
  for (const auto& i : diagnostics.Issues()) paths.push_back(i.path);
  // The order matters as well: unknown keys come first within their object, as `bossXPMultiplier`
  // and `recovery.patience` show, then the fields with bad values.
  EXPECT_EQ(paths, (std::vector<std::string>{"bossXPMultiplier", "enemyTemplate", "firstWaveDelay", "nextWaveDelay",
                                             "recovery.patience", "recovery.checkInterval", "recovery.stuckSeconds",
                                             "recovery.maxRecoveries", "recovery.engagedDistance", "offScreenMargin"}))
      << diagnostics.Report();
  // A rejected value falls back to its default, here and for the recoveries, the template and the
  // first delay. The accepted 40 is kept and also caps the engaged distance, which was given as
  // 50.
  EXPECT_EQ(settings.recovery.checkInterval, 1.0f);
  EXPECT_EQ(settings.recovery.leftBehindDistance, 40.0f);
  EXPECT_EQ(settings.recovery.engagedDistance, 40.0f) << "no farther than left behind";
  EXPECT_EQ(settings.recovery.maxRecoveries, 4);
  EXPECT_EQ(settings.enemyTemplate, "Enemy");
  EXPECT_EQ(settings.firstWaveDelay, 0.5f);
  // The reversed pair [8, 2] is reported but still used, with the smaller number first.
  EXPECT_EQ(settings.offScreenMargin, glm::vec2(2.0f, 8.0f));
}

// A pause (the pause menu, a perk choice, a deal) holds the wave's countdown and its spawning:
// nothing starts or comes behind the screen, and what was left of the countdown follows the resume.
TEST(EnemySpawner, APauseHoldsTheCountdownToAWaveAndItsSpawning) {
  World w(Options{.gameManager = true});
  game::GameManager& game = *game::GameManager::Instance();
  // The game has to be in play before it is paused, so that resuming returns it to play.
  game.SetGameState(game::GameStates::Playing);
  w.spawner->InitializeWaves({Wave({Entry(3, 3, 1.0f)}, false, 2.0f)});
  w.scene.RunFor(1.5);  // the first half second, then 1 s of the countdown
  ASSERT_TRUE(w.spawner->isSpawning);
  game.PauseTheGame();
  // Far longer than the second that is left, so a countdown that went on running would show here.
  w.scene.RunFor(10.0);
  EXPECT_EQ(w.started, 0);
  EXPECT_EQ(w.created, 0);
  game.ResumeTheGame();
  // One second of the two is left; 0.95 s falls just short of it and the next 0.1 s passes it.
  w.scene.RunFor(0.95);
  EXPECT_EQ(w.started, 0);
  w.scene.RunFor(0.1);
  EXPECT_EQ(w.started, 1);
  EXPECT_EQ(w.created, 1);

  game.PauseTheGame();
  w.scene.RunFor(10.0);
  EXPECT_EQ(w.created, 1);
  game.ResumeTheGame();
  // A few hundredths of the one-second gap had passed before this pause, so 0.9 s more isn't quite
  // enough and the following 0.15 s is.
  w.scene.RunFor(0.9);
  EXPECT_EQ(w.created, 1);
  w.scene.RunFor(0.15);
  EXPECT_EQ(w.created, 2);
}
