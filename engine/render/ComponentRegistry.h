#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// The components of one kind that a front end or a system walks, kept as weak handles so that a
// destroyed component simply drops out. Live() compacts and answers plain pointers, valid until
// the end of the current step (when destructions happen).
template <class T>
class ComponentRegistry {
 public:
  void Add(T& component) { refs_.emplace_back(&component); }

  // Every registered component that still exists, in registration order.
  const std::vector<T*>& Live() {
    live_.clear();
    refs_.erase(std::remove_if(refs_.begin(), refs_.end(), [](const Ref<T>& r) { return !r; }), refs_.end());
    for (const Ref<T>& r : refs_) live_.push_back(r.Get());
    return live_;
  }

 private:
  std::vector<Ref<T>> refs_;
  std::vector<T*> live_;
};

}  // namespace engine
