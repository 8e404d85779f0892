#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class AnimationCurve;
class TweenSystem;
namespace detail {
struct TweenAnchor;
}

// How a looping tween starts its next cycle: from the start again, or back the way it came.
enum class LoopType : std::uint8_t { Restart, Yoyo };

// Handle to one tween of a TweenSystem. Cheap to copy; it reads as invalid once the tween has
// been killed, has completed (and was auto-killed) or its target is gone, and every operation on
// an invalid handle does nothing. Setters return the handle so they chain:
//
//   tweens.Scale(icon, 1.0f, 0.5f).SetEase(Ease::OutBack).SetUpdate(true).OnComplete(done);
//
// Timing setters (delay, loops) and From take effect only before the tween starts (its first
// step after the delay). A tween inside a sequence is controlled through its sequence: its
// own play, pause, kill and timing operations report an error and do nothing.
class Tween {
 public:
  Tween() = default;

  bool Valid() const;
  explicit operator bool() const { return Valid(); }
  bool IsPlaying() const;   // valid and advancing (also while waiting out its delay)
  bool IsComplete() const;  // reached its end (only observable with auto-kill off)
  bool IsNested() const;    // inside a sequence
  // One cycle, and all cycles (-1 for infinite loops); the delay is not included.
  float Duration() const;
  float FullDuration() const;
  // Time played, all cycles together (for an endless loop, within its current pair of cycles).
  float Elapsed() const;

  // ---- settings
  Tween& SetEase(Ease ease);
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  // `loops` cycles in all; -1 loops forever (not allowed inside a sequence).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs on real time (ignores the time scale, so it plays while the game is paused) when
  // `realTime` is true; on game time otherwise (the default). Inside a sequence the sequence's
  // clock counts.
  Tween& SetUpdate(bool realTime);
  // The end value is an offset from the start value (for rotations, a rotation applied after it).
  Tween& SetRelative(bool relative = true);
  // With auto-kill off a completed tween stays, to be replayed (Restart, PlayBackwards).
  Tween& SetAutoKill(bool autoKill);
  // Replaces the target: key for per-target control and lifetime.
  Tween& SetTarget(const TweenTarget& target);
  // Also dies with `owner` (for instance the component whose callbacks these are).
  Tween& SetLink(const Object& owner);
  // Starts from the given value instead of the current one, and moves the target there now.
  Tween& From(float value);
  Tween& From(const glm::vec3& value);  // for rotations: Euler degrees
  Tween& From(const glm::vec4& value);
  Tween& From(const glm::quat& value);

  // ---- callbacks; none runs after the target (or link) is gone
  Tween& OnStart(std::function<void()> callback);         // once, when it starts after its delay
  Tween& OnUpdate(std::function<void()> callback);        // each step it advances
  Tween& OnStepComplete(std::function<void()> callback);  // at the end of each cycle
  Tween& OnComplete(std::function<void()> callback);      // once, at the end of the last cycle

  // ---- control
  // Removes the tween; with `complete` it first jumps to its end (running the callbacks).
  void Kill(bool complete = false);
  // Jumps to the end and runs the remaining callbacks; no effect with infinite loops.
  void Complete();
  void Pause();
  void Play();
  void TogglePause();
  void PlayForward();
  void PlayBackwards();  // runs back toward the start and stops there
  void Restart(bool includeDelay = true);
  void Rewind();  // back to the start, paused
  // Jumps to `seconds` of played time (all cycles together).
  void Goto(float seconds, bool andPlay = false);

  bool operator==(const Tween& other) const { return index_ == other.index_ && generation_ == other.generation_; }

 protected:
  friend class TweenSystem;
  Tween(std::weak_ptr<detail::TweenAnchor> anchor, std::uint32_t index, std::uint32_t generation)
      : anchor_(std::move(anchor)), index_(index), generation_(generation) {}
  TweenSystem* System() const;

  std::weak_ptr<detail::TweenAnchor> anchor_;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
