#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"
#include "tests/engine/animation/AnimatorTestContent.h"

using animtest::AnimatorFixture;
using animtest::Recorder;
using engine::Animator;
using engine::GameObject;

// The attack's hit moment is at 0.51 s of clip time. Whatever the playback speed or the game's
// time scale, it fires once, on the first frame whose playback has reached it.
struct SpeedCase {
  float animatorSpeed;
  float timeScale;
  int framesBefore;  // not yet after this many frames
  int fireFrame;     // fired on this one
};

class EventTimingTest : public AnimatorFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(EventTimingTest, HitFiresOnceOnTheFrameThatReachesIt) {
  const SpeedCase c = GetParam();
  animator.SetSpeed(c.animatorSpeed);
  scene.time().timeScale = c.timeScale;
  animator.SetTrigger("Attack");
  scene.Run(c.framesBefore);
  EXPECT_EQ(recorder.Count("Hit"), 0);
  scene.Run(c.fireFrame - c.framesBefore);
  ASSERT_EQ(recorder.Count("Hit"), 1);
  EXPECT_EQ(recorder.calls[0].frame, c.fireFrame);
  scene.Run(300);
  EXPECT_EQ(recorder.Count("Hit"), 1);
  EXPECT_EQ(State(), "Idle");  // the attack ran out and went back
}

INSTANTIATE_TEST_SUITE_P(Speeds, EventTimingTest,
                         ::testing::Values(SpeedCase{1.0f, 1.0f, 30, 31},   // 31/60 s ≥ 0.51
                                           SpeedCase{2.0f, 1.0f, 15, 16},   // twice as fast
                                           SpeedCase{0.5f, 1.0f, 61, 62},   // half as fast
                                           SpeedCase{1.0f, 2.0f, 15, 16},   // game time runs fast
                                           SpeedCase{4.0f, 0.5f, 15, 16},   // both
                                           SpeedCase{40.0f, 1.0f, 0, 1}));  // one frame jumps over it

TEST_F(AnimatorFixture, OneLongFrameFiresEveryEventItCoversInOrder) {
  scene.time().timeScale = 60.0f;  // one frame = one second
  animator.Play("Combo");
  scene.Step();
  EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"A", "B", "C", "D"}));
  scene.Run(5);
  EXPECT_EQ(recorder.calls.size(), 4u);                            // a clip that does not loop passes its events once
  EXPECT_GT(animator.GetCurrentStateInfo().normalizedTime, 5.0f);  // and holds its end
}

// Walk loops every second with events at its start, a quarter in, and its end. The same 3.5 s of
// walking, in small frames or big ones, passes each of them once per loop.
struct LoopCase {
  int frames;
  float speed;
};

class LoopEventTest : public AnimatorFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopEventTest, EventsFireOnEveryPass) {
  animator.Play("Walk");
  animator.SetFloat("Speed", 1.0f);  // keeps it walking
  animator.SetSpeed(GetParam().speed);
  scene.Run(GetParam().frames);
  EXPECT_EQ(recorder.Count("LoopStart"), 4);  // at 0, 1, 2, 3 s
  EXPECT_EQ(recorder.Count("Footstep"), 4);   // 0.25, 1.25, 2.25, 3.25
  EXPECT_EQ(recorder.Count("LoopEnd"), 3);    // 1, 2, 3
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 3.5f, 1e-3f);
  // Each pass in clip order: the end of one pass comes before the start of the next.
  std::vector<std::string> names = recorder.Names();
  names.resize(6);
  EXPECT_EQ(names, (std::vector<std::string>{"LoopStart", "Footstep", "LoopEnd", "LoopStart", "Footstep", "LoopEnd"}));
}

INSTANTIATE_TEST_SUITE_P(Steps, LoopEventTest,
                         ::testing::Values(LoopCase{210, 1.0f}, LoopCase{7, 30.0f}, LoopCase{1, 210.0f}));

// While the animator is switched off or stopped, time does not pass for it: no event, no
// transition; afterwards it carries on from where it was.
class PausedTest : public AnimatorFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void Pause(bool paused) {
    if (GetParam()) {
      animator.SetEnabled(!paused);
    } else {
      animator.SetSpeed(paused ? 0.0f : 1.0f);
    }
  }
};

TEST_P(PausedTest, NothingHappensUntilItPlaysAgain) {
  animator.SetTrigger("Attack");
  scene.Run(20);
  const float before = animator.GetCurrentStateInfo().normalizedTime;
  Pause(true);
  animator.SetFloat("Speed", 1.0f);
  scene.Run(120);
  EXPECT_EQ(recorder.Count("Hit"), 0);
  EXPECT_EQ(State(), "Attack");
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, before);

  Pause(false);
  scene.Run(11);  // 31 frames of playback in all
  EXPECT_EQ(recorder.Count("Hit"), 1);
}

INSTANTIATE_TEST_SUITE_P(DisabledOrSpeedZero, PausedTest, ::testing::Bool());

TEST_F(AnimatorFixture, AHandlerThatSwitchesStatesCutsTheFrameShort) {
  scene.time().timeScale = 60.0f;
  recorder.onCall["A"] = [&] { animator.Play("Idle"); };
  animator.Play("Combo");
  scene.Step();
  EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorFixture, AHandlerThatSwitchesTheAnimatorOffHoldsTheRestForLater) {
  scene.time().timeScale = 60.0f;
  recorder.onCall["A"] = [&] { animator.SetEnabled(false); };
  animator.Play("Combo");
  scene.Step();
  EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"A"}));
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.2f, 1e-5f);
  recorder.onCall.clear();
  animator.SetEnabled(true);
  scene.Step();
  EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"A", "B", "C", "D"}));
}

