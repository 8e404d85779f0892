#pragma once

#include <coroutine>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/sequence/FramePool.h"

namespace engine {

class SequenceScheduler;
struct SequenceRoot;

// A timed sequence: a C++20 coroutine that waits in game time, real time, frames or on
// conditions. Started with Component::StartSequence, which runs it at once up to its first wait
// and then resumes it once per frame, after the per-frame updates, while its owner lives.
//
//   Sequence Blink(float period) {
//     for (;;) { light.Toggle(); co_await Wait(period); }
//   }
//
// A Sequence may also be awaited inside another one (`co_await Child();`): the child runs inside
// the parent's record and is stopped with it. Pass state as parameters, not lambda captures: a
// coroutine lambda's captures die with the lambda object.
class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the sequence awaiting this one, if any
    SequenceRoot* root = nullptr;

    // Frames come from the pool: sequences start and end all the time.
    static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FramePool::Free(frame, size); }

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // gameplay code does not throw
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a child sequence runs it inside the awaiting sequence's record.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}
  };
  ChildAwaiter operator co_await() & { return ChildAwaiter{handle_}; }
  // The temporary in `co_await Child()` lives in the parent's frame until the await ends, so the
  // child frame is destroyed with it (or with the parent when the whole record is stopped).
  ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

 private:
  Handle handle_;
};

// Handle to a started sequence; empty once it has finished or was stopped.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<SequenceRoot> root) : root_(std::move(root)) {}
  bool Running() const;
  explicit operator bool() const { return Running(); }
  void Stop();  // stops the sequence if it still runs
  std::shared_ptr<SequenceRoot> Lock() const { return root_.lock(); }

 private:
  std::weak_ptr<SequenceRoot> root_;
};

// What a sequence is waiting for.
enum class WaitKind { kNone, kNextFrame, kGameTime, kRealTime, kCondition, kSequence };

// Awaitables. Every wait lasts at least until the next frame.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> condition;
  std::weak_ptr<SequenceRoot> other;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

// Waits `seconds` of game time (stretched by the time scale, frozen at scale 0).
inline WaitAwaiter Wait(double seconds) { return WaitAwaiter{WaitKind::kGameTime, seconds, {}, {}}; }
// Waits `seconds` of real time, whatever the time scale.
inline WaitAwaiter WaitRealtime(double seconds) { return WaitAwaiter{WaitKind::kRealTime, seconds, {}, {}}; }
// Waits one frame.
inline WaitAwaiter NextFrame() { return WaitAwaiter{WaitKind::kNextFrame, 0.0, {}, {}}; }
// Waits until `condition` is true, checked once per frame from the next frame on.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return WaitAwaiter{WaitKind::kCondition, 0.0, std::move(condition), {}};
}
inline WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return WaitUntil([c = std::move(condition)] { return !c(); });
}
// Waits until another started sequence has finished or was stopped.
WaitAwaiter WaitFor(const SequenceHandle& other);

}  // namespace engine
