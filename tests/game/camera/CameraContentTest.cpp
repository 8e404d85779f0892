/*
 * Tests the camera content at two ends: the shipped files must load and work in a live scene, and
 * a faulty inline document must give exact messages. The first test loads from the default content
 * directory, builds the cameras after the game manager exists, and starts a level to see the live
 * camera change. The second test parses JSON from a string and needs no scene. In both, a
 * ContentDiagnostics object gathers the problems found while loading, so a failed expectation can
 * show what the content got wrong.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/Scene.h"
#include "game/camera/CameraContent.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraSceneBuilder.h"
#include "game/camera/TrackCameraPivot.h"
#include "game/core/GameManager.h"
#include "game/scene/ContentPaths.h"
#include "tests/game/GameTestSupport.h"

using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;

namespace {

// Keeps the order in which the issues were reported, so comparing the result with a list checks
// the wording, the number and the order of the messages at once.
std::vector<std::string> Issues(const ContentDiagnostics& d) {
  std::vector<std::string> out;
  for (const auto& i : d.Issues()) out.push_back(i.ToString());
  return out;
}

TEST(CameraContent, TheGamesCameraRigLoadsAndTheTrainCameraRidesOnItsTrackPivot) {
  gametest::Services services;
  game::CameraContent content;
  ContentDiagnostics d;
  // A fatal check, because the lines below index into the loaded cameras and would fail
  // confusingly on content that did not load.
  ASSERT_TRUE(content.Load(game::DefaultContentDir(), d)) << d.Report();
  // A camera configuration names its rig by string, and FindRig resolves that name. The
  // configuration at index 0 has to be the Player one, so reordering the shipped list breaks this
  // test.
  const auto* player = content.FindRig(content.cameras.at(0).camera);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(content.cameras.at(0).state, game::CameraStates::Player);
  // The follow name stays empty because a rig with a track pivot follows that pivot. The link is
  // made when the scene is built, and the loader reports a rig that sets both.
  EXPECT_TRUE(player->follow.empty());
  ASSERT_TRUE(player->trackPivot);
  ASSERT_TRUE(player->framingFollow);
  EXPECT_TRUE(player->noise);               // shakes need it
  EXPECT_GT(player->eulerAngles.x, 30.0f);  // from above, looking down onto the train

  // Built into a scene, the train's camera takes over when a level is played; it sits under its
  // pivot and follows it (the pivot finds the train; see TrackCameraTest).
  gametest::Assets assets;
  engine::Scene scene;
  // The registry and the game manager go in before the cameras are built, and
  // GameManager::Instance() is used further down to start the level.
  scene.Load([&](engine::Scene& s) {
    assets.AddRegistry(s);
    s.CreateObject("GameManager").AddComponent<game::GameManager>();
    game::BuildCameras(s, content);
  });
  // One step lets the components run before the brain is asked for its live camera. No level has
  // been started yet, so the home camera is expected.
  scene.Step();
  auto* brain = scene.FindObjectOfType<engine::CameraBrain>();
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(brain->LiveCamera()->gameObject().Name(), "HomeCamera");
  game::GameManager::Instance()->StartLevel();
  // Two simulated seconds pass after the start of the level before the live camera is read again.
  scene.RunFor(2.0);
  engine::VirtualCamera* live = brain->LiveCamera();
  EXPECT_EQ(live->gameObject().Name(), player->name);
  auto* pivot = scene.FindObjectOfType<game::TrackCameraPivot>();
  ASSERT_NE(pivot, nullptr);
  // Three links have to agree: the camera follows the pivot object, its transform is a child of
  // the pivot's, and the pivot's view refers back to the camera.
  EXPECT_EQ(live->follow.Get(), &pivot->gameObject());
  EXPECT_EQ(live->transform().Parent(), &pivot->transform());
  EXPECT_EQ(pivot->view.Get(), &live->gameObject());
}

TEST(CameraContent, BadValuesAreReportedWithTheirFieldAndKeptAtTheirDefaults) {
  ContentDiagnostics d;
  // Only the first rig is correct. The others bring a repeated name, a missing name with a zero
  // field of view, a pivot with out-of-range values that also sets follow, and a pivot that is a
  // number. The later sections refer to a camera "B" that is not in the list and to an unknown
  // game state.
  const ContentDocument doc = ContentDocument::Parse(R"({
    "CameraSettings": {"ShakeSetting": {"shakeDuration": -1}},
    "m_TransitionStyle": "Wobbly",
    "VirtualCameras": [{"name": "A"}, {"name": "A"}, {"fieldOfView": 0},
                       {"name": "T", "follow": "Locomotive", "trackPivot": {"turnTime": -1, "characterWeight": 2}},
                       {"name": "U", "trackPivot": 3}],
    "Cameras": [{"m_CameraState": "Player", "m_VirtualCamera": "B"}],
    "CamerasGameState": [{"m_GameState": "Sleeping", "m_VirtualCamera": "A", "m_TransitionDuration": -2}]
  })",
                                                     "content/cameras.json", d);
  game::CameraContent content;
  content.Load(doc.Root());
  // The order matters too. For rig 3 the pivot's own fields are reported before the clash with
  // follow, and one bad value does not stop the checks that come after it.
  EXPECT_EQ(Issues(d),
            (std::vector<std::string>{
                "content/cameras.json: CameraSettings.ShakeSetting.shakeDuration: must be at least 0 (is -1)",
                "content/cameras.json: m_TransitionStyle: unknown blend style \"Wobbly\"",
                "content/cameras.json: VirtualCameras[1].name: virtual camera \"A\" is listed twice",
                "content/cameras.json: VirtualCameras[2].name: a virtual camera needs a name",
                "content/cameras.json: VirtualCameras[2].fieldOfView: must be greater than 0 (is 0)",
                "content/cameras.json: VirtualCameras[3].trackPivot.turnTime: must be at least 0 (is -1)",
                "content/cameras.json: VirtualCameras[3].trackPivot.characterWeight: must be from 0 to 1",
                "content/cameras.json: VirtualCameras[3].follow: a camera on a track pivot follows its pivot; leave "
                "\"follow\" out",
                "content/cameras.json: VirtualCameras[4].trackPivot: expected an object",
                "content/cameras.json: Cameras[0].m_VirtualCamera: no virtual camera named \"B\"",
                "content/cameras.json: CamerasGameState[0].m_GameState: unknown value \"Sleeping\" (expected one of "
                "Idle, PathSelection, Transitioning, Playing, Paused, GameOver, GameComplete, Reward, CheckPoint)",
                "content/cameras.json: CamerasGameState[0].m_TransitionDuration: must be at least 0 (is -2)",
            }));
  // The rejected -1 never reaches the setting, which still holds 0.3.
  EXPECT_FLOAT_EQ(content.settings.ShakeSetting.shakeDuration, 0.3f);
  // The entry stays in the list although its state is unknown, and its duration reads 1.5 instead
  // of the rejected -2.
  EXPECT_FLOAT_EQ(content.camerasGameState.at(0).blend.duration, 1.5f);

  // The same content object is loaded again with fresh diagnostics, and the camera configuration
  // from the first document does not satisfy the check. A missing array and an empty one give
  // different messages, while the absent CameraSettings and CamerasGameState are not reported.
  ContentDiagnostics empty;
  const ContentDocument none = ContentDocument::Parse(R"({"Cameras": []})", "content/cameras.json", empty);
  content.Load(none.Root());
  EXPECT_EQ(Issues(empty), (std::vector<std::string>{
                               "content/cameras.json: VirtualCameras: missing (expected an array)",
                               "content/cameras.json: Cameras: at least one camera configuration is needed",
                           }));
}

}  // namespace
