/*
 * Checks how coroutine sequences are started, timed and stopped by the component and game object
 * that own them. A test hands a coroutine to the owner's StartSequence, steps the scene by a fixed
 * number of frames, and then reads counters that the coroutine raised through pointers. Those
 * counters are locals of the test body, so they have to stay alive while frames are run. Frame
 * counts follow from steps of 1/60 s: a wait of 0.5 s at normal scale ends at frame 30.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/sequence/SequenceScheduler.h"
#include "tests/support/TestScene.h"

using engine::GameObject;
using engine::NextFrame;
using engine::Scene;
using engine::Sequence;
using engine::SequenceHandle;
using engine::Wait;
using engine::WaitRealtime;
using engine::WaitUntil;
using test::Probe;

namespace {

// Adds one to *marks when the wait ends, so 0 means still waiting or stopped and 1 means finished.
Sequence MarkAfter(double seconds, bool realtime, int* marks) {
  if (realtime) {
    co_await WaitRealtime(seconds);
  } else {
    co_await Wait(seconds);
  }
  ++*marks;
}

// Counts before it waits, so starting it gives 1 and n further frames give n + 1. It never ends by
// itself; something has to stop it.
Sequence CountFrames(int* frames) {
  for (;;) {
    ++*frames;
    co_await NextFrame();
  }
}

struct SequenceFixture : ::testing::Test {
  Scene scene;
  // The two references depend on the members above them: scene has to be built before go, and go
  // before owner.
  GameObject& go = scene.CreateObject("owner");
  Probe& owner = go.AddComponent<Probe>();
};

}  // namespace

TEST_F(SequenceFixture, RunsAtOnceUpToFirstWaitThenOncePerFrame) {
  int frames = 0;
  owner.StartSequence(CountFrames(&frames));
  EXPECT_EQ(frames, 1);
  scene.Run(3);
  EXPECT_EQ(frames, 4);
}

// Game-time waits stretch with the time scale; real-time waits do not.
struct ScaleCase {
  float timeScale;
  bool realtime;
  double seconds;
  int framesBefore;  // still waiting after this many frames
  int framesAfter;   // done after this many
};

// Joins the scene fixture with the parameter interface, so a case gets a fresh scene with its own
// time scale.
class WaitScaleTest : public SequenceFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(WaitScaleTest, WaitEndsAtTheRightFrame) {
  const ScaleCase c = GetParam();
  scene.time().timeScale = c.timeScale;
  int marks = 0;
  owner.StartSequence(MarkAfter(c.seconds, c.realtime, &marks));
  // With framesBefore at 0 no frame runs here, and the check below then shows that StartSequence
  // itself did not finish the wait.
  scene.Run(c.framesBefore);
  EXPECT_EQ(marks, 0);
  scene.Run(c.framesAfter - c.framesBefore);
  EXPECT_EQ(marks, 1);
}

// The 0.3 cases in game time leave a frame of slack on both sides of 200, because 0.3f is not
// exact and the summed steps may reach 1.0 a frame early or late.
INSTANTIATE_TEST_SUITE_P(
    Clocks, WaitScaleTest,
    ::testing::Values(ScaleCase{1.0f, false, 1.0, 59, 60},    // 60 frames of 1/60 s
                      ScaleCase{0.3f, false, 1.0, 199, 201},  // 1 / (0.3 / 60) = 200 frames
                      ScaleCase{0.3f, true, 1.0, 59, 60},     // real time ignores the scale
                      ScaleCase{0.0f, true, 0.5, 29, 30},     // and keeps running when paused
                      ScaleCase{2.0f, false, 1.0, 29, 30},
                      ScaleCase{1.0f, false, 0.0, 0, 1}));  // a zero wait still ends next frame

TEST_F(SequenceFixture, GameTimeWaitFrozenAtScaleZero) {
  int marks = 0;
  scene.time().timeScale = 0.0f;
  owner.StartSequence(MarkAfter(0.1, false, &marks));
  // 600 frames are 10 s of real time, while the wait would need just 6 frames at scale 1.
  scene.Run(600);
  EXPECT_EQ(marks, 0);
}

TEST_F(SequenceFixture, SwitchingOwnerOffStopsItsSequencesForGood) {
  int marks = 0;
  owner.StartSequence(MarkAfter(0.5, false, &marks));
  scene.Run(10);
  // No frame runs between off and on, so the stop cannot depend on a frame that finds the object
  // inactive. By now 10 of the 30 frames have passed; the 120 below would finish a surviving wait.
  go.SetActive(false);
  go.SetActive(true);
  scene.Run(120);
  EXPECT_EQ(marks, 0);
  EXPECT_EQ(scene.sequences().RunningCount(), 0u);
}

TEST_F(SequenceFixture, DestroyingOwnerStopsItsSequences) {
  int marks = 0;
  owner.StartSequence(MarkAfter(0.1, false, &marks));
  scene.Destroy(go);
  scene.Run(30);
  EXPECT_EQ(marks, 0);
  EXPECT_EQ(scene.sequences().RunningCount(), 0u);
}

TEST_F(SequenceFixture, DisablingOnlyTheComponentKeepsSequencesRunning) {
  int marks = 0;
  owner.StartSequence(MarkAfter(0.1, false, &marks));
  owner.SetEnabled(false);
  scene.Run(10);
  EXPECT_EQ(marks, 1);
}

TEST_F(SequenceFixture, CannotStartOnInactiveObject) {
  int frames = 0;
  go.SetActive(false);
  SequenceHandle h = owner.StartSequence(CountFrames(&frames));
  EXPECT_FALSE(h.Running());
  // Even the part before the first wait must not run, otherwise this would be 1.
  EXPECT_EQ(frames, 0);
}

TEST_F(SequenceFixture, HandleStopsOneSequence) {
  int a = 0, b = 0;
  SequenceHandle ha = owner.StartSequence(CountFrames(&a));
  owner.StartSequence(CountFrames(&b));
  scene.Run(2);
  ha.Stop();
  EXPECT_FALSE(ha.Running());
  scene.Run(3);
  // Sequence a counted 1 at the start and 2 in the frames before Stop; b went on for 3 more, 1 + 2
  // + 3 = 6.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 6);
}

namespace {
// Stops its own owner's sequences while its body is executing, so the scheduler must not destroy
// the coroutine frame until control comes back from it.
Sequence StopsItself(engine::Component* owner, int* after) {
  co_await NextFrame();
  owner->StopAllSequences();
  ++*after;  // runs until the next wait, then the sequence is gone
  co_await NextFrame();
  ++*after;
}

// Appends digits to a decimal log, so the final number shows which steps ran and in what order.
Sequence Child(int* log) {
  *log = *log * 10 + 1;
  co_await Wait(0.1);
  *log = *log * 10 + 2;
}

Sequence Parent(int* log) {
  co_await Child(log);
  *log = *log * 10 + 3;
  co_await Child(log);
  *log = *log * 10 + 4;
}
}  // namespace

TEST_F(SequenceFixture, SequenceStoppingItselfEndsAtItsNextWait) {
  int after = 0;
  owner.StartSequence(StopsItself(&owner, &after));
  scene.Run(5);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(scene.sequences().RunningCount(), 0u);
}

TEST_F(SequenceFixture, ChildSequencesRunInsideParentAndStopWithIt) {
  int log = 0;
  owner.StartSequence(Parent(&log));
  scene.Run(30);
  // The digits read 1 2 from the first child, 3 from the parent, 1 2 from the second child, then
  // 4. The two waits take about 12 of the 30 frames.
  EXPECT_EQ(log, 12312 * 10 + 4);

  int stopped = 0;
  SequenceHandle h = owner.StartSequence(Parent(&stopped));
  scene.Run(1);
  h.Stop();  // the parent is waiting inside its child: both frames go
  scene.Run(30);
  EXPECT_EQ(stopped, 1);
}

TEST_F(SequenceFixture, WaitUntilAndWaitForAnotherSequence) {
  bool open = false;
  int marks = 0;
  // The lambda captures nothing and takes its state as parameters. A coroutine copies its
  // parameters into its frame, but reaches captures through the lambda object, which would then
  // have to outlive it.
  auto waiter = [](bool* flag, int* m) -> Sequence {
    co_await WaitUntil([flag] { return *flag; });
    ++*m;
  };
  owner.StartSequence(waiter(&open, &marks));
  scene.Run(5);
  EXPECT_EQ(marks, 0);
  open = true;
  scene.Run(1);
  EXPECT_EQ(marks, 1);

  int inner = 0;
  SequenceHandle first = owner.StartSequence(MarkAfter(0.5, false, &inner));
  auto follower = [](SequenceHandle h, int* m) -> Sequence {
    co_await engine::WaitFor(h);
    ++*m;
  };
  int followed = 0;
  owner.StartSequence(follower(first, &followed));
  scene.Run(20);
  EXPECT_EQ(followed, 0);
  // The awaited sequence ends around frame 30; going on to frame 35 leaves room for the follower
  // to resume after it.
  scene.Run(15);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(followed, 1);
}

TEST_F(SequenceFixture, InvokeRunsOnceUnlessOwnerSwitchedOff) {
  int calls = 0;
  owner.Invoke([&] { ++calls; }, 0.25);
  scene.RunFor(0.3);
  EXPECT_EQ(calls, 1);
  // Another second shows that the call does not repeat.
  scene.RunFor(1.0);
  EXPECT_EQ(calls, 1);

  owner.Invoke([&] { ++calls; }, 0.25);
  scene.RunFor(0.1);
  // About 0.1 s of the 0.25 s delay has passed, so the call is still pending when the owner goes
  // off; switching it on again must not revive it.
  go.SetActive(false);
  go.SetActive(true);
  scene.RunFor(1.0);
  EXPECT_EQ(calls, 1);
}
