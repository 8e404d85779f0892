#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class Collider;
class GameObject;
class Scene;
class Time;
class Transform;
struct Collision;
struct SequenceRoot;

// Base of every behaviour attached to a GameObject. Life cycle, driven by the scene:
//   Awake      once, when the object is first active (after the whole template or scene is built)
//   OnEnable   each time the component becomes enabled on an active object
//   Start      once, before its first Update
//   FixedUpdate / Update / LateUpdate  each physics step / frame while active and enabled
//   OnDisable  each time it stops being enabled on an active object (also before OnDestroy)
//   OnDestroy  once, at the end of the step in which it (or its object) was destroyed
// Sequences it starts stop when its object is switched off or it is destroyed.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  const Time& time() const;

  bool enabled() const { return enabled_; }
  // True once Scene::Destroy was called for this component itself; it goes at the end of the step.
  bool IsDestroyRequested() const { return destroyRequested_; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;
  bool IsAwake() const { return awoken_; }

  // Timed sequences owned by this component.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle& handle);
  void StopAllSequences();
  // Calls `action` after `seconds` of game time, unless this component is switched off first.
  SequenceHandle Invoke(std::function<void()> action, double seconds);

  // Named messages, called by GameObject::SendMessage (animation events use these).
  void RegisterMessage(std::string name, std::function<void()> handler);
  bool ReceiveMessage(std::string_view name);

  // Physics callbacks, raised by the collision world.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // For components whose settings shape a result cached over the hierarchy (the interface
  // layout): marks the object's subtree changed (Transform::SubtreeVersion).
  void SettingsChanged();

  // The defaults tell the scene that this type has no work in the phase, so it stops visiting
  // it there (an override that calls them would be skipped too: none should).
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class SequenceScheduler;

  // Activation bookkeeping, called by the object and the scene.
  void Activate();    // Awake if needed, then OnEnable if enabled
  void Deactivate();  // OnDisable if OnEnable was called
  void CallStart();

  // Phases whose default (empty) body ran: bits of Scene::Phase.
  void SkipPhase(int phase);

  GameObject* owner_ = nullptr;
  std::size_t sceneIndex_ = 0;
  std::uint8_t idlePhases_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  std::vector<SequenceRoot*> sequences_;
  std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

}  // namespace engine