// A handler may swap the clip that is playing: the frame stops at that event and the new clip
// carries on from the same normalised time with its own events.
TEST_F(AnimatorFixture, AHandlerThatSwapsThePlayingClipContinuesWithTheNewOne) {
  Recorder& second = go.AddComponent<Recorder>();  // reads the event's name after the swap
  second.Listen({"A"});
  ASSERT_TRUE(animator.OverrideClip(
      "Combo", std::make_shared<engine::AnimationClip>("Short", 1.0f, false,
                                                       std::vector<engine::AnimationEvent>{{0.2f, "A"}, {0.3f, "B"}})));
  recorder.onCall["A"] = [&] {
    animator.OverrideClip("Combo",
                          std::make_shared<engine::AnimationClip>(
                              "Long", 2.0f, false, std::vector<engine::AnimationEvent>{{0.1f, "C"}, {1.8f, "D"}}));
  };
  scene.time().timeScale = 60.0f;
  animator.Play("Combo");
  scene.Step();
  EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(second.Count("A"), 1);
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.2f, 1e-5f);
  // It resumes at 0.4 s of the 2 s clip: C (0.1 s) is behind it, D (1.8 s) two frames ahead.
  scene.Step();
  EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"A"}));
  scene.Step();
  EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"A", "D"}));
}

TEST_F(AnimatorFixture, OverrideBringsItsOwnLengthAndEvents) {
  GameObject& other = scene.CreateObject("plain enemy");
  Recorder& otherRecorder = other.AddComponent<Recorder>();
  otherRecorder.Listen({"Hit", "HeavyHit"});
  Animator& plain = other.AddComponent<Animator>(library.FindController("Enemy"));

  ASSERT_TRUE(animator.OverrideClip("Attack", library.FindClip("Heavy")));
  EXPECT_FALSE(animator.OverrideClip("Fly", library.FindClip("Heavy")));
  animator.SetTrigger("Attack");
  plain.SetTrigger("Attack");
  scene.Step();
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().length, 2.0f);
  EXPECT_FLOAT_EQ(plain.GetCurrentStateInfo().length, 1.0f);  // the shared controller is untouched

  scene.Run(88);
  EXPECT_EQ(recorder.Count("HeavyHit"), 0);
  scene.Step();  // frame 90: 1.5 s ≥ 1.49
  EXPECT_EQ(recorder.Count("HeavyHit"), 1);
  scene.Run(25);
  EXPECT_EQ(State(), "Attack");  // the override's 2 s decide when it ends
  scene.Run(10);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(recorder.Count("Hit"), 0);
  EXPECT_EQ(recorder.Count("HeavyHit"), 1);
  EXPECT_EQ(otherRecorder.Count("Hit"), 1);
  EXPECT_EQ(otherRecorder.Count("HeavyHit"), 0);

  animator.ClearOverrides();
  EXPECT_FLOAT_EQ(animator.GetClip("Attack")->Length(), 1.0f);
}

// The reward chest's animated child is switched on from a timed call, that is from inside a
// sequence, and may be the scene's first animator: the animator system is then added while the
// scene is running its systems.
namespace {
// Stands in for the game scene's other systems (physics, tweens, agents) that run after the
// sequences.
class Bystander final : public engine::SceneSystem {
 public:
  explicit Bystander(engine::Scene& scene) : SceneSystem(scene) {}
  int Order() const override { return 100; }
  void AfterUpdate() override { ++steps; }
  int steps = 0;
};
}  // namespace

TEST(AnimatorSystem, AnAnimatorSwitchedOnFromASequencePlaysFromTheNextFrame) {
  engine::AnimationLibrary library = animtest::LoadLibrary(animtest::kEnemyContent);
  engine::Scene scene;
  Bystander& bystander = scene.AddSystem<Bystander>();
  engine::GameObject& chest = scene.CreateObject("chest");
  engine::GameObject& model = scene.CreateObject("model", &chest.transform());
  model.SetActive(false);
  Recorder& recorder = model.AddComponent<Recorder>();
  recorder.Listen({"Hit"});
  Animator& animator = model.AddComponent<Animator>(library.FindController("Enemy"));
  animator.Play("Attack");
  EXPECT_EQ(scene.GetSystem<engine::AnimatorSystem>(), nullptr);

  Recorder& owner = chest.AddComponent<Recorder>();
  owner.Invoke([&] { model.SetActive(true); }, 0.05);
  scene.Run(60);
  ASSERT_NE(scene.GetSystem<engine::AnimatorSystem>(), nullptr);
  EXPECT_EQ(recorder.Count("Hit"), 1);
  EXPECT_EQ(bystander.steps, 60);  // every system still ran once per frame
}

TEST(AnimationClip, EventsAreKeptInTimeOrderWithinTheClip) {
  const engine::AnimationClip clip(
      "Open", 2.0f, false, {{1.5f, "chestOpened"}, {0.3f, "ChestDropped"}, {1.5f, "sparkle"}, {9.0f, "chestComplete"}});
  ASSERT_EQ(clip.Events().size(), 4u);
  EXPECT_EQ(clip.Events()[0].functionName, "ChestDropped");
  EXPECT_EQ(clip.Events()[1].functionName, "chestOpened");
  EXPECT_EQ(clip.Events()[2].functionName, "sparkle");
  EXPECT_EQ(clip.Events()[3].functionName, "chestComplete");
  EXPECT_FLOAT_EQ(clip.Events()[3].time, 2.0f);
}
