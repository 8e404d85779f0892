#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

// Vectors lent out for the length of a call, so that a path that runs every step reuses their
// memory instead of allocating. Calls may nest (a hook running the same path again): each depth
// has its own vector, which stays where it is while deeper ones are added.
template <class T>
class ScratchPool {
 public:
  class Lease {
   public:
    explicit Lease(ScratchPool& pool) : pool_(pool), items_(pool.Acquire()) {}
    ~Lease() {
      items_.clear();
      --pool_.depth_;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::vector<T>& operator*() const { return items_; }
    std::vector<T>* operator->() const { return &items_; }

   private:
    ScratchPool& pool_;
    std::vector<T>& items_;
  };

 private:
  std::vector<T>& Acquire() {
    if (depth_ == buffers_.size()) buffers_.emplace_back();
    std::vector<T>& v = buffers_[depth_++];
    v.clear();
    return v;
  }

  std::deque<std::vector<T>> buffers_;
  std::size_t depth_ = 0;
};

}  // namespace engine
