/*
 * Steps a component through its life cycle, with flags ensuring that Awake and Start run once
 * while OnEnable and OnDisable alternate. Activate runs the first hooks and queues Start with the
 * scene, which CallStart runs later. Scene services are reached through owner_, set by
 * GameObject::Attach, so a constructor can't use them.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/sequence/SequenceScheduler.h"

namespace engine {

Component::~Component() {
  // Sequences normally stop in the destruction path; this covers a scene that dies mid-step.
  if (!sequences_.empty() && owner_) owner_->scene().sequences().StopAllOwnedBy(*this);
}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
const Time& Component::time() const { return owner_->scene().time(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  owner_->transform().MarkSubtreeChanged();
  // The new flag is kept even when no hook runs; Activate reads it once the object becomes active.
  if (!owner_->ActiveInHierarchy() || !awoken_ || destroyRequested_) return;
  if (value) {
    Activate();
  } else {
    Deactivate();
  }
}

void Component::Activate() {
  if (!awoken_) {
    // Set before the hook: if Awake disables and re-enables this component, the nested Activate
    // must not run Awake again.
    awoken_ = true;
    Awake();
  }
  // Awake may have switched the object or this component off again.
  if (enabled_ && owner_->ActiveInHierarchy() && !onEnableCalled_) {
    onEnableCalled_ = true;
    OnEnable();
    if (!started_) owner_->scene().QueueStart(*this);
  }
}

void Component::Deactivate() {
  if (!onEnableCalled_) return;
  // Cleared first, so an OnDisable that re-enables the component gets a fresh OnEnable.
  onEnableCalled_ = false;
  OnDisable();
}

void Component::SettingsChanged() {
  if (owner_) owner_->transform().MarkSubtreeChanged();
}

void Component::FixedUpdate() { SkipPhase(Scene::kFixedUpdatePhase); }
void Component::Update() { SkipPhase(Scene::kUpdatePhase); }
void Component::LateUpdate() { SkipPhase(Scene::kLateUpdatePhase); }

void Component::SkipPhase(int phase) {
  // One bit per phase, so phase must stay below 8: phase 2 adds 4, turning 1 into 5.
  idlePhases_ = static_cast<std::uint8_t>(idlePhases_ | (1u << phase));
  owner_->scene().NotePhaseIdle(*this, phase);
}

void Component::CallStart() {
  // State may have changed since queueing. Returning with started_ still false lets the next
  // enable queue Start again.
  if (started_ || !IsActiveAndEnabled() || destroyRequested_) return;
  started_ = true;
  Start();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  return owner_->scene().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
  handle.Stop();
  handle = SequenceHandle();
}

void Component::StopAllSequences() { owner_->scene().sequences().StopAllOwnedBy(*this); }

SequenceHandle Component::Invoke(std::function<void()> action, double seconds) {
  return engine::Invoke(*this, std::move(action), seconds);
}

void Component::RegisterMessage(std::string name, std::function<void()> handler) {
  for (auto& m : messages_) {
    // Names stay unique, so ReceiveMessage can stop at its first match.
    if (m.first == name) {
      m.second = std::move(handler);
      return;
    }
  }
  messages_.emplace_back(std::move(name), std::move(handler));
}

bool Component::ReceiveMessage(std::string_view name) {
  for (auto& m : messages_) {
    if (m.first == name) {
      auto handler = m.second;  // the handler may re-register itself
      handler();
      return true;
    }
  }
  return false;
}

}  // namespace engine
