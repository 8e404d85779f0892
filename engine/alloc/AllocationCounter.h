#pragma once

#include <cstdint>

namespace engine {

// Counts the program's heap allocations (every global operator new), for benchmarks and the
// headless runner's report. Linking this library replaces the global operator new and delete
// of the program with counting ones over malloc and free; programs that do not link it keep the
// standard ones (so sanitizers still check new/delete pairs in the tests).
class AllocationCounter {
 public:
  // Allocations since the program started.
  static std::uint64_t Count();
};

// Allocations made since it was created.
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCounter::Count()) {}
  std::uint64_t Allocations() const { return AllocationCounter::Count() - start_; }

 private:
  std::uint64_t start_;
};

}  // namespace engine
