#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Identity of every scene object and component. Each live Object owns a slot in a process-wide
// table; destroying it bumps the slot's generation, so weak handles taken earlier read as empty
// even after the slot is reused. Main thread only.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t SlotIndex() const { return slot_; }
  std::uint32_t Generation() const { return generation_; }

  // True while the object with this slot and generation has not been deleted.
  static bool IsAlive(std::uint32_t slot, std::uint32_t generation) {
    return slot < generations_.size() && generations_[slot] == generation;
  }

 private:
  std::uint32_t slot_;
  std::uint32_t generation_;

  static std::vector<std::uint32_t> generations_;
  static std::vector<std::uint32_t> freeSlots_;
};

}  // namespace engine
