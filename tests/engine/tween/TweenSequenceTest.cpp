/*
 * Checks how sequences place, run and end their child tweens. Tests build a sequence from
 * appended, joined, inserted or prepended pieces, advance the scene by frames of 1/60 s, and
 * compare the target's transform or the gauge with the expected point on the timeline. Callbacks
 * write into a shared log together with the frame number, so one comparison covers both order and
 * timing. Building has to be finished before the first frame, because a sequence that has started
 * refuses further children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenSequence;
using tweentest::ExpectVec;
using tweentest::TweenFixture;

namespace {

// Adds a callback log to the tween fixture; gtest makes a new fixture for each test, so the log
// starts empty.
struct SequenceFixture : TweenFixture {
  std::vector<std::string> log;
  // The text is copied into the closure but the frame count is read when the callback fires, so an
  // entry such as "move@60" tells when it ran, not when it was registered.
  std::function<void()> Note(std::string what) {
    return [this, what] { log.push_back(what + "@" + std::to_string(scene.time().frameCount)); };
  }
};

}  // namespace

// A squash and stretch: three scale tweens one after the other, each from where the last ended.
TEST_F(SequenceFixture, AppendedTweensRunInTurnFromWhereThePreviousEnded) {
  const glm::vec3 original(1.0f);
  bool done = false;
  TweenSequence s = tweens.Sequence();
  s.Append(tweens.Scale(tr, glm::vec3(1.25f, 0.75f, 1.25f), 0.2f).SetEase(Ease::Linear));
  s.Append(tweens.Scale(tr, glm::vec3(0.94f, 1.12f, 0.94f), 0.2f).SetEase(Ease::Linear));
  s.Append(tweens.Scale(tr, original, 0.2f).SetEase(Ease::OutBack));
  s.OnComplete([&] { done = true; });
  EXPECT_FLOAT_EQ(s.Duration(), 0.6f);

  Frames(12);
  ExpectVec(tr.LocalScale(), glm::vec3(1.25f, 0.75f, 1.25f));
  Frames(6);  // halfway through the second
  // 18 frames are 0.3 s, which is 0.1 s into the second child: x is (1.25 + 0.94) / 2 = 1.095 and
  // y is (0.75 + 1.12) / 2 = 0.935.
  ExpectVec(tr.LocalScale(), glm::vec3(1.095f, 0.935f, 1.095f), 1e-3f);
  // This reaches frame 35, one short of the 36 frames that make 0.6 s, so completion one frame
  // early is caught too.
  Frames(17);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(tr.LocalScale(), original);
}

TEST_F(SequenceFixture, JoinInsertIntervalsAndCallbacksKeepTheirPlaces) {
  gauge.value = 0.0f;
  TweenSequence s = tweens.Sequence();
  s.AppendCallback(Note("begin"));
  s.Append(tweens.MoveLocal(tr, glm::vec3(6, 0, 0), 0.5f).SetEase(Ease::Linear).OnComplete(Note("move")));
  s.Join(FloatTo(1.0f, 0.25f).OnComplete(Note("join")));  // starts with the move
  s.AppendInterval(0.5f);
  s.AppendCallback(Note("after pause"));
  s.Insert(0.25f, tweens.Scale(tr, 2.0f, 0.25f).OnComplete(Note("insert")));
  s.InsertCallback(0.1f, Note("inserted call"));
  // Prepending moves everything placed so far by 0.5 s. The call inserted at 0.1 s therefore fires
  // at 0.6 s, frame 36, and the inserted scale runs from 0.75 s to 1 s.
  s.PrependInterval(0.5f);
  // 0.5 s prepended, 0.5 s for the move and 0.5 s of pause; the joined and inserted tweens lie
  // inside the move's span and add nothing.
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  s.OnComplete(Note("end"));

  scene.RunFor(2.0);
  // Frames: start at 0.5 s (30), join ends at 0.75 s (45), move and insert at 1 s (60), the
  // callback after the pause at 1.5 s (90).
  const std::vector<std::string> expected = {"begin@30",  "inserted call@36", "join@45",       "move@60",
                                             "insert@60", "after pause@90",   "end@90"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(tr.LocalPosition(), glm::vec3(6, 0, 0));
  EXPECT_EQ(tr.LocalScale(), glm::vec3(2.0f));
}

TEST_F(SequenceFixture, CompletingJumpsThroughEveryChildInOrder) {
  TweenSequence s = tweens.Sequence();
  s.Append(tweens.MoveLocal(tr, glm::vec3(1, 0, 0), 1.0f).OnComplete(Note("a")));
  // Starts from where the first move ends, so x is already 1 and this child changes y alone.
  s.Append(tweens.MoveLocal(tr, glm::vec3(1, 2, 0), 1.0f).OnStart(Note("b start")).OnComplete(Note("b")));
  s.AppendCallback(Note("c"));
  s.OnComplete(Note("all"));
  s.Complete();
  // No frame has run, hence the @0 entries. The second child still gets its start callback before
  // its completion, although it never played normally.
  EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b start@0", "b@0", "c@0", "all@0"}));
  EXPECT_EQ(tr.LocalPosition(), glm::vec3(1, 2, 0));
  EXPECT_FALSE(s.Valid());
}

TEST_F(SequenceFixture, ALongFrameStillPassesEveryChild) {
  scene.time().timeScale = 100.0f;  // one frame covers 1.67 s of game time
  TweenSequence s = tweens.Sequence();
  s.Append(tweens.Scale(tr, 3.0f, 0.5f).OnComplete(Note("grow")));
  s.Append(tweens.Scale(tr, 2.0f, 0.5f).OnComplete(Note("shrink")));
  s.OnComplete(Note("done"));
  Frames(1);
  // Both children together last 1 s, less than this one frame covers. Each must still finish in
  // turn: skipping straight to the last would lose "grow".
  EXPECT_EQ(log, (std::vector<std::string>{"grow@1", "shrink@1", "done@1"}));
  EXPECT_EQ(tr.LocalScale(), glm::vec3(2.0f));
}

TEST_F(SequenceFixture, DiesWithTheFirstTargetItAnimates) {
  bool completed = false;
  // No owner is passed, so the sequence takes its lifetime from the first target appended to it.
  TweenSequence s = tweens.Sequence();
  s.Append(tweens.Scale(tr, 2.0f, 0.5f));
  s.AppendCallback([&] { completed = true; });
  s.OnComplete([&] { completed = true; });
  Frames(5);
  scene.Destroy(go);
  scene.RunFor(1.0);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(s.Valid());
}

TEST_F(SequenceFixture, AChildWhoseTargetDiedIsSkippedAndTheRestGoesOn) {
  engine::GameObject& other = scene.CreateObject("other");
  TweenSequence s = tweens.Sequence(gauge);  // lives with the gauge
  s.Append(tweens.Scale(tr, 2.0f, 0.2f));
  s.Append(tweens.Scale(other.transform(), 5.0f, 0.2f).OnComplete(Note("other")));
  s.Append(FloatTo(1.0f, 0.2f));
  s.OnComplete(Note("end"));
  scene.Destroy(other);
  scene.RunFor(1.0);
  // The dead child's 0.2 s slot still takes its time: three slots make 0.6 s, which is frame 36.
  // Its own completion callback is not called.
  EXPECT_EQ(log, std::vector<std::string>{"end@36"});
  EXPECT_EQ(gauge.value, 1.0f);
  EXPECT_EQ(tr.LocalScale(), glm::vec3(2.0f));
}

TEST_F(SequenceFixture, PerTargetControlReachesSequencesHoldingTheTarget) {
  engine::GameObject& other = scene.CreateObject("other");
  TweenSequence s = tweens.Sequence();
  s.Append(tweens.Scale(other.transform(), 2.0f, 0.5f));
  s.Append(tweens.MoveLocal(tr, glm::vec3(3, 0, 0), 0.5f));
  s.OnComplete(Note("end"));
  // The target is used by the second child, yet the count is 1 and the whole sequence pauses:
  // control acts on the outermost tween.
  EXPECT_EQ(tweens.Pause(tr), 1);
  EXPECT_FALSE(s.IsPlaying());
  // Completing through one target also finishes the child of the other target, and it works on a
  // paused sequence.
  EXPECT_EQ(tweens.Complete(tr), 1);
  EXPECT_EQ(log, std::vector<std::string>{"end@0"});
  EXPECT_EQ(other.transform().LocalScale(), glm::vec3(2.0f));
  EXPECT_EQ(tr.LocalPosition(), glm::vec3(3, 0, 0));
}

TEST_F(SequenceFixture, LoopsReplayTheChildrenAndTheirCallbacks) {
  TweenSequence s = tweens.Sequence();
  s.Append(tweens.Scale(tr, 2.0f, 0.25f).SetEase(Ease::Linear));
  s.AppendCallback(Note("mid"));
  s.Append(tweens.Scale(tr, 1.5f, 0.25f).SetEase(Ease::Linear));
  s.SetLoops(2, LoopType::Restart);
  s.OnStepComplete(Note("cycle"));
  Frames(36);  // 0.6 s: the second cycle restarted from the original scale
  // 0.1 s into the second cycle's first child gives 1 + 0.1 / 0.25 = 1.4. Starting from the 1.5
  // left by the first cycle would give 1.7.
  ExpectVec(tr.LocalScale(), glm::vec3(1.4f), 1e-3f);
  Frames(24);
  EXPECT_EQ(log, (std::vector<std::string>{"mid@15", "cycle@30", "mid@45", "cycle@60"}));
  EXPECT_EQ(tr.LocalScale(), glm::vec3(1.5f));

  TweenSequence yoyo = tweens.Sequence();
  yoyo.Append(tweens.MoveLocal(tr, glm::vec3(4, 0, 0), 0.25f).SetEase(Ease::Linear));
  yoyo.Append(tweens.MoveLocal(tr, glm::vec3(4, 4, 0), 0.25f).SetEase(Ease::Linear));
  yoyo.SetLoops(2, LoopType::Yoyo);
  Frames(39);  // 0.65 s: on the way back, 0.1 s into the second child
  // The way back has used 0.15 s of 0.5 s, which puts the timeline at 0.35 s. The second child is
  // then 0.1 s in, so y = 4 × 0.1 / 0.25 = 1.6.
  ExpectVec(tr.LocalPosition(), glm::vec3(4, 1.6f, 0), 1e-3f);
  Frames(21);
  EXPECT_EQ(tr.LocalPosition(), glm::vec3(0, 0, 0));
  EXPECT_FALSE(yoyo.Valid());
}

TEST_F(SequenceFixture, NestedSequences) {
  TweenSequence inner = tweens.Sequence();
  inner.Append(FloatTo(1.0f, 0.25f).SetEase(Ease::Linear));
  inner.Append(FloatTo(0.0f, 0.25f).SetEase(Ease::Linear));
  TweenSequence outer = tweens.Sequence();
  outer.AppendInterval(0.5f);
  outer.Append(inner);
  outer.OnComplete(Note("outer"));
  EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
  Frames(45);
  // Frame 45 falls on the border between the two inner tweens, so a small tolerance covers
  // rounding to either side.
  EXPECT_NEAR(gauge.value, 1.0f, 1e-3f);
  Frames(15);
  EXPECT_EQ(gauge.value, 0.0f);
  EXPECT_EQ(log, std::vector<std::string>{"outer@60"});
}

TEST_F(SequenceFixture, BuildingMistakesAreReportedAndIgnored) {
  TweenSequence s = tweens.Sequence();
  Tween child = FloatTo(1.0f, 0.5f);
  s.Append(child);
  const int before = tweens.ErrorCount();

  // This call and the next three each add one error and leave the sequence and its child as they
  // were.
  s.Append(child);  // already inside
  s.Append(s);      // itself
  child.Kill();     // nested tweens are controlled through their sequence
  child.SetDelay(1.0f);
  EXPECT_EQ(tweens.ErrorCount(), before + 4);
  EXPECT_TRUE(child.Valid());
  EXPECT_TRUE(child.IsNested());

  Tween running = FloatTo(1.0f, 0.5f);
  // One step starts both the loose tween and the sequence, which is what makes the next two
  // appends invalid.
  Frames(1);
  TweenSequence late = tweens.Sequence();
  late.Append(running);  // already playing on its own
  s.Append(FloatTo(1.0f, 0.5f));  // the sequence has started
  s.AppendInterval(-1.0f);
  late.Append(FloatTo(1.0f, 0.5f).SetLoops(-1));  // endless loop inside a sequence: plays once
  EXPECT_EQ(tweens.ErrorCount(), before + 8);
  EXPECT_NE(tweens.LastError().find("loops forever"), std::string::npos);
  // The rejected running tween adds no length; the endless one is accepted as a single 0.5 s pass.
  EXPECT_FLOAT_EQ(late.Duration(), 0.5f);
}
