#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// Handle to a sequence: a tween made of other tweens placed on its own timeline. Tweens added to
// a sequence belong to it: they run on its clock and are controlled through it. A sequence can
// be built until it starts (its first step); adding afterwards reports an error.
//
//   TweenSequence s = tweens.Sequence();
//   s.Append(tweens.Scale(model, squashed, 0.2f));  // one after the other
//   s.Append(tweens.Scale(model, original, 0.2f));
//   s.Join(tweens.Fade(...));                        // together with the previous one
//   s.AppendInterval(0.5f);                          // a pause
//   s.AppendCallback([] { ... });
//
// Its lifetime is its target when it has one, else the target of the first tween added that has
// one; killing, completing or pausing a target also affects every sequence that holds a tween of
// that target. Callbacks in a sequence run when it passes them playing forward.
class TweenSequence : public Tween {
 public:
  TweenSequence() = default;

  // At the end of the sequence.
  TweenSequence& Append(const Tween& tween);
  // At the start of the last tween, callback or interval added.
  TweenSequence& Join(const Tween& tween);
  // At `time` seconds from the sequence's start.
  TweenSequence& Insert(float time, const Tween& tween);
  TweenSequence& AppendInterval(float seconds);
  // Moves everything added so far `seconds` later.
  TweenSequence& PrependInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> callback);
  TweenSequence& InsertCallback(float time, std::function<void()> callback);

 private:
  friend class TweenSystem;
  using Tween::Tween;
  TweenSequence(const Tween& base) : Tween(base) {}
};

}  // namespace engine
