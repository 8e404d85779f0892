/*
 * Pins down the numeric behaviour of easing functions and keyed animation curves. A parameterised
 * suite checks relations that hold between the in, out and in-out form of a family, and plain
 * tests then fix absolute values, overshoot, clamping and the mapping between names and
 * enumerators. The curve tests build key lists and sample them, covering cubic interpolation, key
 * order, replacement and stepped segments. The tests share no mutable state, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

using engine::AnimationCurve;
using engine::ApplyEase;
using engine::CurveKey;
using engine::Ease;

namespace {

// The three forms of one easing shape, kept together so that a single test body can compare them
// with each other.
struct Family {
  Ease in, out, inOut;
};

// ValuesIn makes one test run out of each row, so a new family gets the endpoint, mirror and
// halves checks by adding a row here.
const std::vector<Family> kFamilies = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},       {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

class EaseFamilyTest : public ::testing::TestWithParam<Family> {};

}  // namespace

// Every form starts at 0 and ends at 1; the out form mirrors the in form; the in-out form is
// the in form squeezed into the first half and the out form into the second.
TEST_P(EaseFamilyTest, EndpointsMirrorAndHalves) {
  const Family f = GetParam();
  for (Ease e : {f.in, f.out, f.inOut}) {
    // EXPECT_FLOAT_EQ allows 4 units in the last place, which near zero leaves practically no
    // slack, so a formula that only approaches 0 at the start fails.
    EXPECT_FLOAT_EQ(ApplyEase(e, 0.0f), 0.0f) << engine::EaseName(e);
    EXPECT_FLOAT_EQ(ApplyEase(e, 1.0f), 1.0f) << engine::EaseName(e);
  }
  for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.7f, 0.9f}) {
    // For the quadratic family at t = 0.25, in(0.75) = 0.5625, so the out form has to give 0.4375.
    EXPECT_NEAR(ApplyEase(f.out, t), 1.0f - ApplyEase(f.in, 1.0f - t), 1e-5f) << engine::EaseName(f.out) << " t=" << t;
    // For the cubic family at t = 0.25 this is in(0.5) / 2 = 0.125 / 2 = 0.0625. At exactly 0.5
    // the second branch applies and gives 0.5 + out(0) / 2 = 0.5.
    const float half = t < 0.5f ? ApplyEase(f.in, 2.0f * t) / 2.0f : 0.5f + ApplyEase(f.out, 2.0f * t - 1.0f) / 2.0f;
    // Back and elastic in-out forms use their own constants, so only their middle is fixed.
    if (f.in != Ease::InBack && f.in != Ease::InElastic) {
      EXPECT_NEAR(ApplyEase(f.inOut, t), half, 1e-5f) << engine::EaseName(f.inOut) << " t=" << t;
    }
  }
  EXPECT_NEAR(ApplyEase(f.inOut, 0.5f), 0.5f, 1e-5f) << engine::EaseName(f.inOut);
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, EaseFamilyTest, ::testing::ValuesIn(kFamilies));

// The family checks compare forms with each other, so a wrong power used in all three would still
// pass them. These rows fix the actual shapes: OutQuint at 0.5 is 1 - 0.5^5 = 0.96875, and InBack
// at 0.5 is already below zero.
TEST(EaseTest, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // first touch of the floor
      {Ease::InBack, 0.5f, -0.0876975f},
  };
  for (const Case& c : cases) EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f) << engine::EaseName(c.ease);
}

TEST(EaseTest, BackAndElasticOvershoot) {
  float maxBack = 0.0f, minElastic = 0.0f;
  // Both ends are sampled, and dividing the integer each time avoids the rounding drift of adding
  // 0.01 repeatedly. The peak between two samples can be missed slightly, which the 0.01 tolerance
  // absorbs.
  for (int i = 0; i <= 100; ++i) {
    maxBack = std::max(maxBack, ApplyEase(Ease::OutBack, i / 100.0f));
    minElastic = std::min(minElastic, ApplyEase(Ease::InElastic, i / 100.0f));
  }
  EXPECT_NEAR(maxBack, 1.1f, 0.01f);
  EXPECT_LT(minElastic, -0.01f);
}

TEST(EaseTest, ProgressOutsideTheRangeIsClamped) {
  EXPECT_EQ(ApplyEase(Ease::OutBack, -1.0f), 0.0f);
  EXPECT_EQ(ApplyEase(Ease::InQuad, 2.0f), 1.0f);
  // NaN compares false with everything, so ordinary range comparisons can let it through; here it
  // has to count as the start.
  EXPECT_EQ(ApplyEase(Ease::OutElastic, std::nanf("")), 0.0f);
}

TEST(EaseTest, NamesRoundTrip) {
  // The loop depends on the enumerators running from 0 to InOutBounce without gaps. One added
  // after InOutBounce would not be visited.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    // An unknown name yields an empty optional, which never equals an enumerator, so a missing
    // table entry fails here as well.
    ASSERT_EQ(engine::EaseFromName(engine::EaseName(e)), e);
  }
  EXPECT_EQ(engine::EaseFromName("OutQuint"), Ease::OutQuint);
  // Lookup is case-sensitive, and a failed lookup returns no value instead of falling back to some
  // default ease.
  EXPECT_FALSE(engine::EaseFromName("outquint").has_value());
  EXPECT_FALSE(engine::EaseFromName("").has_value());
}

// ---------------------------------------------------------------- curves

TEST(AnimationCurveTest, DefaultIsSmoothEaseInOut) {
  AnimationCurve c;
  ASSERT_EQ(c.Keys().size(), 2u);
  // 3t² - 2t³ is the cubic from 0 to 1 with flat tangents at both ends; at t = 0.25 it gives
  // 0.1875 - 0.03125 = 0.15625.
  for (float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) EXPECT_NEAR(c.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f);
  EXPECT_EQ(c.Evaluate(-1.0f), 0.0f);
  EXPECT_EQ(c.Evaluate(3.0f), 1.0f);
}

TEST(AnimationCurveTest, HermiteSegmentsUseTheKeysTangents) {
  // Slope 1 everywhere on [0, 2] with values 0 and 2: a straight line.
  AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f);
  EXPECT_NEAR(line.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(line.Evaluate(1.5f), 1.5f, 1e-6f);

  // Three keys, passing through each; the middle one with a steep slope.
  AnimationCurve c{{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 4.0f, 4.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}};
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.0f);
  // h(0.75) on [0.5, 1]: s = 0.5 → 0.5·1 + 0.125·0.5·4 = 0.75.
  EXPECT_NEAR(c.Evaluate(0.75f), 0.75f, 1e-6f);
}

TEST(AnimationCurveTest, KeysStaySortedAndStepTangentsHold) {
  // The inner braces pass an empty key list, unlike the default constructor, which makes two keys.
  AnimationCurve c{{}};
  EXPECT_EQ(c.Evaluate(0.5f), 0.0f);  // empty
  c.AddKey(1.0f, 10.0f);
  EXPECT_EQ(c.Evaluate(-5.0f), 10.0f);  // one key: constant
  // Added after the key at 1 but found at index 0 below: keys are ordered by time, not by
  // insertion.
  c.AddKey(0.0f, 0.0f);
  c.AddKey(1.0f, 4.0f);  // replaces the key at 1
  ASSERT_EQ(c.Keys().size(), 2u);
  EXPECT_EQ(c.Keys()[0].time, 0.0f);
  EXPECT_EQ(c.Keys()[1].value, 4.0f);

  // An infinite slope leaving the first key turns the segment into a step. The value stays 1 right
  // up to time 1, where the next key takes over with 5; putting infinity through the cubic formula
  // would not give a finite result.
  AnimationCurve step{{{0.0f, 1.0f, 0.0f, INFINITY}, {1.0f, 5.0f, 0.0f, 0.0f}}};
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}
