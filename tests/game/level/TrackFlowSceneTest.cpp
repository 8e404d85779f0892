/*
 * Builds the game scene from the shipped track-flow content, advances it in game time and compares
 * what happened with the same content objects it was built from. Control runs in a fixed order:
 * the fixture loads the content, Build stores the level number and loads the scene, and StartLevel
 * on the game manager sets the train going. The tests reach the running objects through their
 * singletons, which exist only once Build has run. Expected values are mostly computed from the
 * content or the train data, so retuning a level seldom needs a change here, though level order,
 * names and a few counts are fixed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/path/PathCreator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraRotateDetector.h"
#include "game/core/DataManager.h"
#include "game/core/DataManagerInitializer.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/level/Level.h"
#include "game/level/LevelScenery.h"
#include "game/level/LevelSystem.h"
#include "game/level/SceneryBuilder.h"
#include "game/level/TrackFlowContent.h"
#include "game/level/TrackFlowScene.h"
#include "game/progression/TrainData.h"
#include "game/rooms/EnemySpawner.h"
#include "game/services/PoolManager.h"
#include "game/train/ITrainUnit.h"
#include "game/train/TrainController.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(RAILGUARD_SOURCE_DIR) / "content";

// The game scene as the game builds it, with the shipped track-flow content: the registry, the
// game manager, the pools filled ahead, then the track flow.
class TrackFlowScene : public ::testing::Test {
 protected:
  // Declared before the scoped preferences that are built on it, so that it is destroyed after
  // them.
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs{store};
  // The scene receives the addresses of this object, the train data and the content. They must
  // therefore outlive it, which the reset in TearDown ensures.
  game::GameData gameData;
  game::TrainData trainData;
  game::TrackFlowContent content;
  std::unique_ptr<engine::Scene> scene;

  void SetUp() override {
    engine::content::ContentDiagnostics diag;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can index the
    // levels without checking the load again.
    ASSERT_TRUE(content.Load(kContent, diag)) << diag.Report();
  }
  void TearDown() override {
    // The scene goes first, while the data its objects were given is still registered. Clearing
    // the registry then keeps pointers to this fixture's members from reaching the next test.
    scene.reset();
    game::DataManager::Clear();
  }

  // Takes the running level number, which may exceed the number of levels. It is stored before the
  // scene loads because the level is chosen during the load: the tests read the current level
  // straight after this call.
  void Build(int currentGameLevel) {
    game::GameData::SetCurrentGameLevel(currentGameLevel);
    scene = std::make_unique<engine::Scene>();
    scene->Load([this](engine::Scene& s) {
      auto& init = s.CreateObject("DataManagerInitializer").AddComponent<game::DataManagerInitializer>();
      init.gameData = &gameData;
      init.trainData = &trainData;
      s.CreateObject("GameManager").AddComponent<game::GameManager>();
      auto& pools = s.CreateObject("PoolManager").AddComponent<game::PoolManager>();
      // The row holds the template's address and a count of six, more than the two wagons that the
      // train starts with.
      pools.PoolItems[game::ePoolItem::TrainUnit] = {&content.wagonTemplate, 6};
      // Has to follow the row above, since prebaking fills the pools that are listed at that
      // moment.
      pools.Prebake();
      s.CreateObject("EnemySpawner").AddComponent<game::EnemySpawner>();
      // Comes last, when the registry, the game manager, the pools and the enemy spawner are
      // already in the scene.
      game::BuildTrackFlowScene(s, content);
    });
  }

  // These accessors ask for the instance on every call instead of keeping a reference, so they
  // still reach the right objects after the move to the next level has replaced the scene's
  // content. Before Build there is no instance to dereference.
  game::GameManager& Manager() { return *game::GameManager::Instance(); }
  game::LevelSystem& Levels() { return *game::LevelSystem::Instance(); }
  game::TrainController& Train() { return *game::TrainController::Instance(); }
  game::TrainMovement& Movement() { return Train().Movement(); }
};

// Leaves out the height, because objects stand above or below the track line without being beside
// it. The points (3, 7, 4) and (0, 0, 0) are 5 apart.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

// Follows one run from standstill to cruising: the choice of level, the wait before the start, the
// short acceleration, and then the places of locomotive and wagons on the track.
TEST_F(TrackFlowScene, TheTrainCruisesAlongTheChosenLevelOnceTheLevelStarts) {
  Build(4);  // 4 mod 3: the second level
  game::LevelSystem& levels = Levels();
  ASSERT_EQ(levels.TotalLevels(), 3);
  game::Level* chosen = levels.CurrentLevel();
  ASSERT_EQ(chosen, levels._AllLevels[1].Get());
  EXPECT_EQ(chosen->levelName, "Red Canyon");
  // Exactly one level may be switched on, and only that one has its scenery built. The other two
  // stay inactive and empty.
  for (int i = 0; i < 3; ++i) {
    game::Level* level = levels._AllLevels[static_cast<std::size_t>(i)].Get();
    EXPECT_EQ(level->gameObject().ActiveSelf(), i == 1);
    EXPECT_EQ(level->gameObject().GetComponent<game::LevelScenery>()->IsBuilt(), i == 1);
  }

  // Standing at its start before the level is played.
  scene->RunFor(1.0);
  // Compared exactly: before the start the speed is zero, not merely small.
  EXPECT_EQ(Movement().CurrentSpeed(), 0.0f);
  EXPECT_EQ(Movement().Track(), chosen->Track());
  EXPECT_NEAR(HorizontalDistance(Train().transform().Position(), content.train.locomotive.position), 0.0f, 0.05f);
  // Fatal, because the wagon loop further down would pass without checking anything if no wagon
  // were attached.
  ASSERT_EQ(Train().TrainUnitHandler().CargoCount(), 2);

  Manager().StartLevel();
  EXPECT_EQ(game::EnemySpawner::Instance()->GetTotalWave(), static_cast<int>(content.levels[1]->waves.size()));
  // Distances are compared as a difference, so the test does not depend on where along the track
  // the train begins.
  const float start = Movement().DistanceTravelled();
  scene->RunFor(0.4);
  EXPECT_FLOAT_EQ(Movement().CurrentSpeed(), trainData.TrainMaxSpeed);
  // (Not so long that the waves, which spawn nothing here, reach the first checkpoint's boost.)
  scene->RunFor(20.0);
  // Speeding up evenly from 0 to 2 over 0.4 seconds averages 1 and covers 0.4 units; 20 seconds at
  // 2 add 40. The expected sum is 40.4.
  EXPECT_NEAR(Movement().DistanceTravelled() - start, 0.4f + 2.0f * 20.0f, 0.1f);
  EXPECT_EQ(Movement().State(), game::TrainState::Moving);

  const glm::vec3 onTrack = Movement().GetPositionAtDistance(Movement().DistanceTravelled());
  // The locomotive rides half a unit above the track point, so that height is taken off before the
  // distance is measured.
  EXPECT_LT(glm::length(Train().transform().Position() - onTrack - glm::vec3(0, 0.5f, 0)), 1e-3f);
  const auto units = Train().TrainUnitHandler().AttachedUnits();
  for (std::size_t i = 0; i < units.size(); ++i) {
    // Wagon 0 is one spacing behind the locomotive, wagon 1 two spacings, and so on, measured
    // along the track and not in a straight line.
    const float d = Movement().DistanceTravelled() - trainData.UnitSpacing * static_cast<float>(i + 1);
    // The bound is wide because this distance includes the wagon's height above the track line.
    EXPECT_LT(glm::length(units[i]->Transform().Position() - Movement().GetPositionAtDistance(d)), 1.2f)
        << "wagon " << i;
  }
}

// Build is called once only. Everything after the completed level has to come from the game
// manager's own move to the next one.
TEST_F(TrackFlowScene, TheNextLevelIsPlayedAfterTheSceneIsRebuilt) {
  Build(0);
  EXPECT_EQ(Levels().CurrentLevel()->levelName, "Pine Valley");
  Manager().StartLevel();
  scene->RunFor(1.0);
  // Completing the level already raises the stored number from 0 to 1; the move that follows is
  // what puts the new level into the scene.
  Manager().LevelCompleted();
  EXPECT_EQ(game::GameData::CurrentGameLevel(), 1);
  Manager().MoveToNextLevel();
  EXPECT_EQ(Levels().CurrentLevel()->levelName, "Red Canyon");
  // The train of the new level waits for its own start and does not carry over the speed of the
  // last run.
  EXPECT_EQ(Movement().CurrentSpeed(), 0.0f);
  EXPECT_EQ(Movement().Track(), Levels().CurrentLevel()->Track());
  Manager().StartLevel();
  scene->RunFor(0.4);
  EXPECT_FLOAT_EQ(Movement().CurrentSpeed(), trainData.TrainMaxSpeed);
}

// Checks the built pieces against the track curve: sleepers on the line, rails half a gauge to
// either side, and props clear of the bed. Pieces are recognised by their object names, so
// renaming them in the builder would leave the counts at zero.
TEST_F(TrackFlowScene, SceneryLiesAlongTheTrackAndKeepsPropsOffIt) {
  Build(2);
  game::Level* level = Levels().CurrentLevel();
  const game::TrackLevelAsset& asset = *content.levels[2];
  const engine::VertexPath& track = level->Track()->vertexPath();
  engine::GameObject* root = level->gameObject().GetComponent<game::LevelScenery>()->Root();
  ASSERT_NE(root, nullptr);
  engine::Transform* bed = root->transform().Find("TrackBed");
  engine::Transform* props = root->transform().Find("Props");
  ASSERT_TRUE(bed && props);
  ASSERT_EQ(root->transform().Find("Ground")->ChildCount(), 1u);

  int sleepers = 0, rails = 0;
  for (engine::Transform* piece : bed->Children()) {
    const std::string& name = piece->gameObject().Name();
    if (name == "Sleeper") {
      // Counts every sleeper but measures only numbers 0, 25, 50 and so on, which keeps the number
      // of closest-point searches down.
      if (sleepers++ % 25 == 0) {
        EXPECT_LT(HorizontalDistance(piece->Position(), track.GetClosestPointOnPath(piece->Position())), 0.02f);
      }
    }
    if (name == "Rail") {
      ++rails;
      // With a gauge of 1.5 the rail should lie 0.75 from the centre line, and anything from 0.65
      // to 0.85 passes.
      const float across = HorizontalDistance(piece->Position(), track.GetClosestPointOnPath(piece->Position()));
      // Straight pieces are chords: on the tightest bends their middles sit a little inside.
      EXPECT_NEAR(across, asset.scenery.rails.gauge * 0.5f, 0.1f);
    }
  }
  // One sleeper more or less is allowed for rounding at the ends of the track. The rail count
  // below doubles the length for its two sides and allows one piece for each.
  EXPECT_NEAR(sleepers, track.Length() / asset.scenery.sleepers.spacing, 1.0f);
  EXPECT_NEAR(rails, 2.0f * track.Length() / asset.scenery.rails.segmentLength, 2.0f);

  // Also makes sure that the loop below has something to look at; with no props it would pass
  // without a single comparison.
  ASSERT_GT(props->ChildCount(), 200u);
  for (engine::Transform* prop : props->Children()) {
    // Each prop object carries the name of its kind, which is the way back to the kind's
    // footprint.
    const game::PropKind* kind = content.props.Find(prop->gameObject().Name());
    ASSERT_NE(kind, nullptr) << prop->gameObject().Name();
    const float away = HorizontalDistance(prop->Position(), track.GetClosestPointOnPath(prop->Position()));
    // The footprint grows with the prop's scale. A footprint of 5 at scale 1.2 beside a bed
    // half-width of 2 needs 8 units; the added thousandth absorbs rounding for props placed right
    // at the limit.
    EXPECT_GE(away + 1e-3f, kind->footprint * prop->LocalScale().x + asset.scenery.TrackHalfWidth())
        << kind->name << " at " << prop->Position().x << ", " << prop->Position().z;
  }
}

// Enemies walk the ground of the level that is switched on: a strip along the track, kept off the
// rails so that whoever stands on a wagon finds the deck and not the ground under it.
TEST_F(TrackFlowScene, TheGroundIsWalkableBesideTheTrackButNotOnItNorFarFromIt) {
  Build(0);
  game::Level* level = Levels().CurrentLevel();
  const game::TrackLevelAsset& asset = *content.levels[0];
  const auto& ground = asset.scenery.ground;
  const engine::VertexPath& track = level->Track()->vertexPath();
  // The navigation surface sits on the ground object under the scenery root, not on the level
  // object itself.
  auto* surface = level->gameObject()
                      .GetComponent<game::LevelScenery>()
                      ->Root()
                      ->transform()
                      .Find("Ground")
                      ->gameObject()
                      .GetComponent<engine::NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  // Prints the build error on failure, since a missing mesh would otherwise show up only as rows
  // that are not walkable.
  ASSERT_TRUE(surface->HasNavMesh()) << surface->BuildError();
  struct Row {
    const char* where;
    float across;  // to the right of the track, in units
    bool walkable;
  };
  // The positions are derived from the ground settings and keep at least 2 units from the edges of
  // the strip, far more than the search radius used below.
  const Row rows[] = {{"on the rails", 0.0f, false},
                      {"just beside the train", ground.trackClearance + 2.0f, true},
                      {"well off to the left", -(ground.walkableHalfWidth - 4.0f), true},
                      {"beyond the strip", ground.walkableHalfWidth + 8.0f, false}};
  // Tries two places, one near the start and one halfway, so that a strip covering just part of
  // the track is noticed.
  for (float along : {100.0f, 0.5f * track.Length()}) {
    const glm::vec3 point = track.GetPointAtDistance(along);
    // Up crossed with the travel direction points to the right: for a track along +Z the result is
    // +X. Negative values in the rows are therefore on the left.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), track.GetDirectionAtDistance(along)));
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.where) + " at " + std::to_string(along));
      // The radius of half a unit keeps the search local. A larger one could find the strip from a
      // point on the rails and report a hit there.
      const engine::NavMeshHit hit = surface->SamplePosition(point + right * row.across, 0.5f);
      EXPECT_EQ(hit.hit, row.walkable);
    }
  }
}

// Scattered props must not differ from one build to the next, so the same inputs are built a
// second time under another object and compared with the level's own scenery.
TEST_F(TrackFlowScene, TheSameContentGivesTheSameScenery) {
  Build(0);
  game::Level* level = Levels().CurrentLevel();
  const engine::VertexPath& track = level->Track()->vertexPath();
  engine::GameObject& again = scene->CreateObject("Again");
  engine::GameObject& copy = game::SceneryBuilder::Build(again, track, content.levels[0]->scenery, content.props);
  engine::Transform* first = level->gameObject().GetComponent<game::LevelScenery>()->Root()->transform().Find("Props");
  engine::Transform* second = copy.transform().Find("Props");
  ASSERT_EQ(first->ChildCount(), second->ChildCount());
  for (std::size_t i = 0; i < first->ChildCount(); ++i) {
    ASSERT_EQ(first->GetChild(i)->gameObject().Name(), second->GetChild(i)->gameObject().Name());
    // Exact equality is intended, in the same child order: any change in the sequence of
    // placements shows up here, even when the result looks alike.
    ASSERT_EQ(first->GetChild(i)->Position(), second->GetChild(i)->Position());
  }
}

// Compares what the renderers hold with the content: one material for all sleepers in the
// configured colour, then mesh and colour of each locomotive part.
TEST_F(TrackFlowScene, TrainAndSceneryAreDrawnWithTheirContentsMeshesAndColours) {
  Build(0);
  const game::TrackLevelAsset& asset = *content.levels[0];
  engine::Transform* bed =
      Levels().CurrentLevel()->gameObject().GetComponent<game::LevelScenery>()->Root()->transform().Find("TrackBed");
  const engine::Material* shared = nullptr;
  for (engine::Transform* piece : bed->Children()) {
    if (piece->gameObject().Name() != "Sleeper") continue;
    auto* renderer = piece->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    if (!shared) shared = renderer->sharedMaterial().get();
    // Compares addresses and not colours, so a separate but equal material for each sleeper would
    // fail.
    ASSERT_EQ(renderer->sharedMaterial().get(), shared);  // one material for every sleeper
  }
  // Fails if the loop met no sleeper at all, and guards the dereference that follows.
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->BaseColor(), asset.scenery.sleepers.color);

  // The locomotive's body, part by part, as the settings describe it.
  engine::Transform* body = Train().transform().Find("Body");
  ASSERT_NE(body, nullptr);
  for (const game::ModelPart& part : content.train.locomotive.parts) {
    // Parts are looked up by their name in the content, so the body must keep those names on its
    // direct children.
    engine::Transform* t = body->Find(part.name);
    ASSERT_NE(t, nullptr) << part.name;
    auto* renderer = t->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << part.name;
    // Turns the mesh back into the name that the content file uses, which allows a comparison with
    // the text of the setting.
    EXPECT_EQ(engine::PrimitiveMeshName(renderer->Mesh()), part.mesh) << part.name;
    EXPECT_EQ(renderer->sharedMaterial()->BaseColor(), part.color) << part.name;
  }
}

// Frost Pass marks a stretch where the camera looks back along the train: the train running
// through the first gate turns the player camera half a turn, through the second back.
TEST_F(TrackFlowScene, TheTrainTurnsTheCameraAtTheLevelsTurnMarkers) {
  Build(2);
  const game::TrackLevelAsset& asset = *content.levels[2];
  ASSERT_EQ(asset.cameraTurns.size(), 2u);
  const auto detectors = scene->FindObjectsOfType<game::CameraRotateDetector>();
  ASSERT_EQ(detectors.size(), 2u);
  // The detectors are expected in the order of the markers: the first turns the view round, the
  // second restores it.
  EXPECT_TRUE(detectors[0]->_RotateOpposite);
  EXPECT_FALSE(detectors[1]->_RotateOpposite);
  const engine::VertexPath& track = Levels().CurrentLevel()->Track()->vertexPath();
  EXPECT_LT(
      HorizontalDistance(detectors[0]->transform().Position(), track.GetPointAtDistance(asset.cameraTurns[0].distance)),
      1e-2f);

  engine::GameObject& rig = scene->CreateObject("PlayerCamera");
  auto& camera = rig.AddComponent<engine::VirtualCamera>();
  auto& manager = scene->CreateObject("CameraManager").AddComponent<game::CameraManager>();
  // The scene from Build has no cameras, so the test adds a player camera and enters it by hand
  // before the train starts moving.
  manager.Cameras.push_back({game::CameraStates::Player, &camera, game::eTransition::Default, {}, 1.0f});
  Manager().StartLevel();
  // Raises the speed to twenty times the cruise speed after the start, so the ride to the second
  // gate takes few steps.
  Movement().SetSpeed(40.0f);
  std::vector<bool> turns;
  bool inverted = manager.IsInverted;
  // Stops 40 units past the second gate, far enough for it to have been passed. The limit of 1800
  // steps ends the loop if the train gets stuck, and the comparison at the end then fails.
  for (int i = 0; i < 60 * 30 && Movement().DistanceTravelled() < asset.cameraTurns[1].distance + 40.0f; ++i) {
    scene->Step();
    // Records changes only, and the assignment inside the call also updates the value that the
    // next step is compared with.
    if (manager.IsInverted != inverted) turns.push_back(inverted = manager.IsInverted);
  }
  // The whole sequence is compared, so a gate that fires twice or flickers fails as surely as one
  // that does not fire.
  EXPECT_EQ(turns, (std::vector<bool>{true, false}));
}
