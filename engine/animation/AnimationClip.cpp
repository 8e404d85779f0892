#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <utility>

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<AnimationEvent> events)
    : name_(std::move(name)), length_(std::max(length, kMinLength)), loop_(loop) {
  for (AnimationEvent& e : events) AddEvent(std::move(e));
}

void AnimationClip::AddEvent(AnimationEvent event) {
  event.time = std::clamp(event.time, 0.0f, length_);
  // After every event at the same time or earlier, so equal times keep their order.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

}  // namespace engine
