#include "engine/core/Object.h"

namespace engine {

std::vector<std::uint32_t> Object::generations_;
std::vector<std::uint32_t> Object::freeSlots_;

Object::Object() {
  if (!freeSlots_.empty()) {
    slot_ = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot_ = static_cast<std::uint32_t>(generations_.size());
    generations_.push_back(1);
  }
  generation_ = generations_[slot_];
}

Object::~Object() {
  // Generation 0 is never handed out, so a default Ref can never match a live slot.
  std::uint32_t next = generations_[slot_] + 1;
  generations_[slot_] = next == 0 ? 1 : next;
  freeSlots_.push_back(slot_);
}

}  // namespace engine
