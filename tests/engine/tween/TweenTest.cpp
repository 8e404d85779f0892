/*
 * Exercises single tweens on a live scene: easing, delays, both clocks, loops, punches, rotation,
 * control through handles or targets, and bad settings. A tween is created through the system,
 * configured by chained calls, and then moved on by scene frames, 60 of which make one second.
 * Values are read back from the object or from captured locals. Several tests deal with lifetime:
 * a tween ends with its target, its linked owner, its loaded world or its system, and the handle
 * left behind has to report that it is no longer valid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "tests/engine/tween/TweenFixture.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenSystem;
using tweentest::ExpectVec;
using tweentest::Gauge;
using tweentest::TweenFixture;

TEST_F(TweenFixture, RunsInTheSystemStepAfterSequences) {
  TweenSystem* found = scene.GetSystem<TweenSystem>();
  // Stops here on a mismatch. The fixture created the system through For, and GetSystem has to
  // find that same instance.
  ASSERT_EQ(found, &tweens);
  EXPECT_EQ(&TweenSystem::For(scene), &tweens);  // one per scene
  EXPECT_GT(tweens.Order(), -100);
}

TEST_F(TweenFixture, ValueFollowsTheEaseAndLandsExactlyOnTheEnd) {
  int completes = 0;
  Tween t = tweens.Scale(tr, glm::vec3(3.0f), 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  Frames(30);
  ExpectVec(tr.LocalScale(), glm::vec3(2.0f));
  EXPECT_TRUE(t.IsPlaying());
  Frames(30);
  // Compared without tolerance: the last write has to be the end value itself, not an
  // interpolation that comes close to it.
  EXPECT_EQ(tr.LocalScale(), glm::vec3(3.0f));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.Valid());  // auto-killed
  // Extra frames show that the completion callback is not repeated and that the system drops the
  // finished tween.
  Frames(5);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, DefaultEaseIsOutQuadAndCanBeChanged) {
  FloatTo(1.0f, 1.0f);
  Frames(30);
  // OutQuad at half time is 1 - 0.5² = 0.75, where a linear tween would give 0.5.
  EXPECT_NEAR(gauge.value, 0.75f, 1e-4f);

  // The first tween is only half done and would go on writing to the same gauge, spoiling the
  // second measurement.
  tweens.Kill(gauge);
  tweens.SetDefaultEase(Ease::Linear);
  gauge.value = 0.0f;
  FloatTo(1.0f, 1.0f);
  Frames(30);
  EXPECT_NEAR(gauge.value, 0.5f, 1e-4f);
}

TEST_F(TweenFixture, StartValueIsReadWhenTheDelayEnds) {
  int starts = 0;
  tweens.MoveLocal(tr, glm::vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
  Frames(15);
  tr.SetLocalPosition(glm::vec3(4, 0, 0));  // moved by someone else during the delay
  // These 15 frames complete the 0.5 s delay, so the move starts here and the position is still
  // the start value.
  Frames(15);
  EXPECT_EQ(starts, 1);
  ExpectVec(tr.LocalPosition(), glm::vec3(4, 0, 0), 1e-3f);
  Frames(30);
  // Halfway from 4 to 10 is 7. A start value captured at creation would have given 5.
  ExpectVec(tr.LocalPosition(), glm::vec3(7, 0, 0), 1e-3f);
  Frames(30);
  EXPECT_EQ(tr.LocalPosition(), glm::vec3(10, 0, 0));
}

// Game-time tweens stretch with the time scale and stop at 0; real-time tweens do not.
struct ClockCase {
  // One row of the clock test; the expected value is the linear progress of a one-second tween
  // after 30 frames.
  float timeScale;
  bool realTime;
  float expectedAfterHalfSecond;
};

class TweenClockTest : public TweenFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClockTest, Progress) {
  const ClockCase c = GetParam();
  scene.time().timeScale = c.timeScale;
  // True selects the real-time clock. On game time, a scale of 0.5 turns half a second into 0.25
  // of progress; on real time the scale has no influence.
  FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(c.realTime);
  Frames(30);
  EXPECT_NEAR(gauge.value, c.expectedAfterHalfSecond, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TweenClockTest,
                         ::testing::Values(ClockCase{1.0f, false, 0.5f}, ClockCase{0.5f, false, 0.25f},
                                           ClockCase{0.0f, false, 0.0f}, ClockCase{0.0f, true, 0.5f},
                                           ClockCase{0.3f, true, 0.5f}));

TEST_F(TweenFixture, LoopsRestartAndYoyo) {
  int cycles = 0, completes = 0;
  FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++cycles; }).OnComplete([&] {
    ++completes;
  });
  Frames(90);  // halfway through the second cycle
  EXPECT_NEAR(gauge.value, 0.5f, 1e-3f);
  EXPECT_EQ(cycles, 1);
  Frames(90);
  EXPECT_EQ(gauge.value, 1.0f);
  // The final cycle counts as a step too, so three loops give three step callbacks but a single
  // completion.
  EXPECT_EQ(cycles, 3);
  EXPECT_EQ(completes, 1);

  gauge.value = 0.0f;
  Tween yoyo = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Frames(75);  // a quarter into the way back
  // 75 frames are 1.25 s: one cycle up, then 0.25 s down from 1 gives 0.75.
  EXPECT_NEAR(gauge.value, 0.75f, 1e-3f);
  Frames(45);
  EXPECT_EQ(gauge.value, 0.0f);  // an even number of yoyo cycles ends at the start
  EXPECT_FALSE(yoyo.Valid());
}

TEST_F(TweenFixture, InfiniteLoopsKeepGoingAndCompleteHasNoEffect) {
  Tween t = FloatTo(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // 1000.25 s at 0.5 s per cycle is 2000.5 cycles, so the run stops in the middle of one and far
  // from the start.
  scene.RunFor(1000.25);  // an odd number of half cycles in
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_GE(gauge.value, 0.0f);
  EXPECT_LE(gauge.value, 1.0f);
  // -1 stands for a tween without an end, so callers cannot use the full duration as a length
  // without testing for it.
  EXPECT_EQ(t.FullDuration(), -1.0f);
  EXPECT_LT(t.Elapsed(), 2.0f);  // the clock is kept small over long runs
  // An endless tween has no final value to jump to, so the call has to leave it alive.
  t.Complete();
  EXPECT_TRUE(t.Valid());
}

TEST_F(TweenFixture, PunchSwingsOutBackAndEndsOnTheStart) {
  tr.SetLocalScale(glm::vec3(2.0f));
  // One vibration, full elasticity, linear time: out to +punch at 1/3, back to −punch/2 at 2/3.
  tweens.PunchScale(tr, glm::vec3(0.3f), 0.6f, 1, 1.0f).SetEase(Ease::Linear);
  Frames(12);
  // 12 frames are 0.2 s, a third of the duration: 2 + 0.3 = 2.3. At two thirds the swing is half
  // as large the other way: 2 - 0.15 = 1.85.
  ExpectVec(tr.LocalScale(), glm::vec3(2.3f), 1e-3f);
  Frames(12);
  ExpectVec(tr.LocalScale(), glm::vec3(1.85f), 1e-3f);
  Frames(12);
  EXPECT_EQ(tr.LocalScale(), glm::vec3(2.0f));
}

TEST_F(TweenFixture, PunchWithoutElasticityNeverGoesBelowTheStart) {
  float lowest = 1.0f, highest = 1.0f;
  tweens.PunchPosition(tr, glm::vec3(0, 1, 0), 1.0f, 5, 0.0f).OnUpdate([&] {
    // The position starts at y = 0, so adding 1 lets both trackers begin from 1 as their rest
    // value.
    lowest = std::min(lowest, tr.LocalPosition().y + 1.0f);
    highest = std::max(highest, tr.LocalPosition().y + 1.0f);
  });
  // One frame more than the 60 needed, so that rounding in the accumulated time cannot leave the
  // tween unfinished.
  Frames(61);
  EXPECT_GE(lowest, 1.0f - 1e-5f);
  // Shows that the punch really swings; a tween that never moved would pass the lower bound alone.
  EXPECT_GT(highest, 1.5f);
  EXPECT_EQ(tr.LocalPosition(), glm::vec3(0.0f));
}

TEST_F(TweenFixture, RotationTakesTheShortWay) {
  tr.SetRotation(engine::math::Euler(0, 350, 0));
  tweens.Rotate(tr, glm::vec3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
  Frames(30);
  // From 350° to 10° the short way is 20° and passes through 0° at half time; the long way would
  // be at 180°. Measuring the angle between rotations avoids comparing Euler numbers, where 0 and
  // 360 mean the same.
  EXPECT_NEAR(engine::math::Angle(tr.Rotation(), engine::math::Euler(0, 0, 0)), 0.0f, 0.05f);
  Frames(30);
  EXPECT_NEAR(engine::math::Angle(tr.Rotation(), engine::math::Euler(0, 10, 0)), 0.0f, 0.01f);
}

TEST_F(TweenFixture, WorldMoveUnderAParent) {
  engine::GameObject& parent = scene.CreateObject("parent");
  parent.transform().SetPosition(glm::vec3(100, 0, 0));
  tr.SetParent(&parent.transform());
  tweens.Move(tr, glm::vec3(0, 5, 0), 0.5f);
  scene.RunFor(0.5);
  ExpectVec(tr.Position(), glm::vec3(0, 5, 0));
  // The parent sits at x = 100 without rotation or scale, so reaching world x = 0 needs a local x
  // of -100.
  ExpectVec(tr.LocalPosition(), glm::vec3(-100, 5, 0));
}

TEST_F(TweenFixture, FromJumpsAtOnceAndRelativeAddsToTheStart) {
  tweens.Fade(
              gauge, [g = &gauge] { return g->color; }, [g = &gauge](const glm::vec4& c) { g->color = c; }, 0.5f, 1.0f)
      .From(0.0f)
      .SetEase(Ease::Linear);
  // From writes its value during the call, so the old alpha of 1 is not shown for a frame before
  // the fade begins.
  EXPECT_EQ(gauge.color.a, 0.0f);  // before any step
  gauge.color.r = 0.25f;           // others may change the colour meanwhile; a fade keeps that
  Frames(30);
  // Half of the way from 0 to 0.5.
  EXPECT_NEAR(gauge.color.a, 0.25f, 1e-4f);
  EXPECT_EQ(gauge.color.r, 0.25f);

  tr.SetLocalPosition(glm::vec3(1, 2, 3));
  // SetRelative reads the given vector as an offset: (1, 2, 3) + (0, 7, 0) = (1, 9, 3).
  tweens.MoveLocal(tr, glm::vec3(0, 7, 0), 1.0f).SetRelative();
  scene.RunFor(1.0);
  EXPECT_EQ(tr.LocalPosition(), glm::vec3(1, 9, 3));
}

TEST_F(TweenFixture, ColourAndVectorForms) {
  glm::vec4 colour(0.0f, 0.0f, 0.0f, 1.0f);
  glm::vec3 offset(0.0f);
  // The empty braces mean no target, so no object's death ends this tween. The captured locals
  // have to outlive it, and they do because both tweens finish within the 60 frames run below.
  tweens.Color({}, [&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, glm::vec4(1, 0.5f, 0, 0), 1.0f)
      .SetEase(Ease::Linear);
  tweens.Vector({}, [&] { return offset; }, [&](const glm::vec3& v) { offset = v; }, glm::vec3(2, 4, 6), 1.0f)
      .SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
  ExpectVec(offset, glm::vec3(1, 2, 3));
  Frames(30);
  EXPECT_EQ(colour, glm::vec4(1, 0.5f, 0, 0));
}

TEST_F(TweenFixture, AuthoredCurveEase) {
  engine::AnimationCurve curve;  // smooth ease-in-out
  FloatTo(1.0f, 1.0f).SetEase(curve);
  Frames(15);
  // The default curve at 0.25 gives 3 × 0.0625 - 2 × 0.015625 = 0.15625; the default ease would
  // give 0.4375 there.
  EXPECT_NEAR(gauge.value, 0.15625f, 1e-3f);
}

TEST_F(TweenFixture, DelayedCallsOnEitherClock) {
  std::vector<std::string> log;
  scene.time().timeScale = 0.0f;  // paused game
  tweens.DelayedCall(0.5f, [&] { log.push_back("real"); }, true);
  tweens.DelayedCall(0.5f, [&] { log.push_back("game"); });
  // One frame short of 0.5 s, so a call that fires early is noticed.
  Frames(29);
  EXPECT_TRUE(log.empty());
  Frames(1);
  EXPECT_EQ(log, std::vector<std::string>{"real"});
  scene.time().timeScale = 1.0f;
  // No game time passed while the scale was 0, so the second call still has its full 0.5 s to
  // wait.
  scene.RunFor(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TweenFixture, CallbacksCanKillTheirOwnTweenOrStartTheNextOne) {
  int updates = 0;
  Tween self = FloatTo(1.0f, 1.0f);
  // The closure refers to the handle variable itself, which lives longer than the tween. Killing
  // from inside the callback ends the tween while the system is in the middle of updating it.
  self.OnUpdate([&] {
    if (++updates == 3) self.Kill();
  });
  Frames(10);
  // Ten frames ran but the count stays at 3, so no update follows the kill.
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(self.Valid());

  // Chained from OnComplete: the next tween on the same target starts from the end of the first.
  tr.SetLocalScale(glm::vec3(1.0f));
  tweens.Scale(tr, 2.0f, 0.1f).OnComplete([&] { tweens.Scale(tr, 0.0f, 0.1f).SetEase(Ease::Linear); });
  scene.RunFor(0.1);
  EXPECT_EQ(tr.LocalScale(), glm::vec3(2.0f));
  scene.RunFor(0.05);
  // The chained tween goes from 2 to 0 in 0.1 s, so 0.05 s later the scale is 1.
  ExpectVec(tr.LocalScale(), glm::vec3(1.0f), 1e-3f);
  scene.RunFor(0.1);
  EXPECT_EQ(tr.LocalScale(), glm::vec3(0.0f));
}

// ---------------------------------------------------------------- dying with the target

TEST_F(TweenFixture, DestroyedTargetIsNeverWrittenNorCalledBack) {
  bool called = false;
  Tween scale = tweens.Scale(tr, 5.0f, 1.0f).OnUpdate([&] { called = true; });
  Tween value = FloatTo(5.0f, 1.0f).OnComplete([&] { called = true; });
  Tween call = tweens.DelayedCall(0.1f, [&] { called = true; }, false, gauge);
  Frames(2);
  // The first two frames set the flag through the update callback, so it is cleared before the
  // part that matters.
  called = false;
  scene.Destroy(go);
  Frames(1);  // destroyed at the end of this frame; the tweens still ran in it
  called = false;
  EXPECT_FALSE(scale.Valid());
  EXPECT_FALSE(value.Valid());
  scene.RunFor(2.0);  // under the address sanitizer a write to the freed object would fail here
  EXPECT_FALSE(called);
  EXPECT_FALSE(call.Valid());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, LinkedOwnerEndsATweenOfAnotherTarget) {
  engine::GameObject& owner = scene.CreateObject("owner");
  Gauge& ownerGauge = owner.AddComponent<Gauge>();
  bool completed = false;
  // The gauge that is written stays alive; the link alone ties the tween to the other object.
  Tween t = FloatTo(1.0f, 0.5f).SetLink(ownerGauge).OnComplete([&] { completed = true; });
  scene.Destroy(owner);
  scene.RunFor(1.0);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.Valid());
  EXPECT_NE(gauge.value, 1.0f);
}

TEST(TweenReloadTest, TweensWithoutATargetEndWithTheirWorld) {
  engine::Scene scene;
  int calls = 0;
  engine::GameObject* keeper = nullptr;
  // The loader runs again on reload, and the captured pointer stops it from creating a second
  // keeper.
  scene.Load([&](engine::Scene& s) {
    if (keeper) return;  // kept from the first load
    keeper = &s.CreateObject("keeper");
    s.DontDestroyOnLoad(*keeper);
  });
  // This reference is used again after the reload, so the test depends on the system itself living
  // through it.
  TweenSystem& tweens = TweenSystem::For(scene);
  tweens.DelayedCall(0.5f, [&] { ++calls; });                      // no owner: ends with this load
  tweens.Scale(keeper->transform(), 2.0f, 1.0f).SetEase(Ease::Linear);  // survives with its object
  scene.Step();
  scene.Reload();
  scene.RunFor(1.0);
  // The call was due after 0.5 s and a full second has run, so zero shows that it was dropped, not
  // merely late.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(keeper->transform().LocalScale(), glm::vec3(2.0f));
  tweens.DelayedCall(0.1f, [&] { ++calls; });  // made after the reload: runs
  scene.RunFor(0.2);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenFixture, EmptyRefIsADeadTarget) {
  engine::Ref<Gauge> gone;
  int writes = 0;
  // A reference to nothing differs from an empty target: here the tween is refused at creation,
  // whereas an empty target gives one that runs without an owner.
  Tween t = tweens.Float(gone, [] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 0.1f);
  EXPECT_FALSE(t.Valid());
  Frames(10);
  EXPECT_EQ(writes, 0);
}

// ---------------------------------------------------------------- control

TEST_F(TweenFixture, PerTargetControl) {
  engine::GameObject& other = scene.CreateObject("other");
  int completes = 0;
  tweens.Scale(tr, 2.0f, 1.0f).OnComplete([&] { ++completes; });
  tweens.MoveLocal(tr, glm::vec3(1, 0, 0), 1.0f).OnComplete([&] { ++completes; });
  Tween elsewhere = tweens.Scale(other.transform(), 2.0f, 1.0f);

  // The return value is the number of tweens matched. A paused tween does not count as tweening,
  // though it stays available to Play and Complete.
  EXPECT_EQ(tweens.Pause(tr), 2);
  EXPECT_FALSE(tweens.IsTweening(tr));
  Frames(10);
  EXPECT_EQ(tr.LocalScale(), glm::vec3(1.0f));
  EXPECT_EQ(tweens.Play(tr), 2);
  EXPECT_TRUE(tweens.IsTweening(tr));

  // Writes the end values and fires the callbacks inside the call, with no frame needed.
  EXPECT_EQ(tweens.Complete(tr), 2);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(tr.LocalScale(), glm::vec3(2.0f));
  EXPECT_EQ(tr.LocalPosition(), glm::vec3(1, 0, 0));
  EXPECT_FALSE(tweens.IsTweening(tr));
  EXPECT_TRUE(elsewhere.IsPlaying());

  FloatTo(3.0f, 1.0f).OnComplete([&] { ++completes; });
  EXPECT_EQ(tweens.Kill(gauge), 1);  // the gauge's tweens only
  // The two tweens of the transform were removed when they completed, so nothing is left to match.
  EXPECT_EQ(tweens.Kill(tr), 0);
  // Longer than the killed tween's 60 frames, so a completion that survived the kill would show
  // up.
  Frames(70);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(gauge.value, 0.0f);

  FloatTo(3.0f, 1.0f).OnComplete([&] { ++completes; });
  // With true, the tween jumps to its end and fires its completion before it is removed.
  EXPECT_EQ(tweens.Kill(gauge, true), 1);
  EXPECT_EQ(gauge.value, 3.0f);
  EXPECT_EQ(completes, 3);
}

TEST_F(TweenFixture, HandleControl) {
  Tween t = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear);
  Frames(30);
  t.Pause();
  Frames(30);
  EXPECT_NEAR(gauge.value, 0.5f, 1e-3f);
  t.TogglePause();
  EXPECT_TRUE(t.IsPlaying());
  // Goto writes the value for that time immediately and leaves the tween paused, even though it
  // was playing before.
  t.Goto(0.25f);
  EXPECT_NEAR(gauge.value, 0.25f, 1e-4f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  t.Kill(true);
  EXPECT_EQ(gauge.value, 1.0f);
  EXPECT_FALSE(t.Valid());
  t.Kill();  // no effect on a dead handle
  // Setters on a dead handle still return something to chain on, so callers need no check between
  // calls.
  t.SetEase(Ease::InQuad).OnComplete([] {});
}

TEST_F(TweenFixture, ReplayingWithoutAutoKill) {
  int completes = 0;
  // Without auto-kill the finished tween stays valid and can be played again through the same
  // handle.
  Tween t = FloatTo(1.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
  scene.RunFor(0.5);
  EXPECT_TRUE(t.Valid());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());

  t.PlayBackwards();
  Frames(15);
  EXPECT_NEAR(gauge.value, 0.5f, 1e-3f);
  // 35 frames in all, more than the 30 needed to get back, so the clock has to stop at 0 and not
  // run below it.
  Frames(20);
  EXPECT_EQ(gauge.value, 0.0f);
  EXPECT_FALSE(t.IsPlaying());  // stops at the start

  t.Restart();
  scene.RunFor(0.5);
  EXPECT_EQ(gauge.value, 1.0f);
  // One completion from the first run and one from the restart; arriving at the start backwards
  // does not count.
  EXPECT_EQ(completes, 2);

  t.Rewind();
  EXPECT_EQ(gauge.value, 0.0f);
  EXPECT_FALSE(t.IsPlaying());
}

// ---------------------------------------------------------------- bad input

TEST_F(TweenFixture, BadDurationsAndSettingsAreReportedAndDefused) {
  // A bad duration is reported and treated as 0, so the tween still delivers its end value.
  Tween negative = FloatTo(2.0f, -1.0f);
  EXPECT_NE(tweens.LastError().find("duration"), std::string::npos);
  Tween nan = tweens.Scale(tr, 3.0f, std::nanf(""));
  Frames(1);
  EXPECT_EQ(gauge.value, 2.0f);  // duration 0: done on the first step
  EXPECT_EQ(tr.LocalScale(), glm::vec3(3.0f));

  const int before = tweens.ErrorCount();
  Tween t = FloatTo(1.0f, 1.0f).SetLoops(-5).SetDelay(-1.0f);
  // The loop count and the delay are reported separately, one error each.
  EXPECT_EQ(tweens.ErrorCount(), before + 2);
  Frames(1);
  t.SetDelay(1.0f);  // too late
  EXPECT_NE(tweens.LastError().find("already started"), std::string::npos);
  // Gives a colour start to a float tween; the mismatch is the fourth error, after the late delay.
  t.From(glm::vec4(1.0f));
  EXPECT_EQ(tweens.ErrorCount(), before + 4);

  // Without a getter and setter there is nothing to animate, so the returned handle is dead from
  // the beginning.
  Tween noSetter = tweens.Float(gauge, nullptr, nullptr, 1.0f, 1.0f);
  EXPECT_FALSE(noSetter.Valid());
  Tween noAction = tweens.DelayedCall(1.0f, nullptr);
  EXPECT_FALSE(noAction.Valid());
  tweens.PunchScale(tr, glm::vec3(1.0f), 1.0f, 0, 5.0f);
  EXPECT_NE(tweens.LastError().find("elasticity"), std::string::npos);
  // An empty target matches nothing; it does not act as a wildcard for tweens made without a
  // target.
  EXPECT_EQ(tweens.Kill(engine::TweenTarget{}), 0);
}

TEST(TweenHandleTest, OutlivingItsSystemIsHarmless) {
  Tween t;
  {
    engine::Scene scene;
    engine::GameObject& go = scene.CreateObject();
    // The scene and its tween system are destroyed at the end of this block, while the handle
    // outside remains.
    t = TweenSystem::For(scene).Scale(go.transform(), 2.0f, 1.0f);
    EXPECT_TRUE(t.Valid());
  }
  // The handle has to find out that its system is gone without reading the destroyed one.
  EXPECT_FALSE(t.Valid());
  t.Kill();
  t.Complete();
  t.SetDelay(1.0f).OnComplete([] {});
  EXPECT_FALSE(Tween{}.Valid());
}
