/*
 * Produces a repeatable stream of pseudo-random bits and shapes it into integers, floats, yes/no
 * draws and points in a sphere or circle. Everything draws through NextUInt, which advances state_
 * once a call, so the order and number of calls decide what later calls return. Seed must set
 * state_ and inc_ before the first draw, which the constructor does.
 */
#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

// inc_ is forced odd, as the generator needs for its full period; the shift drops the top bit of
// stream. The first step turns the zero state into inc_, and the second mixes in the seed, so
// close seeds do not give near-equal first outputs.
void Random::Seed(std::uint64_t seed, std::uint64_t stream) {
  state_ = 0;
  inc_ = (stream << 1u) | 1u;
  NextUInt();
  state_ += seed;
  NextUInt();
}

// The output comes from the old state while the new one is stored for the next call. The top five
// bits choose the rotation; the & 31 keeps the left shift at 0, not an undefined 32, when rot is
// 0.
std::uint32_t Random::NextUInt() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Subtracting in 64 bits avoids int overflow for wide ranges such as INT_MIN to INT_MAX.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-shift with rejection: unbiased.
  std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span. For span 6 it is 4, so a low half of 0 to 3 is redrawn. The outer
    // test skips the costly modulo when no rejection is possible.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextUInt()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = Value();
  // Both ends exactly, and nothing outside them: min + (max - min) * 1 can round past max.
  if (t >= 1.0f) return maxInclusive;
  const float v = minInclusive + (maxInclusive - minInclusive) * t;
  // The ends may come in either order, but std::clamp needs the lower one first.
  const float lo = std::min(minInclusive, maxInclusive);
  const float hi = std::max(minInclusive, maxInclusive);
  return std::clamp(v, lo, hi);
}

bool Random::Chance(float probability) {
  // One draw whatever the probability, so the sequence does not depend on it.
  const float v = Value();
  // Value() can return exactly 1, which v < probability alone would miss at probability 1.
  return probability >= 1.0f || v < probability;
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    // Braces evaluate the three draws left to right, so x, y and z take the same numbers on each
    // compiler. Points in the cube's corners are thrown away, so the number of draws varies.
    const glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec3 Random::OnUnitSphere() {
  for (;;) {
    const glm::vec3 p = InsideUnitSphere();
    const float len = std::sqrt(glm::dot(p, p));
    // Very short vectors are redrawn, since dividing by a length near zero would give a poor
    // direction.
    if (len > 1e-4f) return p / len;
  }
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    const glm::vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
