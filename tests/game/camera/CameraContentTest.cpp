/*
 * Loads the camera configuration from JSON and checks both the parsed values and the behaviour of
 * a scene built from them. The first test takes the default content through the scene builder into
 * a running scene, where starting a level hands the view to the player's camera. The second feeds
 * broken JSON to the same loader and compares the collected diagnostics word for word. Problems go
 * to a ContentDiagnostics while CameraContent keeps usable values, so one load can report many
 * faults.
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
#include "game/core/GameManager.h"
#include "game/scene/ContentPaths.h"
#include "tests/game/GameTestSupport.h"

using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;

namespace {

// Flattens the issues to text in the order they were reported, so a single vector comparison
// checks the wording, the count and the order together.
std::vector<std::string> Issues(const ContentDiagnostics& d) {
  std::vector<std::string> out;
  for (const auto& i : d.Issues()) out.push_back(i.ToString());
  return out;
}

TEST(CameraContent, TheGamesCameraRigLoadsAndTheTrainCameraFollowsTheLocomotive) {
  gametest::Services services;
  game::CameraContent content;
  ContentDiagnostics d;
  ASSERT_TRUE(content.Load(game::DefaultContentDir(), d)) << d.Report();
  // A camera configuration refers to its rig by name, and FindRig resolves that name to a pointer.
  // It is asserted non-null before the fields are read.
  const auto* player = content.FindRig(content.cameras.at(0).camera);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(content.cameras.at(0).state, game::CameraStates::Player);
  EXPECT_EQ(player->follow, "Locomotive");
  ASSERT_TRUE(player->framingFollow);
  EXPECT_TRUE(player->noise);               // shakes need it
  EXPECT_GT(player->eulerAngles.x, 30.0f);  // from above, looking down onto the train

  // Built into a scene, the train's camera takes over when a level is played, and follows the
  // locomotive once it exists.
  gametest::Assets assets;
  engine::Scene scene;
  scene.Load([&](engine::Scene& s) {
    assets.AddRegistry(s);
    s.CreateObject("GameManager").AddComponent<game::GameManager>();
    game::BuildCameras(s, content);
  });
  scene.Step();
  auto* brain = scene.FindObjectOfType<engine::CameraBrain>();
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(brain->LiveCamera()->gameObject().Name(), "HomeCamera");
  // The level starts before the locomotive exists, so the follow target cannot be resolved at this
  // moment. The check on live->follow further down shows that it is picked up once the object
  // appears.
  game::GameManager::Instance()->StartLevel();
  engine::GameObject& locomotive = scene.CreateObject("Locomotive");
  locomotive.transform().SetPosition({40.0f, 0.0f, 100.0f});
  // The checks below read the brain's own transform, which lies between two cameras while a blend
  // runs, so the blend gets two seconds to finish.
  scene.RunFor(2.0);
  engine::VirtualCamera* live = brain->LiveCamera();
  EXPECT_EQ(live->gameObject().Name(), player->name);
  EXPECT_EQ(live->follow.Get(), &locomotive);
  const glm::vec3 toTrain = locomotive.transform().Position() - brain->transform().Position();
  // Both vectors have length one, so the dot product is the cosine of the angle between them: 0.99
  // allows about 8 degrees off centre.
  EXPECT_GT(glm::dot(glm::normalize(toTrain), brain->transform().Forward()), 0.99f);  // centred on it
  EXPECT_GT(toTrain.z, 0.0f);  // behind the train, which runs along +z
  EXPECT_GT(brain->transform().Position().y, locomotive.transform().Position().y + 10.0f);
}

TEST(CameraContent, BadValuesAreReportedWithTheirFieldAndKeptAtTheirDefaults) {
  ContentDiagnostics d;
  // Load(doc.Root()) is given no diagnostics of its own. Its findings reach d because the document
  // was parsed with it.
  const ContentDocument doc = ContentDocument::Parse(R"({
    "CameraSettings": {"ShakeSetting": {"shakeDuration": -1}},
    "m_TransitionStyle": "Wobbly",
    "VirtualCameras": [{"name": "A"}, {"name": "A"}, {"fieldOfView": 0}],
    "Cameras": [{"m_CameraState": "Player", "m_VirtualCamera": "B"}],
    "CamerasGameState": [{"m_GameState": "Sleeping", "m_VirtualCamera": "A", "m_TransitionDuration": -2}]
  })",
                                                     "content/cameras.json", d);
  game::CameraContent content;
  content.Load(doc.Root());
  // Faults do not stop the load: the third virtual camera lacks a name and has a zero field of
  // view, and both are listed. The name "A" still resolves after its duplicate is reported, so
  // only "B" is called unknown.
  EXPECT_EQ(Issues(d),
            (std::vector<std::string>{
                "content/cameras.json: CameraSettings.ShakeSetting.shakeDuration: must be at least 0 (is -1)",
                "content/cameras.json: m_TransitionStyle: unknown blend style \"Wobbly\"",
                "content/cameras.json: VirtualCameras[1].name: virtual camera \"A\" is listed twice",
                "content/cameras.json: VirtualCameras[2].name: a virtual camera needs a name",
                "content/cameras.json: VirtualCameras[2].fieldOfView: must be greater than 0 (is 0)",
                "content/cameras.json: Cameras[0].m_VirtualCamera: no virtual camera named \"B\"",
                "content/cameras.json: CamerasGameState[0].m_GameState: unknown value \"Sleeping\" (expected one of "
                "Idle, PathSelection, Transitioning, Playing, Paused, GameOver, GameComplete, Reward, CheckPoint)",
                "content/cameras.json: CamerasGameState[0].m_TransitionDuration: must be at least 0 (is -2)",
            }));
  EXPECT_FLOAT_EQ(content.settings.ShakeSetting.shakeDuration, 0.3f);
  // The entry with the unknown game state stays in the list, so at(0) succeeds, and its rejected
  // -2 leaves the default 1.5.
  EXPECT_FLOAT_EQ(content.camerasGameState.at(0).blend.duration, 1.5f);

  // An absent array and an empty one are different faults: VirtualCameras is missing altogether,
  // while Cameras is there but needs at least one entry.
  ContentDiagnostics empty;
  const ContentDocument none = ContentDocument::Parse(R"({"Cameras": []})", "content/cameras.json", empty);
  content.Load(none.Root());
  EXPECT_EQ(Issues(empty), (std::vector<std::string>{
                               "content/cameras.json: VirtualCameras: missing (expected an array)",
                               "content/cameras.json: Cameras: at least one camera configuration is needed",
                           }));
}

}  // namespace
