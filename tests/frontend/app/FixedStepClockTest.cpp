/*
 * Checks, case by case, how many fixed steps the clock hands out for a sequence of measured frame
 * times.
 */
#include <gtest/gtest.h>

#include "frontend/app/FixedStepClock.h"

namespace {

using frontend::FixedStepClock;

TEST(FixedStepClock, WallClockBecomesWholeSteps) {
  struct Case {
    const char* what;
    std::vector<double> frames;  // elapsed seconds per frame
    std::vector<int> steps;
  };
  const double s = 1.0 / 60.0;
  const Case cases[] = {
      {"60 Hz display", {s, s, s}, {1, 1, 1}},
      {"measured a hair short", {0.0166665, 0.0166665}, {1, 1}},
      {"120 Hz display", {s / 2, s / 2, s / 2, s / 2}, {0, 1, 0, 1}},
      {"30 Hz display", {2 * s, 2 * s}, {2, 2}},
      {"uneven frames carry over", {0.7 * s, 0.7 * s, 0.7 * s}, {0, 1, 1}},
      {"a stall runs at most five and drops the rest", {1.0, s}, {5, 1}},
      {"clock going backwards", {-1.0, s}, {0, 1}},
  };
  for (const Case& c : cases) {
    // A fresh clock per case, since leftover time carries between calls. Frames of 0.7 steps add
    // up to 0.7, then 1.4, then 0.4 + 0.7 = 1.1, giving 0, 1 and 1.
    FixedStepClock clock(s, 5);
    std::vector<int> got;
    for (double dt : c.frames) got.push_back(clock.Advance(dt));
    EXPECT_EQ(got, c.steps) << c.what;
  }
}

}  // namespace
