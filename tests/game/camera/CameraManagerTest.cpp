/*
 * Drives the camera manager through game states and direct calls, and checks which virtual camera
 * is live and how it blends, shakes, zooms, turns and focuses. Build() has to run before a test
 * touches the rig, because it fills in the pointers. Selection works through priorities: the
 * chosen camera gets 1 and the others 0, and the brain shows the result. Live() steps the scene
 * once before it asks the brain, so each call also moves time on by a frame. Timed effects are
 * advanced with RunFor and checked just before or just after they should end.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraRotateDetector.h"
#include "tests/game/camera/CameraTestRig.h"

using engine::CameraBlendStyle;
using engine::VirtualCamera;
using game::CameraStates;
using game::GameStates;

namespace {

class CameraManagerTest : public cameratest::CameraRig {};

TEST_F(CameraManagerTest, EachStateShowsItsCameraAndAStateWithoutOneKeepsTheLast) {
  Build();
  struct Step {
    GameStates state;
    VirtualCamera* expected;
  };
  // The order of the rows matters, since a state without a camera inherits the one before it:
  // Paused expects player only because Playing came first, and Reward expects home only because
  // Idle did.
  const std::vector<Step> steps{
      {GameStates::Idle, home},        // the initial state's camera at start
      {GameStates::Playing, player},   //
      {GameStates::Paused, player},    // no camera of its own
      {GameStates::GameOver, player},  //
      {GameStates::Idle, home},        //
      {GameStates::Reward, home},      //
  };
  for (const Step& s : steps) {
    game->SetGameState(s.state);
    SCOPED_TRACE(game::EnumName(s.state));
    EXPECT_EQ(Live(), s.expected);
    EXPECT_EQ(s.expected->priority, 1);
    for (VirtualCamera* other : {home, player}) {
      if (other != s.expected) {
        EXPECT_EQ(other->priority, 0);
      }
    }
  }
  // Idle is both the state before Reward and the last one that had a camera of its own.
  EXPECT_EQ(manager->m_PreviousGameSate, GameStates::Idle);
}

TEST_F(CameraManagerTest, WithoutACameraForTheStateOrTheLastOneTheFirstConfiguredOneIsLive) {
  Build();
  ASSERT_EQ(Live(), home);
  // The last state that had a camera (Idle) has none any more: the first configured one.
  manager->CamerasGameState.erase(manager->CamerasGameState.begin());
  // With Idle's entry erased, neither Paused nor the remembered Idle is in the list. Playing's
  // entry is the only one left, and it supplies player.
  game->SetGameState(GameStates::Paused);
  EXPECT_EQ(Live(), player);
  EXPECT_EQ(home->priority, 0);

  // No state has a camera at all: the player configuration's camera.
  manager->ChangeCamera(CameraStates::Custom);
  // Puts home back on screen first, so that player being live below cannot be left over from the
  // check above.
  ASSERT_EQ(Live(), home);
  manager->CamerasGameState.clear();
  game->SetGameState(GameStates::GameOver);
  EXPECT_EQ(Live(), player);
}

TEST_F(CameraManagerTest, TheBrainBlendsWithTheConfigurationsOwnBlendOnlyWhenItIsCustom) {
  Build();
  // Neither HardOut nor 0.8 occurs in the rig's configurations, so finding them in the brain
  // proves that they came from the manager.
  manager->SetTransitionStyle(CameraBlendStyle::HardOut);
  manager->SetTransitionDuration(0.8f);
  EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::HardOut);
  EXPECT_FLOAT_EQ(brain->defaultBlend.duration, 0.8f);

  game->SetGameState(GameStates::Playing);  // custom: linear over 0.5 s
  EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::Linear);
  EXPECT_FLOAT_EQ(brain->defaultBlend.duration, 0.5f);
  // Idle's entry holds Cut and 0 s, but it is marked Default, so those two values are ignored.
  game->SetGameState(GameStates::Idle);  // default: the manager's
  EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::HardOut);
  EXPECT_FLOAT_EQ(brain->defaultBlend.duration, 0.8f);

  manager->ChangeCamera(CameraStates::Custom);
  EXPECT_EQ(Live(), home);
  EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::EaseIn);
  // A configuration that is missing falls back to the first one.
  manager->Cameras.pop_back();
  // pop_back removed the Custom entry, which leaves Player as the first and only one.
  EXPECT_EQ(manager->GetCameraConfig(CameraStates::Custom)->m_CameraState, CameraStates::Player);
  // A focus lookup has no such fallback: only Close is configured, so Far gives null.
  EXPECT_EQ(manager->GetFocusCamera(game::eCameraFocus::Far), nullptr);
}

TEST_F(CameraManagerTest, ASecondShakeReplacesTheFirstsGainsAndTimeAndBothEndAtZero) {
  Build();
  ASSERT_TRUE(home->noise);
  // The arguments are duration, amplitude and frequency. The shake acts on the live camera, which
  // is home after Build().
  manager->Shake(1.0f, 5.0f, 3.0f);
  EXPECT_FLOAT_EQ(home->noise->amplitudeGain, 5.0f);
  EXPECT_FLOAT_EQ(home->noise->frequencyGain, 3.0f);
  scene.RunFor(0.5);
  // Starts 0.5 s into the first shake and lasts 0.3 s, so it ends at 0.8 s where the first would
  // have run to 1.0 s. The checks at 0.75 s and 0.85 s lie on either side of that end.
  manager->Shake(0.3f, 2.0f, 1.0f);
  EXPECT_FLOAT_EQ(home->noise->amplitudeGain, 2.0f);
  EXPECT_FLOAT_EQ(home->noise->frequencyGain, 1.0f);
  scene.RunFor(0.25);
  EXPECT_FLOAT_EQ(home->noise->amplitudeGain, 2.0f);
  scene.RunFor(0.1);  // 0.35 s after the second: over, though the first had 0.15 s left
  EXPECT_FLOAT_EQ(home->noise->amplitudeGain, 0.0f);
  EXPECT_FLOAT_EQ(home->noise->frequencyGain, 0.0f);

  // With no duration a shake ends at once instead of never.
  manager->Shake(0.0f, 4.0f, 4.0f);
  EXPECT_FLOAT_EQ(home->noise->amplitudeGain, 0.0f);
  // The default shake comes from the settings.
  manager->m_Settings.ShakeSetting = {0.2f, 0.7f, 2.5f};
  manager->Shake();
  EXPECT_FLOAT_EQ(home->noise->amplitudeGain, 0.7f);
  // No step has run since Shake(), so the timer still holds the full duration from the settings.
  EXPECT_FLOAT_EQ(manager->m_Shake->shakeTimer, 0.2f);
}

TEST_F(CameraManagerTest, ACameraLeftBehindStopsShakingAndDropsItsZoom) {
  Build();
  game->SetGameState(GameStates::Playing);
  manager->Shake(5.0f, 3.0f, 2.0f);
  manager->SetZoomOutValue(4.0f);
  // The zoom is added to the camera's base distance: 20 + 4 = 24.
  EXPECT_FLOAT_EQ(player->framingFollow->cameraDistance, 24.0f);
  EXPECT_EQ(manager->m_CameraZoom->m_CurrentState, game::eCamState::Busy);

  game->SetGameState(GameStates::Paused);  // the same camera again: shake and zoom go on
  EXPECT_FLOAT_EQ(player->noise->amplitudeGain, 3.0f);
  EXPECT_FLOAT_EQ(player->framingFollow->cameraDistance, 24.0f);

  game->SetGameState(GameStates::Idle);
  // No step runs between the state change and these checks, so the gains and the distance are
  // reset within SetGameState itself.
  EXPECT_FLOAT_EQ(player->noise->amplitudeGain, 0.0f);
  EXPECT_FLOAT_EQ(player->framingFollow->cameraDistance, 20.0f);
  game->SetGameState(GameStates::Playing);
  manager->SetZoomOutValue(1.0f);
  // 20 + 1 = 21. Had the zoomed distance been taken as the new base, this would be 25.
  EXPECT_FLOAT_EQ(player->framingFollow->cameraDistance, 21.0f);  // on the base, not on 24
}

TEST_F(CameraManagerTest, ZoomPullsTheFollowDistanceOrElseTheOffsetBack) {
  Build();
  game->SetGameState(GameStates::Playing);
  manager->SetZoomOutValue(2.5f);
  EXPECT_FLOAT_EQ(player->framingFollow->cameraDistance, 22.5f);
  // A zoom of zero is the way back: it restores the base distance and returns the zoom to Idle.
  manager->SetZoomOutValue(0.0f);
  EXPECT_FLOAT_EQ(player->framingFollow->cameraDistance, 20.0f);
  EXPECT_EQ(manager->m_CameraZoom->m_CurrentState, game::eCamState::Idle);

  // Without a follow target the framing is left alone and the offset moves.
  player->follow = nullptr;
  // Gives the camera an offset to move, starting from zero, so a zoom of 3 shows as exactly -3
  // along z, which is backwards for the camera.
  player->cameraOffset = engine::CameraOffsetExtension{};
  manager->SetZoomOutValue(3.0f);
  EXPECT_FLOAT_EQ(player->cameraOffset->offset.z, -3.0f);
  EXPECT_FLOAT_EQ(player->framingFollow->cameraDistance, 20.0f);
  EXPECT_FLOAT_EQ(manager->ZoomOutValue(), 3.0f);
}

// One turn of the player camera: the heading it starts from and the one it must reach, which is
// 180 when inverted and 0 otherwise.
struct TurnCase {
  const char* name;
  float startY;
  bool inverted;
  float halfwayY;  // 0.5 s in, with the default ease-in-out curve
  float endY;
  // Lets gtest print the case by name in its messages instead of dumping its bytes.
  friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class CameraTurnTest : public cameratest::CameraRig, public ::testing::WithParamInterface<TurnCase> {};

// The sign of the shorter difference decides the direction. From 350 to 0 it is +10, so the camera
// passes 355 half-way; plain interpolation of the numbers would swing back through 175.
TEST_P(CameraTurnTest, TurnsTheShorterWayOverOneSecond) {
  const TurnCase& c = GetParam();
  Build();
  player->transform().SetEulerAngles({50.0f, c.startY, 0.0f});
  manager->InvertCamera(c.inverted);
  EXPECT_TRUE(manager->isRotating);
  scene.RunFor(0.5);
  const float halfway = player->transform().EulerAngles().y;
  // DeltaAngle gives the signed difference across the 0/360 seam, so a heading of 359.9 counts as
  // 0.1 away from 0 and not as 359.9.
  EXPECT_NEAR(engine::math::DeltaAngle(halfway, c.halfwayY), 0.0f, 1.0f) << halfway;
  // 1.1 s in total, just past the one-second turn.
  scene.RunFor(0.6);
  EXPECT_FALSE(manager->isRotating);
  const glm::vec3 end = player->transform().EulerAngles();
  EXPECT_NEAR(engine::math::DeltaAngle(end.y, c.endY), 0.0f, 1e-3f);
  EXPECT_NEAR(end.x, 50.0f, 1e-3f);  // the pitch is kept
}

INSTANTIATE_TEST_SUITE_P(Turns, CameraTurnTest,
                         ::testing::Values(TurnCase{"From350To0GoesForward", 350.0f, false, 355.0f, 0.0f},
                                           TurnCase{"From0To180", 0.0f, true, 90.0f, 180.0f},
                                           TurnCase{"From190To180GoesBack", 190.0f, true, 185.0f, 180.0f},
                                           TurnCase{"From100To0GoesBack", 100.0f, false, 50.0f, 0.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraManagerTest, TheTrainEnteringATurnMarkerInvertsThePlayerCamera) {
  Build();
  engine::GameObject& marker = scene.CreateObject("Marker");
  marker.AddComponent<engine::BoxCollider>(glm::vec3(4.0f)).SetTrigger(true);
  marker.AddComponent<game::CameraRotateDetector>()._RotateOpposite = true;
  engine::GameObject& enemy = scene.CreateObject("Enemy");
  enemy.SetTag("Enemy");
  enemy.transform().SetPosition({0.0f, 0.0f, -10.0f});
  enemy.AddComponent<engine::BoxCollider>();
  engine::GameObject& wagon = scene.CreateObject("Wagon");
  wagon.SetTag("Train");
  wagon.transform().SetPosition({10.0f, 0.0f, 0.0f});
  wagon.AddComponent<engine::BoxCollider>();
  // This step runs with both boxes away from the marker, so moving them onto it later counts as
  // entering.
  scene.Step();

  // The enemy has to go first. Once the wagon has started a turn, isRotating could no longer show
  // that the enemy was ignored.
  enemy.transform().SetPosition(glm::vec3(0.0f));
  scene.Step();
  EXPECT_FALSE(manager->isRotating);
  wagon.transform().SetPosition(glm::vec3(0.5f));
  scene.Step();
  EXPECT_TRUE(manager->isRotating);
  EXPECT_TRUE(manager->IsInverted);
  // The marker's _RotateOpposite is true, which asks for the inverted heading of 180 rather than
  // 0.
  EXPECT_FLOAT_EQ(manager->targetYRotation, 180.0f);
}

TEST_F(CameraManagerTest, APausingFocusWithTimeComesBackToThePlayerAndRestoresTheGame) {
  Build();
  game->SetGameState(GameStates::Playing);
  std::vector<std::string> log;
  // Builds a callback that logs its label with the game state at the time it is called, not at the
  // time it is made. The log therefore shows the order of the callbacks and whether the game was
  // paused at each.
  auto note = [&](const char* what) {
    return [&log, what, this] { log.push_back(std::string(what) + " " + game::EnumName(game->GameState())); };
  };
  manager->Focus(focus, 1.0f, true, note("target"), note("finished"), true, note("back"), 0.5f,
                 CameraBlendStyle::Linear);
  // The rig leaves the focus camera's object switched off, so Focus has to switch it on before it
  // can be shown.
  EXPECT_TRUE(focus->gameObject().ActiveSelf());
  EXPECT_TRUE(manager->m_IsInFocusMode);
  EXPECT_EQ(game->GameState(), GameStates::Paused);
  EXPECT_EQ(Live(), focus);
  // In focus mode state changes do not move the camera.
  game->SetGameState(GameStates::Idle);
  // Paused is set again by hand so the focus carries on in the state it had chosen. The detour
  // must not change what is restored at the end, which is Playing.
  game->SetGameState(GameStates::Paused);
  EXPECT_EQ(Live(), focus);

  // With the steps that Live() adds, the three waits end at about 0.53, 1.55 and 2.1 s. That is
  // just past the 0.5 s blend in, the 1.0 s hold and the 0.5 s blend back.
  scene.RunFor(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"target Paused"}));
  scene.RunFor(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"target Paused", "finished Paused"}));
  EXPECT_EQ(Live(), player);
  scene.RunFor(0.55);
  // The state is restored before the last callback runs, hence "back Playing", while "finished"
  // still saw Paused because the camera had yet to travel back.
  EXPECT_EQ(log, (std::vector<std::string>{"target Paused", "finished Paused", "back Playing"}));
  EXPECT_FALSE(manager->m_IsInFocusMode);
  EXPECT_FALSE(game::GameManager::isGamePause);
  EXPECT_EQ(focus->priority, 0);
}

TEST_F(CameraManagerTest, FocusWithoutACameraCallsBothAtOnceAndOneWithoutPauseStillEnds) {
  Build();
  int reached = 0, finished = 0;
  manager->Focus(
      nullptr, 2.0f, true, [&] { ++reached; }, [&] { ++finished; }, true, nullptr);
  // No step has run yet, so both callbacks were called inside Focus. A caller waiting for them is
  // not left hanging, and the requested pause is not applied either.
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(manager->m_IsInFocusMode);
  EXPECT_EQ(game->GameState(), GameStates::Idle);

  engine::GameObject& crate = scene.CreateObject("Crate");
  crate.transform().SetPosition({5.0f, 0.0f, 5.0f});
  manager->FocusOnTransform(crate.transform(), game::eCameraFocus::Close, 0.5f, false, nullptr, nullptr, false, nullptr,
                            0.2f);
  // The Close camera is reused for any transform by pointing its follow target at it.
  EXPECT_EQ(focus->follow.Get(), &crate);
  EXPECT_EQ(game->GameState(), GameStates::Idle);
  // A blend of 0.2 s and a hold of 0.5 s make 0.7 s, so the focus is over by now.
  scene.RunFor(0.8);
  EXPECT_FALSE(manager->m_IsInFocusMode);
  // Shows that the end of the focus hands the camera back to the game states.
  game->SetGameState(GameStates::Playing);
  EXPECT_EQ(Live(), player);
}

}  // namespace
