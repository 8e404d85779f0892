#pragma once

#include <cstddef>

namespace engine {

// Memory for coroutine frames and sequence records: blocks of a few sizes kept on free lists
// after use, so that starting a sequence in a warm game allocates nothing from the heap. Main
// thread only. Under AddressSanitizer it passes every block to the heap, so that use after free
// is still caught.
class FramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size) noexcept;
};

// A standard allocator over the pool (for std::allocate_shared).
template <class T>
struct FramePoolAllocator {
  using value_type = T;
  FramePoolAllocator() = default;
  template <class U>
  FramePoolAllocator(const FramePoolAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(FramePool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FramePool::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const FramePoolAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine
