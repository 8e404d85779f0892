#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/random/Random.h"

using engine::Random;

namespace {
// Seeds whose first draw is the largest and the smallest 24-bit value (found by search), so the
// ends of the float ranges can be checked without drawing millions of numbers.
constexpr std::uint64_t kSeedFirstValueOne = 7263974;
constexpr std::uint64_t kSeedFirstValueZero = 15621964;
}  // namespace

TEST(Random, IsTheReferencePcg32) {
  // The published pcg32 demo sequence for seed 42, stream 54: recorded runs replay only while
  // the generator stays exactly this.
  Random r;
  r.Seed(42, 54);
  const std::array<std::uint32_t, 6> expected{0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t e : expected) EXPECT_EQ(r.NextUInt(), e);
}

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
  Random a(1234), b(1234), c(1235);
  std::vector<float> va, vb, vc;
  for (int i = 0; i < 100; ++i) {
    va.push_back(a.Range(-5.0f, 5.0f));
    vb.push_back(b.Range(-5.0f, 5.0f));
    vc.push_back(c.Range(-5.0f, 5.0f));
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    c.Range(0, 1000);
  }
  EXPECT_EQ(va, vb);
  EXPECT_NE(va, vc);
  EXPECT_EQ(a.State(), b.State());

  // Seeding again starts the sequence over.
  a.Seed(1234);
  Random fresh(1234);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextUInt(), fresh.NextUInt());
}

TEST(Random, IntegerRangeExcludesTheTop) {
  Random r(7);
  std::array<int, 3> counts{};
  for (int i = 0; i < 30000; ++i) {
    const int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++counts[static_cast<std::size_t>(v)];
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);  // about uniform

  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(r.Range(2, 4));  // "a uniform integer in 2..3"
  EXPECT_EQ(seen, (std::set<int>{2, 3}));

  seen.clear();
  for (int i = 0; i < 2000; ++i) seen.insert(r.Range(-3, 1));
  EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0}));
}

TEST(Random, EmptyOrReversedIntegerRangeGivesTheLowerBound) {
  Random r(3);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(0, 0), 0);  // an index into an empty list
    EXPECT_EQ(r.Range(5, 2), 5);
  }
}

TEST(Random, WholeIntRangeDoesNotOverflow) {
  Random r(11);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = r.Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    negative = negative || v < 0;
    positive = positive || v > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(Random, IntegerRangeIsUnbiasedForAwkwardSpans) {
  // A span that does not divide 2^32 evenly: with plain modulo the low values come up more often.
  Random r(99);
  const int span = 3 << 29;  // 1,610,612,736
  std::int64_t low = 0;
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    if (r.Range(0, span) < span / 2) ++low;
  }
  EXPECT_NEAR(static_cast<double>(low) / n, 0.5, 0.01);
}

TEST(Random, ValueIsInZeroToOneWithBothEndsReachable) {
  Random one(kSeedFirstValueOne);
  EXPECT_EQ(one.Value(), 1.0f);
  Random zero(kSeedFirstValueZero);
  EXPECT_EQ(zero.Value(), 0.0f);

  Random r(5);
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

struct FloatRangeCase {
  float min, max;
  friend void PrintTo(const FloatRangeCase& c, std::ostream* os) { *os << "[" << c.min << ", " << c.max << "]"; }
};

class FloatRangeTest : public ::testing::TestWithParam<FloatRangeCase> {};

TEST_P(FloatRangeTest, IncludesBothEndsExactlyAndNothingOutside) {
  const FloatRangeCase c = GetParam();
  Random top(kSeedFirstValueOne);
  EXPECT_EQ(top.Range(c.min, c.max), c.max);
  Random bottom(kSeedFirstValueZero);
  EXPECT_EQ(bottom.Range(c.min, c.max), c.min);
  Random r(17);
  for (int i = 0; i < 20000; ++i) {
    const float v = r.Range(c.min, c.max);
    ASSERT_GE(v, std::min(c.min, c.max));
    ASSERT_LE(v, std::max(c.min, c.max));
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, FloatRangeTest,
                         ::testing::Values(FloatRangeCase{0.0f, 1.0f}, FloatRangeCase{-2.0f, 2.0f},
                                           FloatRangeCase{1.5f, 2.5f}, FloatRangeCase{0.1f, 0.7f},
                                           FloatRangeCase{0.3f, 100.0f}, FloatRangeCase{2.0f, 8.0f},
                                           FloatRangeCase{-0.7f, -0.1f}, FloatRangeCase{3.0f, 3.0f}));

TEST(Random, ReversedFloatRangeStaysBetweenTheBounds) {
  Random r(8);
  for (int i = 0; i < 1000; ++i) {
    const float v = r.Range(5.0f, 2.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 5.0f);
  }
}

TEST(Random, ChanceOfOneIsCertainAndOfZeroNever) {
  Random top(kSeedFirstValueOne);
  EXPECT_TRUE(top.Chance(1.0f));  // even when the draw is exactly 1
  Random bottom(kSeedFirstValueZero);
  EXPECT_FALSE(bottom.Chance(0.0f));  // even when the draw is exactly 0
  Random r(21);
  int hits = 0;
  for (int i = 0; i < 10000; ++i) hits += r.Chance(0.25f) ? 1 : 0;
  EXPECT_NEAR(hits, 2500, 200);
}

TEST(Random, InsideUnitSphereIsInsideAndFillsIt) {
  Random r(4);
  int inner = 0;
  glm::vec3 mean(0.0f);
  std::set<int> octants;
  for (int i = 0; i < 20000; ++i) {
    const glm::vec3 p = r.InsideUnitSphere();
    ASSERT_LE(glm::dot(p, p), 1.0f);
    if (glm::length(p) < 0.5f) ++inner;
    mean += p;
    octants.insert((p.x > 0) | (p.y > 0) << 1 | (p.z > 0) << 2);
  }
  mean /= 20000.0f;
  EXPECT_EQ(octants.size(), 8u);
  EXPECT_LT(glm::length(mean), 0.03f);
  // Uniform in volume: an eighth of the points lie within half the radius.
  EXPECT_NEAR(inner / 20000.0, 0.125, 0.01);
}

TEST(Random, InsideUnitCircleIsInsideAndUniformOverTheDisc) {
  Random r(6);
  int inner = 0;
  for (int i = 0; i < 20000; ++i) {
    const glm::vec2 p = r.InsideUnitCircle();
    ASSERT_LE(glm::dot(p, p), 1.0f);
    if (glm::length(p) < 0.5f) ++inner;
  }
  EXPECT_NEAR(inner / 20000.0, 0.25, 0.01);  // a quarter of the area
}

TEST(Random, OnUnitSphereHasUnitLength) {
  Random r(9);
  for (int i = 0; i < 1000; ++i) EXPECT_NEAR(glm::length(r.OnUnitSphere()), 1.0f, 1e-5f);
}

TEST(Random, GeneratorsAreIndependent) {
  // The simulation's generator does not move when a cosmetic one draws.
  Random sim(1), cosmetic(2), reference(1);
  for (int i = 0; i < 50; ++i) {
    cosmetic.InsideUnitSphere();
    EXPECT_EQ(sim.Range(0, 100), reference.Range(0, 100));
  }
}
