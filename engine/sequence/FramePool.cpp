/*
 * Keeps freed blocks on one singly linked list per size class, pushed and popped at the head. Free
 * finds the list from the size it is given, so that size must fall in the same class as the one
 * allocated.
 */
#include "engine/sequence/FramePool.h"

#include <new>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Sizes in steps of 64 bytes up to 4 KiB; larger frames go to the heap directly.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;

struct FreeBlock {
  FreeBlock* next;
};

FreeBlock* g_free[kClasses] = {};

// Rounds up to a zero-based class: 0 to 64 bytes give 0, 65 gives 1, 4096 gives 63.
std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - (size == 0 ? 0 : 1); }

}  // namespace

void* FramePool::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!kPooled || c >= kClasses) return ::operator new(size);
  if (FreeBlock* b = g_free[c]) {
    g_free[c] = b->next;
    return b;
  }
  return ::operator new((c + 1) * kStep);
}

void FramePool::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t c = ClassOf(size);
  if (!kPooled || c >= kClasses) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = g_free[c];
  g_free[c] = b;
}

}  // namespace engine
