/*
 * Free functions for rotations, interpolation, angles, rounding and vectors on top of glm. They
 * keep no state between calls; SmoothDamp instead updates a velocity that its caller stores.
 * Angles are in degrees, except in the vector form of RotateTowards, which takes radians.
 * Near-zero vectors are caught before a division or normalisation and give a defined result such
 * as identity or zero. Inputs to acos and asin are limited first, since rounding past 1 would give
 * NaN.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::math {

glm::quat Euler(const glm::vec3& degrees) {
  const glm::vec3 r = degrees * kDeg2Rad;
  const glm::quat qx = glm::angleAxis(r.x, kRight);
  const glm::quat qy = glm::angleAxis(r.y, kUp);
  const glm::quat qz = glm::angleAxis(r.z, kForward);
  // The product applies right to left: z first, then x, then y. ToEuler relies on this order.
  return qy * qx * qz;
}

// Brings an angle into [0, 360): -30 stays -30 after fmod and becomes 330.
static float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // fmod can give 360 - tiny for tiny negatives; fold that onto 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

glm::vec3 ToEuler(const glm::quat& qIn) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // glm is column-major: m[col][row]. With R = Ry * Rx * Rz, R(1,2) = -sin(x).
  const float m12 = m[2][1];
  float x, y, z;
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  x = std::asin(sx);
  // Near x = ±90 degrees both arguments of each atan2 below approach zero, so y and z can no
  // longer be told apart.
  if (std::abs(sx) < 0.9999995f) {
    y = std::atan2(m[2][0], m[2][2]);  // R(0,2), R(2,2)
    z = std::atan2(m[0][1], m[1][1]);  // R(1,0), R(1,1)
  } else {
    // Gimbal lock: put everything into y.
    z = 0.0f;
    y = std::atan2(-m[0][2], m[0][0]);  // -R(2,0), R(0,0)
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  const float len = glm::length(axis);
  if (len < 1e-9f) return kIdentity;
  return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

// Builds an orthonormal basis whose columns are right, up and forward, so local z turns onto
// `forward` and local y leans as close to `up` as that allows.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-9f) return kIdentity;
  const glm::vec3 z = forward / len;
  glm::vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // Forward parallel to up: any right vector perpendicular to forward will do.
    x = glm::cross(std::abs(z.x) < 0.9f ? kRight : kForward, z);
    x = glm::cross(z, glm::cross(x, z));
  }
  x = glm::normalize(x);
  const glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 a = Normalized(from);
  const glm::vec3 b = Normalized(to);
  if (SqrMagnitude(a) == 0.0f || SqrMagnitude(b) == 0.0f) return kIdentity;
  const float d = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
  if (d > 0.999999f) return kIdentity;
  // Opposite vectors have a zero cross product and so no unique axis. Any axis perpendicular to
  // `a` works for a half turn; the second cross product covers `a` lying along kRight.
  if (d < -0.999999f) {
    glm::vec3 axis = glm::cross(kRight, a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(kUp, a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(a, b)));
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }
glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
  t = Clamp01(t);
  // b and -b are the same rotation; flipping the sign when the dot product is negative takes the
  // shorter way round.
  const glm::quat bb = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(glm::quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t,
                                  a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

// Also works when a > b: for 10, 0 and 2.5 it gives -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

// floor rounds down, so negative values wrap upwards: -30 with length 360 gives 330. The clamp
// absorbs rounding. `length` must be positive.
float Repeat(float t, float length) {
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Folds the second half of a double period back: 7 with length 5 gives 5 - |7 - 5| = 3.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::abs(t - length);
}

// The shorter signed turn, in (-180, 180]: from 10 to 350 Repeat gives 340, which becomes -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// A negative maxDelta moves away from the target.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
  const glm::vec3 d = target - current;
  const float sq = glm::dot(d, d);
  // The sign test matters because squaring would hide a negative distance, which has to move away
  // instead of snapping to the target.
  if (sq == 0.0f || (maxDistance >= 0.0f && sq <= maxDistance * maxDistance)) return target;
  return current + d / std::sqrt(sq) * maxDistance;
}

float Angle(const glm::quat& a, const glm::quat& b) {
  // The absolute value treats q and -q as the same rotation. acos gives half the angle, hence the
  // doubling below.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Also prevents a division by zero in the next line.
  if (angle == 0.0f) return to;
  return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

// Turns the direction and changes the length independently, each with its own limit. If either
// vector is near zero there is no direction to turn, so it moves in a straight line.
glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians,
                        float maxMagnitudeDelta) {
  const float curLen = Magnitude(current);
  const float tarLen = Magnitude(target);
  if (curLen < 1e-9f || tarLen < 1e-9f) return MoveTowards(current, target, maxMagnitudeDelta);
  const glm::vec3 a = current / curLen;
  const glm::vec3 b = target / tarLen;
  const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  const float len = MoveTowards(curLen, tarLen, maxMagnitudeDelta);
  if (angle < 1e-6f) return b * len;
  const float step = std::min(1.0f, maxRadians / angle);
  glm::vec3 axis = glm::cross(a, b);
  // Opposite vectors give no axis, so one perpendicular to `a` is chosen.
  if (glm::length(axis) < 1e-6f) axis = glm::cross(std::abs(a.x) < 0.9f ? kRight : kUp, a);
  const glm::quat q = glm::angleAxis(angle * step, glm::normalize(axis));
  return glm::normalize(q * a) * len;
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
  const float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  const float d = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(d) * kRad2Deg;
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
  const float unsignedAngle = Angle(from, to);
  const glm::vec3 c = glm::cross(from, to);
  // The sign tells which side of `axis` the cross product falls on; a zero dot product counts as
  // positive.
  const float sign = glm::dot(axis, c) < 0.0f ? -1.0f : 1.0f;
  return unsignedAngle * sign;
}

bool Approximately(float a, float b) {
  // The tolerance grows with the larger value; the kEpsilon term sets a floor for comparisons near
  // zero.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), kEpsilon * 8.0f);
}

// `from` and `to` are output values, not edges: 0 to 10 at t = 0.25 gives a weight of 0.15625 and
// returns 1.5625.
float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

// Follows the target like a critically damped spring. Pass the same `velocity` back on each call,
// as it carries the motion from one step to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A polynomial approximation of e^-x.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limits speed by limiting the distance considered: maxSpeed 10 with smoothTime 0.5 allows 5
  // units. The target is moved to match, and the real one is kept for the overshoot test.
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the result has passed the real target; it then snaps there and the velocity becomes
  // zero.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
  }
  return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, deltaTime),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, deltaTime),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, maxSpeed, deltaTime)};
}

double RoundHalfEven(double v) {
  // Exact in any rounding mode: floor and the subtraction below are exact for doubles.
  if (!std::isfinite(v)) return v;
  const double f = std::floor(v);
  const double frac = v - f;
  double r = f;
  // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is -3, which is
  // odd, so it gives -2.
  if (frac > 0.5 || (frac == 0.5 && std::fmod(f, 2.0) != 0.0)) r = f + 1.0;
  // Keeps the sign of zero, so -0.3 rounds to -0.0.
  return r == 0.0 ? std::copysign(0.0, v) : r;
}

float RoundHalfEven(float v) { return static_cast<float>(RoundHalfEven(static_cast<double>(v))); }

// Saturates at the limits of int and maps NaN to 0, because casting a double outside the range of
// int is undefined.
int RoundToInt(double v) {
  const double r = RoundHalfEven(v);
  if (std::isnan(r)) return 0;
  if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(r);
}

int RoundToInt(float v) { return RoundToInt(static_cast<double>(v)); }

glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength) {
  const float sq = SqrMagnitude(v);
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal) {
  const float sq = SqrMagnitude(normal);
  if (sq < 1e-15f) return v;
  // Dividing by the squared length means `normal` need not be of unit length.
  return v - normal * (glm::dot(v, normal) / sq);
}

glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal) {
  const float sq = SqrMagnitude(onNormal);
  if (sq < 1e-15f) return glm::vec3(0.0f);
  return onNormal * (glm::dot(v, onNormal) / sq);
}

glm::vec3 Normalized(const glm::vec3& v) {
  const float len = Magnitude(v);
  // Short vectors become exactly zero, which FromToRotation tests for.
  return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

float Magnitude(const glm::vec3& v) { return std::sqrt(glm::dot(v, v)); }
float SqrMagnitude(const glm::vec3& v) { return glm::dot(v, v); }
float Distance(const glm::vec3& a, const glm::vec3& b) { return Magnitude(a - b); }

}  // namespace engine::math
