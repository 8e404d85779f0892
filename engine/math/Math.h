#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The engine's geometric conventions: left-handed, +Y up, +Z forward, +X right; Euler angles
// in degrees applied Z, then X, then Y; rotation of +Z about +Y by a positive angle turns it
// toward +X.
namespace engine::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1.40129846e-45f;  // smallest positive (subnormal) float

inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

inline const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees (Z first, then X, then Y).
glm::quat Euler(const glm::vec3& degrees);
inline glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
// Euler angles in degrees, each in [0, 360).
glm::vec3 ToEuler(const glm::quat& q);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);

// Rotation whose +Z is `forward` and whose +Y is as close to `up` as possible. A zero forward
// gives the identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);
// Rotation that turns direction `from` onto direction `to`.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

// Interpolations with t clamped to [0, 1].
float Lerp(float a, float b, float t);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t);
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);  // normalised lerp
float LerpUnclamped(float a, float b, float t);
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
float InverseLerp(float a, float b, float value);
float LerpAngle(float a, float b, float t);

float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
// Rotates from `from` toward `to` by at most maxDegrees; a negative step turns away.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians,
                        float maxMagnitudeDelta);

// Angle in degrees between two rotations, in [0, 180].
float Angle(const glm::quat& a, const glm::quat& b);
// Unsigned angle in degrees between two directions, in [0, 180]; 0 when either is zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
// Signed angle in degrees from `from` to `to` seen around `axis` (positive clockwise when
// looking down the axis in this left-handed frame, as +Z → +X around +Y).
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
// Shortest difference between two angles in degrees, in [-180, 180].
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
float PingPong(float t, float length);

// Approximate float equality: |a - b| < max(1e-6 * max(|a|, |b|), 8 * kEpsilon).
bool Approximately(float a, float b);

float Clamp01(float v);
float SmoothStep(float from, float to, float t);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime);

// Rounding to the nearest integer, halves to the even neighbour (2.5 → 2, 3.5 → 4, -2.5 → -2),
// whatever the floating-point rounding mode. The game rounds values widened to double; the
// float overload gives the same result as the double one on the widened value.
double RoundHalfEven(double v);
float RoundHalfEven(float v);
// RoundHalfEven as an int (values beyond the int range saturate).
int RoundToInt(float v);
int RoundToInt(double v);

glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength);
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal);
glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal);
glm::vec3 Normalized(const glm::vec3& v);  // zero for tiny vectors instead of NaN
float Magnitude(const glm::vec3& v);
float SqrMagnitude(const glm::vec3& v);
float Distance(const glm::vec3& a, const glm::vec3& b);

}  // namespace engine::math
