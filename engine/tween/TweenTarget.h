#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// What a tween animates, for two purposes: per-target control (kill, complete, pause and play
// every tween of one target) compares the key, and the tween dies with the lifetime object, so
// it never writes to a destroyed object nor runs its callbacks after it is gone.
//
//   TweenTarget(component)          key and lifetime: the component (or any Object)
//   TweenTarget(transform)          key: the transform; lifetime: its GameObject
//   TweenTarget(&part, owner)       key: any address inside `owner`; lifetime: `owner`
//   TweenTarget(ref)                as the referenced object; an empty Ref is a dead target
//   TweenTarget()                   no target: a free value tween or a delayed call
class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(const Object& object) : key_(&object) { Track(object); }
  TweenTarget(const Transform& transform) : key_(&transform) { Track(transform.gameObject()); }
  TweenTarget(const void* key, const Object& lifetime) : key_(key) { Track(lifetime); }
  template <class T>
  TweenTarget(const Ref<T>& ref) {
    if (T* object = ref.Get()) {
      key_ = static_cast<const Object*>(object);
      Track(*object);
    } else {
      // Nothing to animate: a slot that can never be alive.
      key_ = nullptr;
      tracked_ = true;
      slot_ = std::numeric_limits<std::uint32_t>::max();
    }
  }

  const void* Key() const { return key_; }
  bool HasKey() const { return key_ != nullptr; }
  // False once the lifetime object has been deleted. A target without one is always alive.
  bool Alive() const { return !tracked_ || Object::IsAlive(slot_, generation_); }
  bool Tracked() const { return tracked_; }

 private:
  void Track(const Object& object) {
    tracked_ = true;
    slot_ = object.SlotIndex();
    generation_ = object.Generation();
  }

  const void* key_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  bool tracked_ = false;
};

}  // namespace engine
