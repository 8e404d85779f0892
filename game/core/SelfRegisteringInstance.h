#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/core/Log.h"
#include "game/core/TypeName.h"

namespace game {

// A single instance that records itself when it is created (the most recently created copy wins;
// nothing is destroyed) and then runs Init. Reading Instance() before any copy exists logs
// "<full type name> is NULL" and gives none.
template <class T>
class SelfRegisteringInstance : public engine::Component {
 public:
  static T* Instance() {
    T* t = s_Instance.Get();
    engine::Scene* current = engine::Scene::Current();
    if (t && current && &t->scene() != current) t = nullptr;
    if (!t) LogError(FullTypeName<T>() + " is NULL");
    return t;
  }

 protected:
  virtual void Init() {}
  void Awake() override {
    s_Instance = static_cast<T*>(this);
    Init();
  }

 private:
  inline static engine::Ref<T> s_Instance;
};

}  // namespace game
