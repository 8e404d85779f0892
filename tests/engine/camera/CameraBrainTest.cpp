/*
 * Checks how a camera brain picks one of several virtual cameras and moves the real camera's
 * object to its view. Each test sets up virtual cameras, advances the scene, and reads the
 * resulting position. Changes of priority or activation show after the scene has stepped, and a
 * step before a second camera is made establishes the view that a blend starts from.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

struct BrainFixture : ::testing::Test {
  Scene scene;
  GameObject& camObject = scene.CreateObject("Main Camera");
  Camera& camera = camObject.AddComponent<Camera>();
  CameraBrain& brain = camObject.AddComponent<CameraBrain>();

  VirtualCamera& MakeVcam(const char* name, glm::vec3 pos, int priority) {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetPosition(pos);
    VirtualCamera& v = go.AddComponent<VirtualCamera>();
    v.priority = priority;
    return v;
  }
  glm::vec3 Pos() const { return camObject.transform().Position(); }
};

}  // namespace

TEST_F(BrainFixture, HighestPriorityIsLiveAndTiesGoToTheLatestSwitchedOn) {
  VirtualCamera& low = MakeVcam("low", {0, 0, 0}, 5);
  VirtualCamera& high = MakeVcam("high", {10, 0, 0}, 9);
  scene.Step();
  EXPECT_EQ(brain.LiveCamera(), &high);
  EXPECT_EQ(Pos(), glm::vec3(10, 0, 0));  // the first camera shown cuts in

  low.priority = 9;
  // At 9 against 9 the priorities tie, so switching low off and on makes it the most recent and
  // lets it win.
  low.gameObject().SetActive(false);
  low.gameObject().SetActive(true);
  scene.Step();
  EXPECT_EQ(brain.LiveCamera(), &low);
}

struct BlendCase {
  CameraBlendStyle style;
  float duration;
  float seconds;   // elapsed after the switch
  float expectedX; // from x = 0 toward x = 10
};

class BlendTest : public BrainFixture, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, BlendsFromThePreviousViewOverTheBlendTime) {
  const BlendCase c = GetParam();
  brain.defaultBlend = {c.style, c.duration};
  VirtualCamera& a = MakeVcam("a", {0, 0, 0}, 10);
  scene.Step();
  VirtualCamera& b = MakeVcam("b", {10, 0, 0}, 20);
  (void)a;
  (void)b;
  scene.RunFor(c.seconds);
  EXPECT_NEAR(Pos().x, c.expectedX, 0.35f);
}

// The ease follows 3t² - 2t³: at t = 0.2 that is 0.12 - 0.016 = 0.104, so x is 1.04. Past its
// duration a blend stays at the target, and a duration of zero acts as a cut.
INSTANTIATE_TEST_SUITE_P(Styles, BlendTest,
                         ::testing::Values(BlendCase{CameraBlendStyle::Cut, 1.0f, 1.0f / 60, 10.0f},
                                           BlendCase{CameraBlendStyle::Linear, 1.0f, 0.5f, 5.0f},
                                           BlendCase{CameraBlendStyle::EaseInOut, 1.0f, 0.5f, 5.0f},
                                           BlendCase{CameraBlendStyle::EaseInOut, 1.0f, 0.2f, 1.04f},
                                           BlendCase{CameraBlendStyle::EaseInOut, 1.5f, 2.0f, 10.0f},
                                           BlendCase{CameraBlendStyle::Linear, 0.0f, 1.0f / 60, 10.0f}));

TEST_F(BrainFixture, NextBlendOverridesOnlyOneChange) {
  brain.defaultBlend = {CameraBlendStyle::Linear, 1.0f};
  MakeVcam("a", {0, 0, 0}, 10);
  scene.Step();
  // Must be set before the step that sees the change to b, which uses it up; the later return to a
  // blends linearly from 10 to 0 and is halfway at 0.5 s.
  brain.SetNextBlend({CameraBlendStyle::Cut, 0.0f});
  VirtualCamera& b = MakeVcam("b", {10, 0, 0}, 20);
  scene.Step();
  EXPECT_FLOAT_EQ(Pos().x, 10.0f);
  b.gameObject().SetActive(false);  // back to a, with the default linear blend
  scene.RunFor(0.5);
  EXPECT_NEAR(Pos().x, 5.0f, 0.35f);
}

TEST_F(BrainFixture, FramingFollowKeepsTheTargetAtItsDistanceAlongTheRigForward) {
  GameObject& train = scene.CreateObject("train");
  train.transform().SetPosition({3, 0, 40});
  VirtualCamera& v = MakeVcam("follow", {0, 0, 0}, 10);
  v.transform().SetRotation(math::Euler(30, 0, 0));  // looking down and forward
  v.follow = train;
  v.framingFollow = FramingFollow{12.0f, {0, 1, 0}, 0.0f};
  scene.Step();
  const glm::vec3 forward = math::Euler(30, 0, 0) * math::kForward;
  // The aim point is the train's position plus the offset (0, 1, 0), and the camera backs off 12
  // units from it. Looking 30 degrees down puts it at height 1 + 12 × 0.5 = 7.
  const glm::vec3 expected = glm::vec3(3, 1, 40) - forward * 12.0f;
  EXPECT_NEAR(glm::distance(Pos(), expected), 0.0f, 1e-3f);
  train.transform().SetPosition({3, 0, 80});
  scene.Step();
  // The train's jump of 40 units is followed in full within a single step.
  EXPECT_NEAR(glm::distance(Pos(), expected + glm::vec3(0, 0, 40)), 0.0f, 1e-3f);
}

TEST_F(BrainFixture, NoiseMovesOnlyWithBothGainsAndIsRepeatable) {
  VirtualCamera& v = MakeVcam("shaky", {0, 0, 0}, 10);
  v.noise = CameraNoise{};
  scene.Run(10);
  // Exact equality is intended: default noise must leave the position untouched, not merely close.
  EXPECT_EQ(Pos(), glm::vec3(0, 0, 0));
  v.noise->amplitudeGain = 5.0f;
  v.noise->frequencyGain = 3.0f;
  const CameraPose p1 = v.ComputePose(1.234, 0.0f);
  const CameraPose p2 = v.ComputePose(1.234, 0.0f);
  // Equal times must give identical poses, so the noise has to depend on the time passed in and
  // not on earlier calls. The bounds below check that it moves visibly but stays under half a
  // unit.
  EXPECT_EQ(p1.position, p2.position);
  EXPECT_GT(glm::length(p1.position), 1e-3f);
  EXPECT_LT(glm::length(p1.position), 0.5f);
}
