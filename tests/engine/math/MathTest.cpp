/*
 * Pins down the conventions and edge cases of the engine's math functions: +Z is forward, +X
 * right, +Y up, and a positive yaw turns forward toward right. Vectors are compared per component,
 * while rotations go through ExpectSameRotation, because a quaternion and its negation turn
 * vectors identically. The first tests fix the sign and order of Euler angles, and later ones rely
 * on Euler as the yardstick for look rotations, turning steps and interpolation. Exact equality
 * appears mainly where a result has to land on an endpoint, a clamp or a rounded integer.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "engine/math/Math.h"

namespace math = engine::math;
using math::kForward;
using math::kRight;
using math::kUp;

namespace {

void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}

// Same rotation (q and -q are the same rotation).
void ExpectSameRotation(const glm::quat& a, const glm::quat& b, float eps = 1e-4f) {
  // The dot product of two unit quaternions is the cosine of half the angle between the rotations,
  // so its absolute value is 1 when they match. An eps of 1e-4 corresponds to about 1.6 degrees.
  // Normalizing first lets inputs of other lengths be compared too.
  EXPECT_NEAR(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f, eps)
      << "a = (" << a.w << ", " << a.x << ", " << a.y << ", " << a.z << "), b = (" << b.w << ", " << b.x << ", " << b.y
      << ", " << b.z << ")";
}

// std::fmod keeps the sign of its first argument, so -370 becomes -10 and needs 360 added to give
// 350.
float Wrap(float d) {
  d = std::fmod(d, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

}  // namespace

// ---------------------------------------------------------------- conventions

TEST(Math, PositiveYawTurnsForwardTowardRight) {
  ExpectVec(math::Euler(0, 90, 0) * kForward, kRight);
  ExpectVec(math::Euler(0, 45, 0) * kForward, glm::normalize(glm::vec3(1, 0, 1)));
  ExpectVec(math::Euler(0, -90, 0) * kForward, -kRight);
  // AngleAxis shares the degrees and the turning sense of the yaw in Euler.
  ExpectVec(math::AngleAxis(90, kUp) * kForward, kRight);
}

TEST(Math, PositivePitchTiltsForwardDownAndPositiveRollTurnsRightUp) {
  ExpectVec(math::Euler(90, 0, 0) * kForward, -kUp);
  ExpectVec(math::Euler(0, 0, 90) * kRight, kUp);
}

TEST(Math, EulerAppliesZThenXThenY) {
  const glm::vec3 e(30, 50, 70);
  // Quaternion products act on a vector from right to left, so the z factor turns it first, then
  // x, then y. The three angles differ and none is zero, so a swapped order would give another
  // rotation.
  const glm::quat composed = math::AngleAxis(e.y, kUp) * math::AngleAxis(e.x, kRight) * math::AngleAxis(e.z, kForward);
  ExpectSameRotation(math::Euler(e), composed);
  ExpectSameRotation(math::Euler(e.x, e.y, e.z), composed);
}

class EulerRoundTrip : public ::testing::TestWithParam<glm::vec3> {};

TEST_P(EulerRoundTrip, AnglesComeBackWrappedIntoZeroTo360) {
  const glm::vec3 e = GetParam();
  const glm::vec3 back = math::ToEuler(math::Euler(e));
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(back[i], 0.0f);
    // The upper bound is exclusive: a full turn has to come back as 0. The case with a yaw of
    // -0.0001 probes this, since it wraps to a value just under 360.
    EXPECT_LT(back[i], 360.0f);
  }
  // Pitch within (-90, 90) is recovered exactly (modulo 360).
  const float tolerance = 2e-3f;
  // Compares around the circle, so that 359.9995 and 0.0005 count as 0.001 apart and not as almost
  // 360.
  auto near = [&](float a, float b) {
    const float d = std::abs(Wrap(a) - Wrap(b));
    return std::min(d, 360.0f - d) < tolerance;
  };
  EXPECT_TRUE(near(back.x, e.x) && near(back.y, e.y) && near(back.z, e.z))
      << "(" << e.x << ", " << e.y << ", " << e.z << ") came back as (" << back.x << ", " << back.y << ", " << back.z
      << ")";
  ExpectSameRotation(math::Euler(back), math::Euler(e));
}

// Every pitch here lies strictly between -90 and 90, where the yaw and roll are unique and the
// angles can be compared one by one. A yaw of 720 + 15 has to return as 15, and (-10, -20, -30) as
// (350, 340, 330).
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(glm::vec3(0, 0, 0), glm::vec3(10, 20, 30), glm::vec3(-10, -20, -30),
                                           glm::vec3(45, 135, 225), glm::vec3(-60, 300, 359), glm::vec3(89, 0, 0),
                                           glm::vec3(-89, 180, 90), glm::vec3(0, 720 + 15, 0), glm::vec3(5, 0, -175),
                                           glm::vec3(0.001f, 0.001f, 0.001f), glm::vec3(0, -0.0001f, 0)));

TEST(Math, EulerRoundTripOnAGridIsTheSameRotation) {
  for (float x = -180; x <= 180; x += 22.5f) {
    for (float y = -180; y <= 180; y += 30) {
      for (float z = -180; z <= 180; z += 45) {
        const glm::quat q = math::Euler(x, y, z);
        // Pitches beyond 90 degrees have a second set of angles, for example (135, 0, 0) is the
        // same rotation as (45, 180, 180). Only the rotations are compared for that reason. The
        // 22.5 degree steps also land on pitches of exactly -90 and 90.
        ExpectSameRotation(math::Euler(math::ToEuler(q)), q);
      }
    }
  }
}

TEST(Math, GimbalLockStillGivesTheSameRotation) {
  // At a pitch of 90 degrees yaw and roll turn about the same line, so the original angles can't
  // be recovered: (90, 30, 20) is the same rotation as (90, 10, 0). A pitch of 270 is the -90 case
  // reached from the other side.
  for (float x : {90.0f, -90.0f, 270.0f}) {
    for (float z : {0.0f, 20.0f, -75.0f}) {
      const glm::quat q = math::Euler(x, 30.0f, z);
      const glm::vec3 e = math::ToEuler(q);
      // Rounding can push a sine slightly past 1 at this pitch, and std::asin of such a value is
      // NaN.
      EXPECT_FALSE(std::isnan(e.x) || std::isnan(e.y) || std::isnan(e.z));
      ExpectSameRotation(math::Euler(e), q, 1e-3f);
      ExpectVec(math::Euler(e) * kForward, q * kForward, 1e-3f);
    }
  }
}

TEST(Math, ToEulerOfAnUnnormalisedQuaternion) {
  // Scaling by 3 gives a quaternion of length 3; the angles have to depend on its direction alone.
  const glm::quat q = math::Euler(10, 20, 30) * 3.0f;
  const glm::vec3 e = math::ToEuler(q);
  EXPECT_NEAR(e.x, 10, 1e-3f);
  EXPECT_NEAR(e.y, 20, 1e-3f);
  EXPECT_NEAR(e.z, 30, 1e-3f);
}

// ---------------------------------------------------------------- look and turn

TEST(Math, LookRotationPointsForwardAlongTheDirection) {
  ExpectSameRotation(math::LookRotation(kRight), math::Euler(0, 90, 0));
  ExpectSameRotation(math::LookRotation(-kForward), math::Euler(0, 180, 0));
  ExpectSameRotation(math::LookRotation(kForward), math::kIdentity);
  const glm::vec3 dir = glm::normalize(glm::vec3(1, 2, -3));
  // The factor of 5 shows that the length of the direction doesn't matter.
  const glm::quat q = math::LookRotation(dir * 5.0f);
  ExpectVec(q * kForward, dir);
  // Up stays as close to +Y as it can: perpendicular to forward, above the horizon.
  const glm::vec3 up = q * kUp;
  EXPECT_NEAR(glm::dot(up, dir), 0.0f, 1e-5f);
  EXPECT_GT(up.y, 0.0f);
  // With these axes right is up × forward, as +Y × +Z = +X. Swapping the operands would mirror the
  // expected vector.
  ExpectVec(q * kRight, glm::normalize(glm::cross(kUp, dir)));
}

TEST(Math, LookRotationWithACustomUp) {
  const glm::quat q = math::LookRotation(kForward, kRight);
  ExpectVec(q * kForward, kForward);
  ExpectVec(q * kUp, kRight);
}

TEST(Math, LookRotationAlongUpOrZeroIsStillARotation) {
  // Here the direction is parallel to the default up, so their cross product is zero and gives no
  // right axis. The roll is left open: only the unit length and the forward direction are checked.
  for (const glm::vec3& d : {kUp, -kUp, glm::vec3(0, 5, 0)}) {
    const glm::quat q = math::LookRotation(d);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    ExpectVec(q * kForward, glm::normalize(d));
  }
  ExpectSameRotation(math::LookRotation(glm::vec3(0)), math::kIdentity);
}

TEST(Math, FromToRotation) {
  ExpectVec(math::FromToRotation(kForward, kRight) * kForward, kRight);
  const glm::vec3 a = glm::normalize(glm::vec3(1, 1, 0)), b = glm::normalize(glm::vec3(0, -1, 2));
  ExpectVec(math::FromToRotation(a, b) * a, b);
  // Opposite vectors have a zero cross product and no unique axis to turn about, so only the end
  // point is checked. Two different axes are tried because a fixed fallback axis could be parallel
  // to one of them.
  ExpectVec(math::FromToRotation(kForward, -kForward) * kForward, -kForward);
  ExpectVec(math::FromToRotation(kRight, -kRight) * kRight, -kRight);
}

TEST(Math, SignedAngleSign) {
  // Seen around +Y, turning +Z toward +X is positive (like a positive yaw).
  EXPECT_NEAR(math::SignedAngle(kForward, kRight, kUp), 90.0f, 1e-4f);
  EXPECT_NEAR(math::SignedAngle(kRight, kForward, kUp), -90.0f, 1e-4f);
  // Reversing the axis reverses the sign, as the same turn is seen from the other side.
  EXPECT_NEAR(math::SignedAngle(kForward, kRight, -kUp), -90.0f, 1e-4f);
  EXPECT_NEAR(math::SignedAngle(kForward, glm::vec3(-1, 0, -1), kUp), -135.0f, 1e-3f);
  EXPECT_NEAR(math::SignedAngle(kForward, kForward, kUp), 0.0f, 1e-4f);
  // Agrees with the yaw convention.
  EXPECT_NEAR(math::SignedAngle(kForward, math::Euler(0, 37, 0) * kForward, kUp), 37.0f, 1e-3f);
  EXPECT_NEAR(math::SignedAngle(kForward, math::Euler(0, -37, 0) * kForward, kUp), -37.0f, 1e-3f);
}

TEST(Math, AngleBetweenDirectionsAndRotations) {
  EXPECT_NEAR(math::Angle(kForward, kRight), 90.0f, 1e-4f);
  EXPECT_NEAR(math::Angle(kForward, -kForward), 180.0f, 1e-4f);
  // A zero vector has no direction; the result has to be exactly 0 and not NaN.
  EXPECT_EQ(math::Angle(glm::vec3(0), kForward), 0.0f);
  EXPECT_NEAR(math::Angle(math::kIdentity, math::Euler(0, 90, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(math::Angle(math::kIdentity, -math::Euler(0, 90, 0)), 90.0f, 1e-3f);  // sign-free
  // Exact zero is demanded because the arccosine magnifies rounding: a dot product only 6e-8 below
  // 1 would already read as about 0.04 degrees.
  EXPECT_EQ(math::Angle(math::Euler(0, 10, 0), math::Euler(0, 10, 0)), 0.0f);
}

TEST(Math, RotateTowardsQuaternionStepsAndStops) {
  const glm::quat from = math::kIdentity, to = math::Euler(0, 90, 0);
  const glm::quat step = math::RotateTowards(from, to, 30.0f);
  EXPECT_NEAR(math::Angle(from, step), 30.0f, 1e-3f);
  EXPECT_NEAR(math::Angle(step, to), 60.0f, 1e-3f);
  ExpectSameRotation(math::RotateTowards(from, to, 100.0f), to);  // never past the target
  ExpectSameRotation(math::RotateTowards(to, to, 5.0f), to);
  // A negative step turns away from the target, to a yaw of -10 here, which leaves 90 + 10 = 100
  // degrees to go.
  const glm::quat away = math::RotateTowards(from, to, -10.0f);
  EXPECT_NEAR(math::Angle(away, to), 100.0f, 1e-3f);
  // Takes the short way even when the target is given with the other sign.
  EXPECT_NEAR(math::Angle(from, math::RotateTowards(from, -to, 30.0f)), 30.0f, 1e-3f);
}

TEST(Math, RotateTowardsVectorTurnsAndScales) {
  // Unlike the quaternion overload, this one takes its angle in radians, and a separate limit for
  // the change of length. A quarter of pi is half of the 90 degree turn, and the length goes from
  // 1 toward 2 by at most 0.5, giving 1.5.
  const glm::vec3 r = math::RotateTowards(kForward, kRight * 2.0f, math::kPi / 4, 0.5f);
  ExpectVec(glm::normalize(r), glm::normalize(glm::vec3(1, 0, 1)));
  EXPECT_NEAR(glm::length(r), 1.5f, 1e-5f);
  ExpectVec(math::RotateTowards(kForward, kRight * 2.0f, 10.0f, 10.0f), kRight * 2.0f);
  // Opposite directions still turn (about some perpendicular axis).
  const glm::vec3 o = math::RotateTowards(kForward, -kForward, math::kPi / 2, 0.0f);
  EXPECT_NEAR(glm::dot(o, kForward), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(o), 1.0f, 1e-5f);
}

// ---------------------------------------------------------------- interpolation

TEST(Math, LerpAndSlerpClampT) {
  EXPECT_EQ(math::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_EQ(math::Lerp(0.0f, 10.0f, -0.5f), 0.0f);
  EXPECT_EQ(math::Lerp(0.0f, 10.0f, 0.25f), 2.5f);
  EXPECT_EQ(math::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
  EXPECT_EQ(math::Lerp(glm::vec3(0), glm::vec3(2, 4, 6), 2.0f), glm::vec3(2, 4, 6));
  EXPECT_EQ(math::Lerp(glm::vec4(0), glm::vec4(1), -1.0f), glm::vec4(0));
  EXPECT_EQ(math::LerpUnclamped(glm::vec3(0), glm::vec3(1), 2.0f), glm::vec3(2));
  const glm::quat a = math::Euler(0, 0, 0), b = math::Euler(0, 80, 0);
  ExpectSameRotation(math::Slerp(a, b, 2.0f), b);
  ExpectSameRotation(math::Slerp(a, b, -1.0f), a);
  ExpectSameRotation(math::Slerp(a, b, 0.5f), math::Euler(0, 40, 0));
  ExpectSameRotation(math::Lerp(a, b, 7.0f), b);
  // At t = 0.5 a normalized linear blend agrees with Slerp by symmetry, so both can be held to a
  // yaw of 40; at other fractions between the ends they differ.
  ExpectSameRotation(math::Lerp(a, b, 0.5f), math::Euler(0, 40, 0));
}

TEST(Math, SlerpAndLerpTakeTheShortWay) {
  const glm::quat a = math::kIdentity, b = math::Euler(0, 80, 0);
  // Without a sign correction, the blend toward -b would follow the 280 degree arc and its middle
  // would be a yaw of -140, not 40.
  ExpectSameRotation(math::Slerp(a, -b, 0.5f), math::Euler(0, 40, 0));
  ExpectSameRotation(math::Lerp(a, -b, 0.5f), math::Euler(0, 40, 0));
  // 350° of yaw is 10° the other way.
  ExpectSameRotation(math::Slerp(a, math::Euler(0, 350, 0), 0.5f), math::Euler(0, -5, 0));
}

TEST(Math, InverseLerpClampsAndHandlesAnEmptyRange) {
  EXPECT_EQ(math::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_EQ(math::InverseLerp(10, 20, 30), 1.0f);
  // A descending range works too: (15 - 20) / (10 - 20) = 0.5.
  EXPECT_EQ(math::InverseLerp(20, 10, 15), 0.5f);
  // Equal ends would mean dividing by zero, so the result is defined as 0.
  EXPECT_EQ(math::InverseLerp(5, 5, 7), 0.0f);
}

TEST(Math, MoveTowardsNeverOvershoots) {
  EXPECT_EQ(math::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(math::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
  EXPECT_EQ(math::MoveTowards(5.0f, 0.0f, 2.0f), 3.0f);
  EXPECT_EQ(math::MoveTowards(0.0f, 10.0f, -1.0f), -1.0f);  // a negative step moves away
  ExpectVec(math::MoveTowards(glm::vec3(0), glm::vec3(10, 0, 0), 3.0f), glm::vec3(3, 0, 0));
  EXPECT_EQ(math::MoveTowards(glm::vec3(1, 1, 1), glm::vec3(1, 1, 2), 5.0f), glm::vec3(1, 1, 2));
  // Start and target coincide, so a direction computed by dividing by the distance would be NaN.
  EXPECT_EQ(math::MoveTowards(glm::vec3(1), glm::vec3(1), 0.0f), glm::vec3(1));
  ExpectVec(math::MoveTowards(glm::vec3(0), glm::vec3(0, 0, 4), -1.0f), glm::vec3(0, 0, -1));
}

TEST(Math, DeltaAngleIsTheShortestSignedDifference) {
  EXPECT_FLOAT_EQ(math::DeltaAngle(0, 90), 90);
  EXPECT_FLOAT_EQ(math::DeltaAngle(0, 270), -90);
  EXPECT_FLOAT_EQ(math::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(math::DeltaAngle(10, 350), -20);
  // Half a turn is reported as +180 from either side, so the result is the same for 180 and -180.
  EXPECT_FLOAT_EQ(math::DeltaAngle(0, 180), 180);
  EXPECT_FLOAT_EQ(math::DeltaAngle(0, -180), 180);
  EXPECT_FLOAT_EQ(math::DeltaAngle(720, 45), 45);
  EXPECT_FLOAT_EQ(math::DeltaAngle(-1080, 0), 0);
  for (float a = -720; a <= 720; a += 37) {
    for (float b = -720; b <= 720; b += 41) {
      const float d = math::DeltaAngle(a, b);
      EXPECT_GE(d, -180.0f);
      EXPECT_LE(d, 180.0f);
      // Measures how far a + d lies from b around the circle. For a = 350 and b = 10, d is 20 and
      // the sum overshoots b by 360, which has remainder 0; a remainder of 359.9995 counts as
      // 0.0005.
      EXPECT_NEAR(std::fmod(std::abs(a + d - b), 360.0f) < 180 ? std::fmod(std::abs(a + d - b), 360.0f)
                                                              : 360 - std::fmod(std::abs(a + d - b), 360.0f),
                  0.0f, 1e-3f);
    }
  }
  // The result isn't wrapped: 350 plus half of the 20 degree difference is 360, not 0.
  EXPECT_FLOAT_EQ(math::LerpAngle(350, 10, 0.5f), 360);
}

TEST(Math, RepeatAndPingPong) {
  EXPECT_FLOAT_EQ(math::Repeat(7, 3), 1);
  // Negative input wraps upward into the range, where std::fmod would return -1.
  EXPECT_FLOAT_EQ(math::Repeat(-1, 3), 2);
  // The value climbs to 3 and then comes back down, so 4 gives 3 - 1 = 2.
  EXPECT_FLOAT_EQ(math::PingPong(4, 3), 2);
  EXPECT_FLOAT_EQ(math::PingPong(1, 3), 1);
}

// ---------------------------------------------------------------- comparison and rounding

TEST(Math, ApproximatelyIsRelativeWithATinyAbsoluteFloor) {
  // |a - b| < max(1e-6 * max(|a|, |b|), 8 * smallest positive float)
  EXPECT_TRUE(math::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(math::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(math::Approximately(0.0f, 0.0f));
  EXPECT_TRUE(math::Approximately(0.0f, -0.0f));
  // The floor is a strict bound: 7 of the smallest steps pass and 8 don't.
  EXPECT_TRUE(math::Approximately(0.0f, 7 * std::numeric_limits<float>::denorm_min()));
  EXPECT_FALSE(math::Approximately(0.0f, 8 * std::numeric_limits<float>::denorm_min()));
  EXPECT_FALSE(math::Approximately(0.0f, 1e-40f));
  // At 1e6 the relative tolerance is about 1, so a gap of 0.5 passes and one of 2 doesn't.
  EXPECT_TRUE(math::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(math::Approximately(1e6f, 1e6f + 2.0f));
  EXPECT_TRUE(math::Approximately(-3.0f, -3.0f));
  EXPECT_FALSE(math::Approximately(-3.0f, 3.0f));
  EXPECT_EQ(math::Approximately(0.3f, 0.1f * 3.0f), math::Approximately(0.1f * 3.0f, 0.3f));  // symmetric
  EXPECT_TRUE(math::Approximately(0.3f, 0.1f * 3.0f));
  // Comparisons with NaN are false, so NaN is never approximately equal to a number.
  EXPECT_FALSE(math::Approximately(1.0f, std::nanf("")));
}

TEST(Math, RoundHalfEven) {
  EXPECT_EQ(math::RoundHalfEven(2.5f), 2.0f);
  EXPECT_EQ(math::RoundHalfEven(3.5f), 4.0f);
  EXPECT_EQ(math::RoundHalfEven(-2.5f), -2.0f);
  EXPECT_EQ(math::RoundHalfEven(-3.5f), -4.0f);
  EXPECT_EQ(math::RoundHalfEven(0.5f), 0.0f);
  EXPECT_EQ(math::RoundHalfEven(1.5f), 2.0f);
  // These two inputs are the floats directly below and above 2.5, so neither is a tie.
  EXPECT_EQ(math::RoundHalfEven(2.4999998f), 2.0f);
  EXPECT_EQ(math::RoundHalfEven(2.5000002f), 3.0f);
  EXPECT_EQ(math::RoundHalfEven(-0.4f), 0.0f);
  // This is 2^23 + 1, where neighbouring floats are 1 apart. Rounding by adding 0.5 would itself
  // tie and move to the even 8388610.
  EXPECT_EQ(math::RoundHalfEven(8388609.0f), 8388609.0f);  // large odd integers stay
  EXPECT_EQ(math::RoundToInt(2.5f), 2);
  EXPECT_EQ(math::RoundToInt(3.5f), 4);
  EXPECT_EQ(math::RoundToInt(-2.5f), -2);
  EXPECT_EQ(math::RoundToInt(12.7f), 13);
}

TEST(Math, RoundHalfEvenInDoublePrecision) {
  // Rounding happens on the value widened to double: 2.5 + 1e-9 is not a half.
  EXPECT_EQ(math::RoundHalfEven(2.5), 2.0);
  EXPECT_EQ(math::RoundHalfEven(-2.5), -2.0);
  EXPECT_EQ(math::RoundHalfEven(4.5), 4.0);
  EXPECT_EQ(math::RoundHalfEven(2.5 + 1e-9), 3.0);
  // Doubles near 1e15 are 0.125 apart, so the half is held exactly and goes to the even 1e15.
  EXPECT_EQ(math::RoundHalfEven(1e15 + 0.5), 1e15);
}

TEST(Math, RoundHalfEvenIgnoresTheFloatingPointRoundingMode) {
  // Results are stored and the old mode restored before any check runs, since the mode would
  // otherwise affect the comparisons and later tests. A function that followed the mode would turn
  // 2.4 into 3 and -2.6 into -2.
  const int previous = std::fegetround();
  std::fesetround(FE_UPWARD);
  const float a = math::RoundHalfEven(2.4f), b = math::RoundHalfEven(2.5f), c = math::RoundHalfEven(-2.6f);
  const double d = math::RoundHalfEven(3.5);
  std::fesetround(previous);
  EXPECT_EQ(a, 2.0f);
  EXPECT_EQ(b, 2.0f);
  EXPECT_EQ(c, -3.0f);
  EXPECT_EQ(d, 4.0);
}

// ---------------------------------------------------------------- vectors

TEST(Math, VectorHelpers) {
  EXPECT_EQ(math::Normalized(glm::vec3(0)), glm::vec3(0));
  ExpectVec(math::Normalized(glm::vec3(0, 3, 4)), glm::vec3(0, 0.6f, 0.8f));
  ExpectVec(math::ClampMagnitude(glm::vec3(0, 3, 4), 1.0f), glm::vec3(0, 0.6f, 0.8f));
  EXPECT_EQ(math::ClampMagnitude(glm::vec3(0, 0.3f, 0.4f), 1.0f), glm::vec3(0, 0.3f, 0.4f));
  // The plane normal needn't have unit length: with 2 * up just the y part is removed.
  ExpectVec(math::ProjectOnPlane(glm::vec3(1, 2, 3), kUp * 2.0f), glm::vec3(1, 0, 3));
  ExpectVec(math::Project(glm::vec3(1, 2, 3), kUp * 5.0f), glm::vec3(0, 2, 0));
  EXPECT_FLOAT_EQ(math::Distance(glm::vec3(1, 1, 1), glm::vec3(1, 4, 5)), 5.0f);
}

TEST(Math, SmoothDampReachesTheTargetWithoutOvershoot) {
  float v = 0.0f, x = 0.0f;
  for (int i = 0; i < 600; ++i) {
    // v carries the speed from one call to the next, so it has to outlive the loop body. The 600
    // steps cover 10 seconds, over 33 times the smoothing time, and the infinite maximum speed
    // removes the limit.
    x = math::SmoothDamp(x, 10.0f, v, 0.3f, std::numeric_limits<float>::infinity(), 1.0f / 60.0f);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  EXPECT_FLOAT_EQ(math::SmoothStep(0, 10, 0.5f), 5.0f);
  EXPECT_FLOAT_EQ(math::SmoothStep(0, 10, 2.0f), 10.0f);
}
