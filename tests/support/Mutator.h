#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace testsupport {

// Seeded mutations of a text file the way an adversary (or a damaged disk) would make them:
// bytes flipped, inserted, removed or repeated, cut short, and, for JSON, numbers and strings
// swapped for hostile ones (1e999, 2147483648, "../../outside.json", a huge string, ...) and
// values wrapped in deep nesting. The same seed gives the same mutation.
class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : random_(seed) {}

  // One to `most` mutations of `text`.
  std::string Mutate(std::string text, int most = 4);

  std::uint64_t Next(std::uint64_t bound) { return bound == 0 ? 0 : random_() % bound; }

 private:
  std::string MutateOnce(std::string text);

  std::mt19937_64 random_;
};

}  // namespace testsupport
