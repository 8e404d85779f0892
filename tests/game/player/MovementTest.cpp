/*
 * Checks how stick input becomes movement, facing, animation values and camera zoom, and what
 * interrupts it: pushes, teleports, pauses and death. Each test sets the stick and steps the
 * scene, because input is read in the frame while turning and moving happen in the physics step,
 * so results can lag by a step. Events for pause, resume, death and revive are raised directly to
 * see how the character's components react together. Speeds and radii are overwritten after the
 * fixture's first step, once the stats have been loaded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerManager.h"
#include "tests/game/player/PlayerTestWorld.h"

using playertest::ExpectNear;

namespace {

// Puts the character at the origin of one large ground, facing +Z, and lets one frame pass before
// a test changes anything.
class Movement : public playertest::PlayerWorld {
 protected:
  void SetUp() override {
    AddGround();
    SpawnPlayer({0, 0, 0});
    scene.Step();
  }

  // Horizontal speed of the character over `seconds`.
  float MeasuredSpeed(double seconds) {
    const glm::vec3 before = Position();
    scene.RunFor(seconds);
    const glm::vec3 moved = Position() - before;
    return glm::length(glm::vec2(moved.x, moved.z)) / static_cast<float>(seconds);
  }
};

// The expected fraction is of the set speed: with a speed of 4, a fraction of 0.5 means 2 units
// per second.
struct DeflectionCase {
  float deflection;
  float expectedSpeedFraction;
};

// Joins the movement fixture with a parameter, so that the same test body runs once for each
// deflection.
class MovementDeflection : public Movement, public ::testing::WithParamInterface<DeflectionCase> {};

TEST_P(MovementDeflection, SpeedFollowsTheStickAndASmallDeflectionStops) {
  const DeflectionCase c = GetParam();
  controller->SetSpeed(4.0f);
  Stick(0.0f, c.deflection);
  scene.Run(3);  // the physics step reads the input of the frame before
  // The distance covered includes the start-up and gets a wide tolerance. The agent's own velocity
  // is exact, so it is held to a thousandth.
  EXPECT_NEAR(MeasuredSpeed(0.5), 4.0f * c.expectedSpeedFraction, 0.15f);
  EXPECT_NEAR(glm::length(agent->velocity()), 4.0f * c.expectedSpeedFraction, 1e-3f);
  EXPECT_EQ(agent->isStopped(), c.expectedSpeedFraction == 0.0f);
}

// 0.05 falls in the dead zone and must stop the agent fully, instead of creeping at a twentieth of
// the speed. Half and full deflection scale linearly.
INSTANTIATE_TEST_SUITE_P(Deflections, MovementDeflection,
                         ::testing::Values(DeflectionCase{0.05f, 0.0f}, DeflectionCase{0.5f, 0.5f},
                                           DeflectionCase{1.0f, 1.0f}));

TEST_F(Movement, DirectionIsRelativeToTheCameraOnTheGround) {
  // A camera looking down at the ground, turned to look along +X: "up" on the stick is +X.
  engine::GameObject& cam = scene.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  // The downward tilt of 50 degrees has to drop out: the expected directions are level and keep
  // their full length, so a steep camera does not slow the character.
  cam.transform().SetEulerAngles({50.0f, 90.0f, 0.0f});
  controller->mainCamera = &cam.AddComponent<engine::Camera>();
  ExpectNear(controller->CameraRelativeDirection({0, 0, 1}), {1, 0, 0}, 1e-4f);
  // For a camera that looks along +X, its right-hand side is -Z.
  ExpectNear(controller->CameraRelativeDirection({1, 0, 0}), {0, 0, -1}, 1e-4f);
  // No input must give an exact zero vector, not the result of normalising a zero length.
  EXPECT_EQ(controller->CameraRelativeDirection({0, 0, 0}), glm::vec3(0.0f));

  Stick(0.0f, 1.0f);
  scene.RunFor(1.0);
  EXPECT_GT(Position().x, 3.0f);
  EXPECT_NEAR(Position().z, 0.0f, 0.05f);
  // Turned to run that way.
  EXPECT_GT(glm::dot(player->transform().Forward(), glm::vec3(1, 0, 0)), 0.95f);
}

TEST_F(Movement, AngleIsSignedByTheSideOfTheRunningDirection) {
  struct Case {
    float x, y, angle;
  };
  // Right is positive and left negative. The last case lies in the dead zone: its angle is 0, but
  // the Speed parameter still shows the raw 0.05.
  for (const Case c : {Case{1, 0, 90}, Case{-1, 0, -90}, Case{0, 1, 0}, Case{0.05f, 0, 0}}) {
    // The previous case may have turned the body, and the angle is measured against where it
    // faces, so each case starts from +Z again.
    player->transform().SetRotation(engine::math::kIdentity);  // facing +Z
    Stick(c.x, c.y);
    scene.Step();  // the frame reads the stick; the turn follows in the next physics step
    EXPECT_NEAR(animator->GetFloat("Angle"), c.angle, 0.5f) << c.x << "," << c.y;
    // Speed is the sum of both axes' absolute values, not the length of the stick vector.
    EXPECT_NEAR(animator->GetFloat("Speed"), std::abs(c.x) + std::abs(c.y), 1e-4f);
    Stick(0, 0);
    scene.Step();
  }
}

TEST_F(Movement, KeepsFacingTheTargetWhileWalkingBackwards) {
  // The enemy at z = 6 starts inside the radius of 10. At a speed of 2 the character is about 8
  // away after one second, still in range, and about 16 away after five.
  weapons->attackRadius = weapons->enemyDetectionRadius = 10.0f;
  controller->SetSpeed(2.0f);
  AddEnemy({0, 0, 6});
  Stick(0.0f, -1.0f);  // away from the enemy
  scene.RunFor(1.0);
  EXPECT_LT(Position().z, -1.5f);
  EXPECT_TRUE(weapons->isEnemyDetected);
  EXPECT_GT(glm::dot(player->transform().Forward(), glm::vec3(0, 0, 1)), 0.99f);
  EXPECT_TRUE(controller->isTargeting);
  EXPECT_FLOAT_EQ(animator->GetFloat("Target"), 1.0f);

  // Out of range: the walking direction takes over again.
  scene.RunFor(4.0);
  EXPECT_FALSE(weapons->isEnemyDetected);
  EXPECT_FALSE(controller->isTargeting);
  EXPECT_FLOAT_EQ(animator->GetFloat("Target"), 0.0f);
  EXPECT_GT(glm::dot(player->transform().Forward(), glm::vec3(0, 0, -1)), 0.95f);
}

TEST_F(Movement, PassiveModeDoesNotAim) {
  weapons->attackRadius = weapons->enemyDetectionRadius = 10.0f;
  AddEnemy({5, 0, 0});
  // The enemy stands within range at +X, so a body that still faces +Z shows that it was ignored.
  // Back in active mode the same enemy is aimed at without being added again.
  health->ActivatePassiveMode();
  scene.RunFor(0.5);
  EXPECT_FALSE(controller->CanTarget());
  EXPECT_GT(glm::dot(player->transform().Forward(), glm::vec3(0, 0, 1)), 0.99f);
  health->ActivateActiveMode();
  scene.RunFor(1.0);
  EXPECT_GT(glm::dot(player->transform().Forward(), glm::vec3(1, 0, 0)), 0.99f);
}

TEST_F(Movement, APushDecaysEachStepEndsBelowATenthAndOverridesTheStick) {
  const float dt = scene.time().fixedDeltaTime;
  controller->Push({1, 0, 0}, 10.0f, 0.3f);
  Stick(0.0f, 1.0f);
  scene.Step();  // one physics step
  EXPECT_TRUE(controller->isPushed);
  // A step multiplies the force by 1 - 5 * dt, and the first step already does so.
  EXPECT_NEAR(controller->pushForce.x, 10.0f * (1.0f - 5.0f * dt), 1e-3f);
  scene.Step();
  EXPECT_NEAR(controller->pushForce.x, 10.0f * std::pow(1.0f - 5.0f * dt, 2.0f), 1e-3f);

  // It ends at the first step that leaves it below 0.1: log(0.1 / 10) / log(1 - 5 dt) steps.
  const int expected = static_cast<int>(std::ceil(std::log(0.01) / std::log(1.0 - 5.0 * dt)));
  // Two steps were taken above and count toward the total.
  int steps = 2;
  while (controller->isPushed && steps < 200) {
    scene.Step();
    ++steps;
  }
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(controller->pushForce, glm::vec3(0.0f));
  // The push carried the character about 10 / 5 = 2 units along +X; the stick did not move it
  // meanwhile (it only starts again now).
  EXPECT_NEAR(Position().x, 2.0f, 0.15f);
  EXPECT_NEAR(Position().z, 0.0f, 0.05f);
}

TEST_F(Movement, TeleportPutsTheAgentThereAndClearsThePush) {
  controller->Push({0, 0, 1}, 8.0f, 0.0f);
  // No frame runs between this call and the checks, so the body and the agent have to be moved
  // together at once. If only the body moved, the agent could pull it back.
  controller->TeleportTo({5, 0, -5});
  EXPECT_FALSE(controller->isPushed);
  ExpectNear(Position(), {5, 0, -5});
  EXPECT_TRUE(agent->isOnNavMesh());
  ExpectNear(agent->Position(), {5, 0, -5});
}

TEST_F(Movement, StoppingClearsInputPushAndAnimationUntilResumed) {
  Stick(1.0f, 0.0f);
  scene.RunFor(0.3);
  controller->Push({0, 0, 1}, 5.0f, 0.0f);
  controller->StopAllMovement();
  EXPECT_FALSE(controller->canMove);
  // The stored input is cleared, not just ignored, so the character does not set off with an old
  // direction later.
  EXPECT_EQ(controller->currentJoystickInput, glm::vec3(0.0f));
  EXPECT_FALSE(controller->isPushed);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
  const glm::vec3 here = Position();
  scene.RunFor(0.5);
  ExpectNear(Position(), here, 1e-3f);
  // The stick was never released, so after the resume the same input is read afresh and the
  // character walks on along +X.
  controller->ResumeAllMovement();
  scene.RunFor(0.5);
  EXPECT_GT(Position().x, here.x + 1.0f);
}

TEST_F(Movement, ManagerRoutesPauseResumeDeathAndRevive) {
  Stick(1.0f, 0.0f);
  scene.RunFor(0.2);
  // A pause has to stop three things together: movement, the animator and taking damage. The
  // resume has to bring back the same three.
  game::GameManager::OnLevelPaused.Raise();
  EXPECT_FALSE(controller->canMove);
  EXPECT_FALSE(animator->enabled());
  EXPECT_EQ(health->currentMode, game::PlayerStates::PlayerMode::Passive);
  game::GameManager::OnLevelResume.Raise();
  EXPECT_TRUE(controller->canMove);
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(health->currentMode, game::PlayerStates::PlayerMode::Active);

  game::PlayerStates::OnPlayerDeath.Raise();
  EXPECT_TRUE(animator->GetBool("isDead"));
  EXPECT_FALSE(controller->canMove);
  game::PlayerStates::OnPlayerRevive.Raise();
  EXPECT_FALSE(animator->GetBool("isDead"));
  EXPECT_TRUE(controller->canMove);
}

TEST_F(Movement, AResumeWhileDeadKeepsTheBodyStillAndPassive) {
  // Death comes before the pause on purpose. For a living character the resume restores movement
  // and active mode, and here it must do neither, though the animator runs again so that the dead
  // pose can play.
  health->Die();
  game::GameManager::OnLevelPaused.Raise();
  game::GameManager::OnLevelResume.Raise();
  EXPECT_FALSE(controller->canMove);
  EXPECT_EQ(health->currentMode, game::PlayerStates::PlayerMode::Passive);
  EXPECT_TRUE(animator->enabled());
}

TEST_F(Movement, ZoomOutHeadsToTheMaximumWhileRunningAndBackWhenReleased) {
  controller->cameraZoomOutWhenPlayerMoving = true;
  // Current and minimum zoom start equal, so the whole way from 0 to 6 is covered.
  controller->minZoomValue = controller->currentZoomValue = 0.0f;
  controller->maxZoomValue = 6.0f;
  controller->SetSpeed(4.0f);

  Stick(0.0f, 1.0f);
  scene.Step();
  EXPECT_TRUE(controller->isZoomingToMax);
  float previous = controller->currentZoomValue;
  // The zoom may pause on a frame but must never go back while the stick is held. The 600 frames
  // are a limit against a zoom that never arrives.
  for (int i = 0; i < 600 && !controller->hasReachedMaxZoom; ++i) {
    scene.Step();
    EXPECT_GE(controller->currentZoomValue, previous);
    previous = controller->currentZoomValue;
  }
  ASSERT_TRUE(controller->hasReachedMaxZoom);
  // The boost is checked one frame after the maximum is reached: 4 * 1.2 = 4.8. The base speed in
  // maxMoveSpeed stays at 4, so the boost cannot build on itself.
  scene.Step();
  EXPECT_FLOAT_EQ(controller->currentZoomValue, 6.0f);
  EXPECT_FLOAT_EQ(controller->currentSpeed, 4.0f * 1.2f);  // running flat out, a little faster
  EXPECT_FLOAT_EQ(controller->maxMoveSpeed, 4.0f);

  Stick(0.0f, 0.0f);
  scene.Step();
  // Releasing the stick drops the flag in the next frame, although the zoom itself needs many
  // frames to return.
  EXPECT_FALSE(controller->hasReachedMaxZoom);
  for (int i = 0; i < 1200 && controller->currentZoomValue > 0.0f; ++i) scene.Step();
  EXPECT_FLOAT_EQ(controller->currentZoomValue, 0.0f);
  // The raised speed stays until the speed is set again.
  EXPECT_FLOAT_EQ(controller->currentSpeed, 4.8f);
  controller->SetSpeed(4.0f);
  EXPECT_FLOAT_EQ(controller->currentSpeed, 4.0f);
}

TEST_F(Movement, ZoomStaysPutWhileTheGameIsPaused) {
  controller->cameraZoomOutWhenPlayerMoving = true;
  controller->maxZoomValue = 6.0f;
  Stick(0.0f, 1.0f);
  scene.RunFor(0.3);
  const float zoom = controller->currentZoomValue;
  game::GameManager::isGamePause = true;
  // Movement is explicitly allowed while the pause flag is set, so the flag alone has to hold the
  // zoom.
  controller->ResumeAllMovement();
  scene.RunFor(0.3);
  // The flag is static and would carry over into later tests, so it is reset before the check.
  game::GameManager::isGamePause = false;
  EXPECT_FLOAT_EQ(controller->currentZoomValue, zoom);
}

}  // namespace
