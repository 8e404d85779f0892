#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"

namespace engine {

// What the simulation needs of an animation clip: its name, its length in seconds, whether it
// loops, and its events in time order. (Poses are the front end's business.)
class AnimationClip {
 public:
  // Lengths below kMinLength are raised to it, so playback always moves forward.
  static constexpr float kMinLength = 1e-3f;

  AnimationClip() = default;
  AnimationClip(std::string name, float length, bool loop = false, std::vector<AnimationEvent> events = {});

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  bool Loop() const { return loop_; }
  // Sorted by time (events at the same time keep the order they were added in); times are
  // clamped into [0, Length()].
  const std::vector<AnimationEvent>& Events() const { return events_; }
  void AddEvent(AnimationEvent event);

 private:
  std::string name_;
  float length_ = 1.0f;
  bool loop_ = false;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
