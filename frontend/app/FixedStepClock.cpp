#include "frontend/app/FixedStepClock.h"

namespace frontend {

int FixedStepClock::Advance(double elapsedSeconds) {
  if (elapsedSeconds > 0.0) accumulated_ += elapsedSeconds;
  // A hair of tolerance: 60 Hz vsync deltas measured as 0.016666 must still give one step.
  int steps = 0;
  while (accumulated_ + 1e-6 >= step_ && steps < maxSteps_) {
    accumulated_ -= step_;
    ++steps;
  }
  if (accumulated_ + 1e-6 >= step_) accumulated_ = 0.0;  // dropped: too far behind
  if (accumulated_ < 0.0) accumulated_ = 0.0;
  return steps;
}

}  // namespace frontend
