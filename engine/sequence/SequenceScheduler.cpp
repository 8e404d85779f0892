#include "engine/sequence/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

SequenceScheduler::SequenceScheduler(Scene& scene) : SceneSystem(scene) {}

SequenceScheduler::~SequenceScheduler() { StopAll(); }

const Time& SequenceScheduler::time() const { return scene().time(); }

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
  if (!sequence.Valid()) return {};
  if (!owner.gameObject().ActiveInHierarchy() || owner.destroyRequested_) return {};  // frame freed by `sequence`
  auto root = std::allocate_shared<SequenceRoot>(FramePoolAllocator<SequenceRoot>());
  root->scheduler = this;
  root->owner = &owner;
  root->top = sequence.Release();
  root->top.promise().root = root.get();
  root->current = root->top;
  roots_.push_back(root);
  owner.sequences_.push_back(root.get());
  SequenceHandle handle{std::weak_ptr<SequenceRoot>(root)};
  Resume(root);  // runs up to the first wait, like a direct call
  return handle;
}

void SequenceScheduler::Resume(const std::shared_ptr<SequenceRoot>& root) {
  root->running = true;
  root->wait = WaitKind::kNone;
  root->current.resume();
  root->running = false;
  if (root->finished || root->stopRequested) Finish(*root);
}

void SequenceScheduler::Finish(SequenceRoot& root) {
  if (root.top) {
    root.top.destroy();  // destroys any child frame still held by the outer frame
    root.top = {};
  }
  root.current = {};
  root.finished = true;
  root.condition = nullptr;
  if (root.owner) {
    auto& list = root.owner->sequences_;
    list.erase(std::remove(list.begin(), list.end(), &root), list.end());
    root.owner = nullptr;
  }
  needsCompaction_ = true;
}

void SequenceScheduler::Stop(SequenceRoot& root) {
  if (root.finished) return;
  if (root.running) {
    // Stopping itself (or a sequence up the call chain): finish when it next suspends.
    root.stopRequested = true;
    return;
  }
  Finish(root);
}

void SequenceScheduler::StopAllOwnedBy(Component& owner) {
  // A copy (stopping one takes it off the owner's list), in a buffer of its own per nesting depth.
  ScratchPool<SequenceRoot*>::Lease owned(ownedScratch_);
  owned->assign(owner.sequences_.begin(), owner.sequences_.end());
  for (SequenceRoot* r : *owned) Stop(*r);
}

void SequenceScheduler::StopAll() {
  for (auto& r : roots_) {
    if (r && !r->finished) {
      if (r->running) {
        r->stopRequested = true;
      } else {
        Finish(*r);
      }
    }
  }
}

bool SequenceScheduler::Ready(SequenceRoot& root) {
  const Time& t = time();
  if (root.suspendFrame >= t.frameCount) return false;  // no wait ends in the frame it began
  switch (root.wait) {
    case WaitKind::kNone:
    case WaitKind::kNextFrame:
      return true;
    case WaitKind::kGameTime:
      return t.time + 1e-9 >= root.until;
    case WaitKind::kRealTime:
      return t.unscaledTime + 1e-9 >= root.until;
    case WaitKind::kCondition: {
      if (!root.condition) return true;
      // The condition is game code: it may stop this very sequence or switch its owner off.
      // Marked running, the sequence then only records the stop, so the condition is not
      // destroyed while it runs; the caller finishes the sequence afterwards.
      root.running = true;
      const bool met = root.condition();
      root.running = false;
      return met;
    }
    case WaitKind::kSequence: {
      auto other = root.other.lock();
      return !other || other->finished;
    }
  }
  return true;
}

void SequenceScheduler::AfterUpdate() {
  // Index loop up to the count at the start: sequences started now first run next frame.
  const std::size_t count = roots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    SequenceRoot* r = roots_[i].get();
    if (r->finished || r->running) continue;
    const bool ready = Ready(*r);
    if (r->stopRequested) {
      Finish(*r);  // stopped by its own wait condition
      continue;
    }
    if (!ready) continue;
    std::shared_ptr<SequenceRoot> keep = roots_[i];  // the vector may grow while it runs
    Resume(keep);
  }
  if (needsCompaction_) {
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](const auto& r) { return r->finished; }), roots_.end());
    needsCompaction_ = false;
  }
}

std::size_t SequenceScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(roots_.begin(), roots_.end(), [](const auto& r) { return !r->finished; }));
}

namespace {
Sequence ExecuteAfterTime(std::function<void()> action, double delay) {
  co_await Wait(delay);
  if (action) action();
}
}  // namespace

SequenceHandle Invoke(Component& owner, std::function<void()> action, double seconds) {
  return owner.StartSequence(ExecuteAfterTime(std::move(action), seconds));
}

}  // namespace engine
