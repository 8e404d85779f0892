#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "tests/engine/animation/AnimatorTestContent.h"

using animtest::AnimatorFixture;
using engine::Animator;

TEST_F(AnimatorFixture, StartsInItsInitialStateWithDefaults) {
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Idle"));
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().length, 2.0f);
  EXPECT_TRUE(animator.GetCurrentStateInfo().loop);
  EXPECT_FLOAT_EQ(animator.GetFloat("Aggro"), 0.25f);
  EXPECT_FALSE(animator.IsTriggerSet("Attack"));
}

TEST_F(AnimatorFixture, ATriggerIsUsedUpByTheTransitionItStarts) {
  animator.SetTrigger("Attack");
  animator.SetTrigger("Attack");  // setting it twice is still one attack
  scene.Step();
  EXPECT_EQ(State(), "Attack");
  EXPECT_FALSE(animator.IsTriggerSet("Attack"));
  scene.Run(120);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(recorder.Count("Hit"), 1);

  animator.SetTrigger("Attack");
  scene.Run(120);
  EXPECT_EQ(recorder.Count("Hit"), 2);
}

TEST_F(AnimatorFixture, AResetTriggerStartsNothing) {
  animator.SetTrigger("Attack");
  animator.ResetTrigger("Attack");
  scene.Run(10);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorFixture, ComparisonsChooseTheState) {
  animator.SetFloat("Speed", 0.5f);
  scene.Step();
  EXPECT_EQ(State(), "Walk");
  animator.SetFloat("Speed", 0.1f);  // not less than 0.1
  scene.Run(3);
  EXPECT_EQ(State(), "Walk");
  animator.SetFloat("Speed", 0.05f);
  scene.Step();
  EXPECT_EQ(State(), "Idle");

  animator.SetInteger("Phase", 1);
  scene.Step();
  EXPECT_EQ(State(), "Idle");
  animator.SetInteger("Phase", 2);
  scene.Step();
  EXPECT_EQ(State(), "Rage");
}

// A transition from any state does not restart its own target while its condition keeps holding.
TEST_F(AnimatorFixture, AnyStateTransitionDoesNotRestartItsTarget) {
  animator.SetFloat("Speed", 1.0f);
  scene.Step();
  animator.SetBool("Dead", true);
  scene.Run(200);
  EXPECT_EQ(State(), "Death");
  EXPECT_EQ(recorder.Count("Died"), 1);
  EXPECT_GT(animator.GetCurrentStateInfo().normalizedTime, 3.0f);
}

// An exit time reached inside a frame switches there; the rest of the frame plays on.
TEST_F(AnimatorFixture, ExitTimeHandsTheRestOfTheFrameToTheNextState) {
  scene.time().timeScale = 90.0f;  // 1.5 s per frame
  animator.Play("Attack");
  scene.Step();
  EXPECT_EQ(recorder.Count("Hit"), 1);
  EXPECT_EQ(State(), "Idle");
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.25f, 1e-4f);  // 0.5 s of Idle's 2 s
}

TEST_F(AnimatorFixture, PlayJumpsToAStateAndIgnoresUnknownOnes) {
  EXPECT_TRUE(animator.Play("Combo", 0.3f));
  EXPECT_EQ(State(), "Combo");
  EXPECT_FALSE(animator.Play("Fly"));
  EXPECT_EQ(State(), "Combo");
  scene.time().timeScale = 60.0f;
  scene.Step();
  // Started past A: only the events ahead of the starting point fire.
  EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"B", "C", "D"}));
  EXPECT_TRUE(animator.Play(Animator::StringToHash("Walk")));
  EXPECT_EQ(State(), "Walk");
}

TEST_F(AnimatorFixture, ParametersByNameAndByIdentifierAreTheSame) {
  static constexpr int kSpeed = Animator::StringToHash("Speed");
  animator.SetFloat(kSpeed, 0.7f);
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.7f);
  animator.SetInteger("Phase", 3);
  EXPECT_EQ(animator.GetInteger(Animator::StringToHash("Phase")), 3);
  // Unknown names and mismatched types change nothing.
  animator.SetFloat("Phase", 9.0f);
  animator.SetBool("Missing", true);
  animator.SetTrigger("Speed");
  EXPECT_EQ(animator.GetInteger("Phase"), 3);
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.7f);
  EXPECT_FALSE(animator.GetBool("Missing"));
  EXPECT_FALSE(animator.HasParameter("Missing"));
}

// Pausing the game switches the animator off and on: it keeps its state. A pooled object that
// goes away and comes back starts its animation afresh.
TEST_F(AnimatorFixture, ObjectReactivationRestartsButDisablingKeepsTheState) {
  animator.SetBool("Dead", true);
  scene.Run(10);
  animator.SetEnabled(false);
  animator.SetEnabled(true);
  EXPECT_EQ(State(), "Death");
  EXPECT_TRUE(animator.GetBool("Dead"));

  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.0f);
  EXPECT_FALSE(animator.GetBool("Dead"));
  scene.Run(5);
  EXPECT_EQ(State(), "Idle");
}

TEST(Animator, WithoutAControllerEverythingIsHarmless) {
  engine::Scene scene;
  engine::GameObject& go = scene.CreateObject("prop");
  Animator& animator = go.AddComponent<Animator>();
  EXPECT_FALSE(animator.HasController());
  animator.SetTrigger("Activate");
  EXPECT_FALSE(animator.Play("Idle"));
  EXPECT_FALSE(animator.OverrideClip("Idle", nullptr));
  scene.Run(3);
  EXPECT_TRUE(animator.GetCurrentStateInfo().name.empty());
}
