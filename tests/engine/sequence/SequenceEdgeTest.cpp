/*
 * Probes the awkward moments in the life of coroutine sequences: being stopped from inside, from
 * another sequence, or by their owner going away. A sequence runs at once up to its first wait
 * when started, and the scene then resumes it frame by frame. The tests watch counters passed in
 * by pointer, which show how far a sequence got and whether its locals were released. Those
 * counters must outlive the sequences, as they are written even while one is being torn down.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/sequence/SequenceScheduler.h"
#include "tests/support/TestScene.h"

using engine::Component;
using engine::GameObject;
using engine::NextFrame;
using engine::Scene;
using engine::Sequence;
using engine::SequenceHandle;
using engine::Wait;
using engine::WaitUntil;
using test::Probe;

namespace {

struct SequenceEdge : ::testing::Test {
  Scene scene;
  GameObject& go = scene.CreateObject("owner");
  Probe& owner = go.AddComponent<Probe>();
};

// The condition is taken by value so that it lives in the coroutine's frame for as long as the
// wait lasts.
Sequence WaitOn(std::function<bool()> condition, int* done) {
  co_await WaitUntil(std::move(condition));
  ++*done;
}

// Counts once on starting, before the first wait, so after n full frames the counter reads n + 1.
Sequence Forever(int* frames) {
  for (;;) {
    ++*frames;
    co_await NextFrame();
  }
}

// Counts its destruction: a local in a sequence's frame.
struct Guard {
  int* destroyed;
  explicit Guard(int* d) : destroyed(d) {}
  // No copies, so each guard made is counted exactly once.
  Guard(const Guard&) = delete;
  ~Guard() { ++*destroyed; }
};

Sequence HoldsGuard(int* destroyed, int* reached) {
  Guard g(destroyed);
  co_await Wait(10.0);
  ++*reached;
}

Sequence ChildHoldsGuard(int* destroyed) {
  Guard g(destroyed);
  co_await Wait(10.0);
}

// Holds one guard here and one in the child it waits for, so ending the sequence has to release
// two frames.
Sequence ParentOfGuard(int* destroyed, int* reached) {
  Guard outer(destroyed);
  co_await ChildHoldsGuard(destroyed);
  ++*reached;
}

}  // namespace

TEST_F(SequenceEdge, ConditionThatSwitchesTheOwnerOffEndsTheSequenceSafely) {
  int done = 0;
  owner.StartSequence(WaitOn(
      [this] {
        go.SetActive(false);
        // The wait is reported as over in the very call that switched the owner off. The
        // switch-off must win, or the sequence would go on with its owner inactive.
        return true;
      },
      &done));
  scene.Run(3);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(scene.sequences().RunningCount(), 0u);
}

TEST_F(SequenceEdge, ConditionThatStopsItsOwnSequenceEndsItSafely) {
  int done = 0;
  SequenceHandle h;
  std::array<int, 64> big{};  // a capture too large for std::function's inline storage
  h = owner.StartSequence(WaitOn(
      [&h, big]() mutable {
        h.Stop();
        // Writes to the capture after the stop. If stopping freed the coroutine frame at once,
        // this would touch freed memory.
        big[0] += 1;  // the condition is still alive after stopping its sequence
        return big[0] > 0;
      },
      &done));
  scene.Run(3);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(h.Running());
  EXPECT_EQ(scene.sequences().RunningCount(), 0u);
}

TEST_F(SequenceEdge, StoppingReleasesTheLocalsOfEveryFrame) {
  int destroyed = 0, reached = 0;
  SequenceHandle a = owner.StartSequence(HoldsGuard(&destroyed, &reached));
  SequenceHandle b = owner.StartSequence(ParentOfGuard(&destroyed, &reached));
  scene.Run(2);
  EXPECT_EQ(destroyed, 0);
  // A waiting sequence is released inside Stop itself, with no step needed: one guard here, then
  // two more for the nested pair.
  a.Stop();
  EXPECT_EQ(destroyed, 1);
  b.Stop();  // parent and child frame
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(reached, 0);
}

TEST_F(SequenceEdge, DestroyingTheOwnerReleasesTheLocals) {
  int destroyed = 0, reached = 0;
  owner.StartSequence(ParentOfGuard(&destroyed, &reached));
  scene.Destroy(go);
  // The owner is removed during this step, and both frames of its suspended sequence have to go
  // with it.
  scene.Step();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(reached, 0);
}

TEST_F(SequenceEdge, SceneDestroyedWithSequencesWaiting) {
  int destroyed = 0, reached = 0;
  {
    Scene local;
    Probe& p = local.CreateObject("o").AddComponent<Probe>();
    p.StartSequence(ParentOfGuard(&destroyed, &reached));
    p.StartSequence(HoldsGuard(&destroyed, &reached));
    // The scene goes out of scope with both sequences still waiting. Its teardown must free their
    // frames: two guards from the nested pair and one from the other.
    local.Run(2);
  }
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(reached, 0);
}

TEST_F(SequenceEdge, AnEarlierSequenceStoppingALaterOneThisFrameKeepsItFromRunning) {
  int later = 0;
  SequenceHandle victim;
  // Takes a pointer to the handle because the stopper starts before its victim exists. It is a
  // parameter and not a capture, since a coroutine keeps its parameters in its frame while
  // captures stay behind in the lambda object.
  auto stopper = [](SequenceHandle* v) -> Sequence {
    co_await NextFrame();
    v->Stop();
  };
  owner.StartSequence(stopper(&victim));
  victim = owner.StartSequence(Forever(&later));
  EXPECT_EQ(later, 1);
  // Both sequences are due this frame and the stopper is resumed first. The victim must be skipped
  // although it was already waiting for this frame.
  scene.Step();
  EXPECT_EQ(later, 1);
  EXPECT_FALSE(victim.Running());
}

TEST_F(SequenceEdge, SequenceStartedByASequenceRunsAtOnceThenFromTheNextFrame) {
  int inner = 0;
  auto starter = [](Component* c, int* n) -> Sequence {
    co_await NextFrame();
    c->StartSequence(Forever(n));
  };
  owner.StartSequence(starter(&owner, &inner));
  // The new sequence joins while the others are being resumed. It must not be resumed again in
  // this same pass, or the counter would read 2.
  scene.Step();
  EXPECT_EQ(inner, 1);  // ran up to its first wait when started
  scene.Step();
  EXPECT_EQ(inner, 2);
}

TEST_F(SequenceEdge, ManySequencesResumeInStartOrder) {
  std::vector<int> order;
  auto mark = [](std::vector<int>* o, int id) -> Sequence {
    for (;;) {
      co_await NextFrame();
      o->push_back(id);
    }
  };
  for (int i = 0; i < 5; ++i) owner.StartSequence(mark(&order, i));
  scene.Step();
  // Start order is a promise to callers: the sequences resume in the order they were started.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(SequenceEdge, ChildStoppingTheWholeSequenceEndsAtItsNextWait) {
  int after = 0;
  SequenceHandle h;
  auto child = [](SequenceHandle* self, int* n) -> Sequence {
    co_await NextFrame();
    // Stopping from inside cannot unwind code that is still running. The child goes on to the
    // increment below and ends at its next wait, so neither its second increment nor the parent's
    // is reached.
    self->Stop();
    ++*n;
    co_await NextFrame();
    ++*n;
  };
  auto parent = [child](SequenceHandle* self, int* n) -> Sequence {
    co_await child(self, n);
    ++*n;
  };
  h = owner.StartSequence(parent(&h, &after));
  scene.Run(5);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(h.Running());
}

TEST_F(SequenceEdge, HandleIsEmptyOnceFinishedAndStopIsHarmless) {
  int marks = 0;
  auto once = [](int* m) -> Sequence {
    co_await NextFrame();
    ++*m;
  };
  SequenceHandle h = owner.StartSequence(once(&marks));
  EXPECT_TRUE(h.Running());
  scene.Run(2);
  EXPECT_EQ(marks, 1);
  EXPECT_FALSE(h.Running());
  // Stopping is harmless on a finished sequence, when repeated, and on a handle that never had
  // one.
  h.Stop();
  h.Stop();
  SequenceHandle empty;
  empty.Stop();
  EXPECT_FALSE(empty.Running());
}

TEST_F(SequenceEdge, SequenceThatEndsWithoutWaitingFinishesAtOnce) {
  int marks = 0;
  auto immediate = [](int* m) -> Sequence {
    ++*m;
    co_return;
  };
  // The body runs to its end inside StartSequence, so the handle that comes back is already done
  // and nothing stays in the scheduler.
  SequenceHandle h = owner.StartSequence(immediate(&marks));
  EXPECT_EQ(marks, 1);
  EXPECT_FALSE(h.Running());
  EXPECT_EQ(scene.sequences().RunningCount(), 0u);
}

TEST_F(SequenceEdge, OwnerSwitchedBackOnCanStartAgain) {
  int frames = 0;
  owner.StartSequence(Forever(&frames));
  go.SetActive(false);
  go.SetActive(true);
  owner.StartSequence(Forever(&frames));
  scene.Run(2);
  // Each start counts one, and only the second sequence gets the two frames. Switching the owner
  // back on does not revive the first, which would have made it 6.
  EXPECT_EQ(frames, 1 + 1 + 2);
}

TEST_F(SequenceEdge, StopAllOwnedByLeavesOtherOwnersAlone) {
  Probe& other = scene.CreateObject("other").AddComponent<Probe>();
  int mine = 0, theirs = 0;
  owner.StartSequence(Forever(&mine));
  other.StartSequence(Forever(&theirs));
  owner.StopAllSequences();
  scene.Run(2);
  // The stopped one keeps the count from its start; the other has that plus two frames.
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(theirs, 3);
}

TEST_F(SequenceEdge, DestroyingOnlyTheComponentStopsItsSequences) {
  Probe& second = go.AddComponent<Probe>();
  int a = 0, b = 0;
  owner.StartSequence(Forever(&a));
  second.StartSequence(Forever(&b));
  scene.Destroy(owner);
  scene.Run(2);
  // The destroy takes effect at the end of the first step: one count from the start and one from
  // that step. The second component, on the same object, goes on to 3.
  EXPECT_EQ(a, 2);  // ran in the step the destroy was requested in
  EXPECT_EQ(b, 3);
}

TEST_F(SequenceEdge, WaitForAFinishedOrEmptyHandleEndsNextFrame) {
  int followed = 0;
  auto follower = [](SequenceHandle h, int* m) -> Sequence {
    co_await engine::WaitFor(h);
    ++*m;
  };
  owner.StartSequence(follower(SequenceHandle(), &followed));
  // Even with nothing to wait for, the wait gives up the current frame, so the code after it does
  // not run inside StartSequence.
  EXPECT_EQ(followed, 0);
  scene.Step();
  EXPECT_EQ(followed, 1);
}

TEST_F(SequenceEdge, RealTimeWaitKeepsRunningWhilePausedAndGameTimeWaitDoesNot) {
  int game = 0, real = 0;
  auto wait = [](bool realtime, int* m) -> Sequence {
    if (realtime) {
      co_await engine::WaitRealtime(0.5);
    } else {
      co_await Wait(0.5);
    }
    ++*m;
  };
  scene.time().timeScale = 0.0f;
  owner.StartSequence(wait(false, &game));
  owner.StartSequence(wait(true, &real));
  // Enough frames to pass half a second of real time, while game time stands still.
  scene.Run(31);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  scene.time().timeScale = 1.0f;
  // No game time was gathered during the pause, so that wait needs its full half second now.
  scene.Run(31);
  EXPECT_EQ(game, 1);
}
