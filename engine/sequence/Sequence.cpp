/*
 * Passes control between coroutine frames and records in the shared SequenceRoot what the
 * innermost frame waits for. Awaiting a child makes it current, and its end makes the parent
 * current again. A wait stores its kind and deadline, which the scheduler tests on later frames.
 */
#include "engine/sequence/Sequence.h"

#include "engine/sequence/SequenceScheduler.h"
#include "engine/time/Time.h"

namespace engine {

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    // A child finished: its parent goes on at once, in the same frame.
    p.root->current = p.continuation;
    return p.continuation;
  }
  // No continuation means the outermost frame ended. The no-op handle returns control to the
  // scheduler's Resume(), which sees the flag and destroys the frame.
  if (p.root) p.root->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
  SequenceRoot* root = parent.promise().root;
  child.promise().root = root;
  child.promise().continuation = parent;
  root->current = child;
  return child;
}

bool SequenceHandle::Running() const {
  auto r = root_.lock();
  return r && !r->finished && !r->stopRequested;
}

void SequenceHandle::Stop() {
  if (auto r = root_.lock()) {
    if (r->scheduler) r->scheduler->Stop(*r);
  }
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
  SequenceRoot* root = h.promise().root;
  const Time& t = root->scheduler->time();
  root->current = h;
  root->wait = kind;
  // Ready() refuses until the frame count passes this, so even Wait(0) lasts one frame.
  root->suspendFrame = t.frameCount;
  switch (kind) {
    case WaitKind::kGameTime: root->until = t.time + seconds; break;
    case WaitKind::kRealTime: root->until = t.unscaledTime + seconds; break;
    case WaitKind::kCondition: root->condition = std::move(condition); break;
    case WaitKind::kSequence: root->other = std::move(other); break;
    default: break;
  }
}

WaitAwaiter WaitFor(const SequenceHandle& other) {
  WaitAwaiter w{WaitKind::kSequence, 0.0, {}, {}};
  if (auto r = other.Lock()) w.other = r;
  return w;
}

}  // namespace engine
