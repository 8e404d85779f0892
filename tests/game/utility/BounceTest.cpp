#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "game/utility/BounceOperation.h"
#include "game/utility/SequenceRunner.h"
#include "game/utility/TasvelTools.h"

using engine::GameObject;
using engine::Scene;
using game::SequenceRunner;
using game::TasvelTools;

namespace {
constexpr float kStep = engine::Time::kStep;
const glm::vec3 kPeak(1.4f);
}  // namespace

TEST(Bounce, WithoutAFirstDurationItShowsThePeakAtOnceAndEasesBackOverTheSecond) {
  Scene scene;
  GameObject& text = scene.CreateObject("Text");
  text.transform().SetLocalScale(glm::vec3(1.0f));
  scene.Step();  // a frame has passed: the frame time is known
  int completed = 0;
  auto handle = TasvelTools::Bounce(text.transform(), kPeak, 0.0f, 0.05f, 0.0f, game::LinearEase, [&] { ++completed; });
  EXPECT_TRUE(handle.Running());
  EXPECT_EQ(text.transform().LocalScale(), kPeak);  // the first frame jumps to value1
  // 0.05 s at 60 steps a second: the second phase takes three frames, t = 1/3, 2/3, 1, starting
  // in the frame after the jump (the first phase ends there and the second one begins at once).
  const float third = kStep / 0.05f;
  std::vector<float> scales;
  for (int i = 0; i < 3; ++i) {
    scene.Step();
    scales.push_back(text.transform().LocalScale().x);
  }
  EXPECT_NEAR(scales[0], 1.4f - 0.4f * third, 1e-4);
  EXPECT_NEAR(scales[1], 1.4f - 0.4f * 2 * third, 1e-4);
  EXPECT_NEAR(scales[2], 1.0f, 1e-4);
  // It ends with the exact start scale and the completion, at the latest one frame later (when t
  // landed a hair below 1).
  if (completed == 0) scene.Step();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(text.transform().LocalScale(), glm::vec3(1.0f));
  EXPECT_FALSE(handle.Running());
  scene.Run(5);
  EXPECT_EQ(completed, 1);
}

TEST(Bounce, EvenBeforeTheFirstFrameOrWhileTimeIsStoppedThePeakIsReached) {
  Scene scene;
  GameObject& text = scene.CreateObject("Text");
  TasvelTools::Bounce(text.transform(), kPeak, 0.0f, 0.05f, 0.0f);
  EXPECT_EQ(text.transform().LocalScale(), kPeak);  // no frame time yet, still a clean jump
  scene.time().timeScale = 0.0f;
  scene.Run(10);
  EXPECT_EQ(text.transform().LocalScale(), kPeak);  // frozen with game time, not broken
  scene.time().timeScale = 1.0f;
  scene.Run(10);
  EXPECT_EQ(text.transform().LocalScale(), glm::vec3(1.0f));
}

TEST(Bounce, WaitsItsDelayAndEasesBothPhases) {
  Scene scene;
  GameObject& box = scene.CreateObject("Box");
  box.transform().SetLocalScale(glm::vec3(2.0f));
  scene.Step();
  bool done = false;
  // The easing is applied to t: a squared easing is slower at first.
  TasvelTools::Bounce(box.transform(), glm::vec3(4.0f), 0.1f, 0.1f, 0.2f, [](float x) { return x * x; },
                      [&] { done = true; });
  scene.Run(11);  // 0.2 s minus one frame
  EXPECT_EQ(box.transform().LocalScale(), glm::vec3(2.0f));
  scene.Step();  // the delay is over: the first phase begins in the same frame
  const float x = box.transform().LocalScale().x;
  const float t = kStep / 0.1f;
  EXPECT_NEAR(x, 2.0f + 2.0f * t * t, 1e-4);
  scene.RunFor(0.5);
  EXPECT_TRUE(done);
  EXPECT_EQ(box.transform().LocalScale(), glm::vec3(2.0f));
}

TEST(Bounce, EndsQuietlyWhenItsTargetIsDestroyed) {
  Scene scene;
  GameObject& box = scene.CreateObject("Box");
  bool done = false;
  auto handle = TasvelTools::Bounce(box.transform(), kPeak, 0.1f, 0.1f, 0.0f, game::LinearEase, [&] { done = true; });
  scene.Destroy(box);
  scene.Run(30);
  EXPECT_FALSE(done);
  EXPECT_FALSE(handle.Running());
}

TEST(SequenceRunner, IsCreatedOnFirstUseAndStopsOneOrAll) {
  Scene scene;
  EXPECT_EQ(scene.FindObjectsNameContains("[SequenceRunner]").size(), 0u);
  GameObject& a = scene.CreateObject("A");
  GameObject& b = scene.CreateObject("B");
  auto first = TasvelTools::Bounce(a.transform(), kPeak, 0.5f, 0.5f, 0.0f);
  auto second = TasvelTools::Bounce(b.transform(), kPeak, 0.5f, 0.5f, 0.0f);
  ASSERT_NE(SequenceRunner::Instance(), nullptr);
  EXPECT_EQ(scene.FindObjectsNameContains("[SequenceRunner]").size(), 1u);
  SequenceRunner::Instance()->StopOne(first);
  EXPECT_FALSE(first.Running());
  EXPECT_TRUE(second.Running());
  const glm::vec3 frozen = a.transform().LocalScale();
  scene.Run(5);
  EXPECT_EQ(a.transform().LocalScale(), frozen);
  SequenceRunner::Instance()->StopAll();
  EXPECT_FALSE(second.Running());
  // A new scene gets its own runner.
  Scene other;
  EXPECT_NE(SequenceRunner::Instance(), nullptr);
  EXPECT_EQ(&SequenceRunner::Instance()->scene(), &other);
}
