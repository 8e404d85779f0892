#pragma once

#include "engine/time/Time.h"

namespace engine {

// Turns wall-clock frame times into a whole number of fixed simulation steps for a windowed
// loop. Leftover time carries over; after a long stall (a window drag, a breakpoint) at most
// `maxStepsPerFrame` steps run and the rest is dropped, so the game slows down instead of
// spiralling.
class FixedStepClock {
 public:
  explicit FixedStepClock(double step = Time::kStep, int maxStepsPerFrame = 5)
      : step_(step), maxSteps_(maxStepsPerFrame) {}

  // Adds `elapsedSeconds` of wall time; returns how many steps to run now.
  int Advance(double elapsedSeconds) {
    if (elapsedSeconds < 0.0) elapsedSeconds = 0.0;
    accumulator_ += elapsedSeconds;
    int steps = 0;
    while (accumulator_ + 1e-9 >= step_ && steps < maxSteps_) {
      accumulator_ -= step_;
      ++steps;
    }
    if (steps == maxSteps_ && accumulator_ >= step_) accumulator_ = 0.0;
    return steps;
  }

  // Fraction of a step waiting in the accumulator, for render interpolation.
  double Alpha() const { return accumulator_ / step_; }

 private:
  double step_;
  int maxSteps_;
  double accumulator_ = 0.0;
};

}  // namespace engine
