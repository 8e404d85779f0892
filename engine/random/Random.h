#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

// A small, fast, seedable generator (PCG32) with the game's range rules:
//   Range(int a, int b)      an integer in [a, b): the upper bound is excluded (a when b <= a)
//   Range(float a, float b)  a float in [a, b]: both ends included (and reachable exactly)
//   Value()                  a float in [0, 1]
// Its whole state is two integers, so a run can be checked and replayed from its seed. The
// results are the same on every platform: no standard-library distribution is involved.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

  void Seed(std::uint64_t seed, std::uint64_t stream = 0xda3e39cb94b95bdbULL);
  std::uint32_t NextUInt();

  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float Value();  // [0, 1]
  // True with the given probability: always for 1 or more, never for 0 or less. Draws once.
  bool Chance(float probability);

  glm::vec3 InsideUnitSphere();
  glm::vec3 OnUnitSphere();
  glm::vec2 InsideUnitCircle();

  std::uint64_t State() const { return state_; }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 1;
};

}  // namespace engine
