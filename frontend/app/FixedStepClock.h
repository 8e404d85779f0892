#pragma once

namespace frontend {

// Turns wall-clock time into whole simulation steps of 1/60 s. Time left over carries to the
// next frame; after a stall (a breakpoint, a dragged window) at most `maxStepsPerFrame` run and
// the rest is dropped, so the game slows down instead of spiralling.
class FixedStepClock {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0, int maxStepsPerFrame = 5)
      : step_(step), maxSteps_(maxStepsPerFrame) {}

  // Adds `elapsedSeconds` of wall clock; returns how many steps to run now.
  int Advance(double elapsedSeconds);
  // Fraction of a step carried over, 0..1.
  double Leftover() const { return accumulated_ / step_; }
  double Step() const { return step_; }
  void Reset() { accumulated_ = 0.0; }

 private:
  double step_;
  int maxSteps_;
  double accumulated_ = 0.0;
};

}  // namespace frontend
