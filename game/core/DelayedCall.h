#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/sequence/SequenceScheduler.h"

namespace game {

// Runs `action` once after `seconds` of game time, as a timed sequence owned by `owner`: slowed
// and stopped with game time, and dropped when the owner is switched off or destroyed first.
inline engine::SequenceHandle Invoke(engine::Component& owner, std::function<void()> action, double seconds) {
  return engine::Invoke(owner, std::move(action), seconds);
}

}  // namespace game
