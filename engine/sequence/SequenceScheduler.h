#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/core/ScratchPool.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class Component;
class Time;

// One started sequence: its outermost frame, the innermost frame to resume and what that frame
// waits for. Stopping destroys the outermost frame, which destroys every child frame with it.
struct SequenceRoot {
  SequenceScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  Sequence::Handle top;
  std::coroutine_handle<> current;
  WaitKind wait = WaitKind::kNone;
  double until = 0.0;
  std::int64_t suspendFrame = 0;
  std::function<bool()> condition;
  std::weak_ptr<SequenceRoot> other;
  bool finished = false;
  bool running = false;
  bool stopRequested = false;
};

// Runs every started sequence of a scene, in start order, once per frame after the updates.
class SequenceScheduler final : public SceneSystem {
 public:
  explicit SequenceScheduler(Scene& scene);
  ~SequenceScheduler() override;

  int Order() const override { return -100; }
  void AfterUpdate() override;

  // Starts `sequence` owned by `owner` and runs it at once up to its first wait. Returns an empty
  // handle when the owner is switched off (a sequence can't start on an inactive object).
  SequenceHandle Start(Component& owner, Sequence sequence);
  void Stop(SequenceRoot& root);
  void StopAllOwnedBy(Component& owner);
  void StopAll();

  std::size_t RunningCount() const;
  const Time& time() const;

 private:
  void Resume(const std::shared_ptr<SequenceRoot>& root);
  void Finish(SequenceRoot& root);
  bool Ready(SequenceRoot& root);

  std::vector<std::shared_ptr<SequenceRoot>> roots_;
  ScratchPool<SequenceRoot*> ownedScratch_;  // StopAllOwnedBy
  bool needsCompaction_ = false;
};

// Calls `action` once after `seconds` of game time, unless `owner` is switched off or destroyed
// first.
SequenceHandle Invoke(Component& owner, std::function<void()> action, double seconds);

}  // namespace engine
