#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/core/TypeName.h"

namespace game {

// Marker shared by every single instance. The logging flag has no effect on behaviour.
class ISingelton {
 public:
  virtual ~ISingelton() = default;
  bool IsSingletonLogsEnabled = false;
};

// A manager that exists once per scene and is reached from anywhere through Instance().
//
// Instance(): the recorded instance when there is one in the current scene; else the first live
// T of the scene, which is then recorded; else a new object "[Singleton] <full type name>"
// holding a fresh T. The record is a weak handle, so after a reload it reads as empty and the
// new scene's manager is found.
//
// Creation step (Awake): the first copy records itself; a later copy marks itself destroyed,
// destroys its object and runs none of its steps. With DontDestroyLoad the object is detached
// and kept across reloads (the copy in the reloaded scene then removes itself).
//
// Subclasses implement the On...Event steps instead of the component hooks.
template <class T>
class Singleton : public engine::Component, public ISingelton {
 public:
  static T* Instance() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return s_Instance.Get();
    if (T* recorded = RecordedFor(*scene)) return recorded;
    if (T* found = scene->FindObjectOfType<T>()) {
      s_Instance = found;
      return found;
    }
    engine::GameObject& object = scene->CreateObject("[Singleton] " + FullTypeName<T>());
    T& created = object.AddComponent<T>();
    s_Instance = &created;
    return &created;
  }

  // True when no live instance is recorded for the current scene.
  static bool IsInstanceNull() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? RecordedFor(*scene) == nullptr : !s_Instance;
  }

  // Set on the scene object: keep the instance across scene loads.
  bool DontDestroyLoad = false;
  // Set when this copy found another recorded instance and destroyed itself.
  bool IsDestroyed() const { return m_IsDestroyed; }

 protected:
  virtual void OnAwakeEvent() {}
  virtual void OnStartEvent() {}
  virtual void OnEnableEvent() {}
  virtual void OnDisableEvent() {}
  virtual void OnDestroyEvent() {}
  // Whether the creation step keeps this object across loads.
  virtual bool KeepAcrossLoads() const { return DontDestroyLoad; }

  bool m_IsDestroyed = false;

 private:
  static T* RecordedFor(const engine::Scene& scene) {
    T* t = s_Instance.Get();
    return t && &t->scene() == &scene ? t : nullptr;
  }

  void Awake() final {
    T* self = static_cast<T*>(this);
    T* recorded = RecordedFor(scene());
    if (!recorded) {
      s_Instance = self;
    } else if (recorded != self) {
      m_IsDestroyed = true;
      scene().Destroy(gameObject());
      return;
    }
    if (KeepAcrossLoads()) scene().DontDestroyOnLoad(gameObject());
    OnAwakeEvent();
  }
  void Start() final {
    if (!m_IsDestroyed) OnStartEvent();
  }
  void OnEnable() final {
    if (!m_IsDestroyed) OnEnableEvent();
  }
  void OnDisable() final {
    if (!m_IsDestroyed) OnDisableEvent();
  }
  void OnDestroy() final {
    if (!m_IsDestroyed) OnDestroyEvent();
  }

  inline static engine::Ref<T> s_Instance;
};

}  // namespace game
