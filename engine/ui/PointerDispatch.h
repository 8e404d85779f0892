#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Delivery of pointer events to the handler interfaces of PointerHandlers.h. Handlers may
// switch objects off or destroy them while an event is delivered; components gone or switched
// off by then are skipped.
class PointerDispatch {
 public:
  // Whether `object` has an active, enabled component implementing H.
  template <class H>
  static bool CanHandle(const GameObject& object) {
    for (Component* c : object.GetComponents<Component>()) {
      if (dynamic_cast<H*>(c) && c->IsActiveAndEnabled()) return true;
    }
    return false;
  }

  // `object` or its nearest ancestor that can handle H; null when none.
  template <class H>
  static GameObject* FindHandler(GameObject* object) {
    for (GameObject* go = object; go; go = go->transform().Parent() ? &go->transform().Parent()->gameObject() : nullptr) {
      if (CanHandle<H>(*go)) return go;
    }
    return nullptr;
  }

  // Calls `call(handler)` on every active, enabled component of `object` implementing H, in
  // component order. Returns whether any was called.
  template <class H, class F>
  static bool Execute(GameObject* object, F&& call) {
    if (!object) return false;
    std::vector<Ref<Component>> targets;
    for (Component* c : object->GetComponents<Component>()) {
      if (dynamic_cast<H*>(c)) targets.emplace_back(c);
    }
    bool any = false;
    for (Ref<Component>& r : targets) {
      Component* c = r.Get();
      if (!c || !c->IsActiveAndEnabled()) continue;
      call(*dynamic_cast<H*>(c));
      any = true;
    }
    return any;
  }

  // Executes on the first object from `object` upward that handles H; returns that object.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
    GameObject* handler = FindHandler<H>(object);
    if (handler) Execute<H>(handler, call);
    return handler;
  }
};

}  // namespace engine
