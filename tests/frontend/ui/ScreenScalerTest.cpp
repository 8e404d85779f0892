#include <gtest/gtest.h>

#include "frontend/ui/ScreenScaler.h"

namespace {

using frontend::ScreenScaler;

TEST(ScreenScaler, BlendsWidthAndHeightRatios) {
  struct Case {
    glm::vec2 drawable;
    float match;
    float expected;
  };
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1.0f},    // the reference itself
      {{540, 960}, 0.5f, 0.5f},      // same shape, half size
      {{1080, 2400}, 0.0f, 1.0f},    // tall phone, following the width
      {{1080, 2400}, 1.0f, 1.25f},   // following the height
      {{1080, 2400}, 0.5f, 1.118034f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ScreenScaler::Scale(c.drawable, ScreenScaler::kReference, c.match), c.expected, 1e-4f);
  }
  // Degenerate sizes (a minimised window) keep a usable scale.
  EXPECT_EQ(ScreenScaler::Scale({0, 0}), 1.0f);
}

}  // namespace
