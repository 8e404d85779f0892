#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/render/UiBatch.h"
#include "frontend/ui/SpriteAtlas.h"
#include "frontend/ui/UiPainter.h"

namespace {

using frontend::FillMethod;
using frontend::FillSettings;
using frontend::SpriteAtlas;
using frontend::UiBatch;
using frontend::UiPainter;
using frontend::UiRect;

const SpriteAtlas& Atlas() {
  static SpriteAtlas* atlas = [] {
    auto* a = new SpriteAtlas();
    a->Build();
    return a;
  }();
  return *atlas;
}

// Area covered by a batch's triangles, in the batch's x-y plane.
float Area(const UiBatch& batch) {
  float area = 0.0f;
  const auto& v = batch.Vertices();
  const auto& idx = batch.Indices();
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const glm::vec2 a(v[idx[i]].position), b(v[idx[i + 1]].position), c(v[idx[i + 2]].position);
    area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  }
  return area;
}

glm::vec2 MinOf(const UiBatch& batch) {
  glm::vec2 m{1e9f};
  for (const auto& v : batch.Vertices()) m = glm::min(m, glm::vec2(v.position));
  return m;
}
glm::vec2 MaxOf(const UiBatch& batch) {
  glm::vec2 m{-1e9f};
  for (const auto& v : batch.Vertices()) m = glm::max(m, glm::vec2(v.position));
  return m;
}

TEST(UiPainter, FillsCoverTheirAmountFromTheirOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    glm::vec2 expectedMin, expectedMax;  // of the drawn part of a 200 × 100 rect at the origin
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {0, 0}, {50, 100}}, {FillMethod::Horizontal, 1, 0.25f, {150, 0}, {200, 100}},
      {FillMethod::Vertical, 0, 0.5f, {0, 0}, {200, 50}},    {FillMethod::Vertical, 1, 0.5f, {0, 50}, {200, 100}},
      {FillMethod::Horizontal, 0, 1.7f, {0, 0}, {200, 100}},  // clamped
  };
  for (const Case& c : cases) {
    UiBatch batch;
    UiPainter painter(batch, Atlas(), nullptr);
    FillSettings fill;
    fill.method = c.method;
    fill.origin = c.origin;
    fill.amount = c.amount;
    painter.FilledImage({{0, 0}, {200, 100}}, Atlas().White(), glm::vec4(1), fill);
    EXPECT_EQ(MinOf(batch), c.expectedMin);
    EXPECT_EQ(MaxOf(batch), c.expectedMax);
  }
}

TEST(UiPainter, RadialFillReachesEachCornerAtAnEighth) {
  // Every eighth of a turn sweeps one of the eight triangles between the centre, a corner and
  // an edge's middle, which all have the same area whatever the rect's shape.
  for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.875f, 1.0f}) {
    for (int origin = 0; origin < 4; ++origin) {
      UiBatch batch;
      UiPainter painter(batch, Atlas(), nullptr);
      FillSettings fill;
      fill.method = FillMethod::Radial360;
      fill.origin = origin;
      fill.amount = amount;
      painter.FilledImage({{0, 0}, {120, 80}}, Atlas().White(), glm::vec4(1), fill);
      EXPECT_NEAR(Area(batch), amount * 120.0f * 80.0f, 0.01f * 120.0f * 80.0f) << amount << " from " << origin;
    }
  }
}

TEST(UiPainter, RadialFillSweepsClockwiseFromTheTop) {
  UiBatch batch;
  UiPainter painter(batch, Atlas(), nullptr);
  FillSettings fill;
  fill.method = FillMethod::Radial360;
  fill.origin = 2;  // top
  fill.amount = 0.25f;
  painter.FilledImage({{-50, -50}, {50, 50}}, Atlas().White(), glm::vec4(1), fill);
  // A quarter clockwise from twelve o'clock is the top-right quadrant (y up).
  EXPECT_GE(MinOf(batch).x, -0.01f);
  EXPECT_GE(MinOf(batch).y, -0.01f);
}

TEST(UiPainter, NineSliceKeepsCornersAndStretchesTheMiddle) {
  const auto& rounded = *Atlas().Find("Rounded");
  ASSERT_GT(rounded.border.x, 0.0f);
  UiBatch batch;
  UiPainter painter(batch, Atlas(), nullptr);
  painter.SlicedImage({{0, 0}, {400, 100}}, rounded, glm::vec4(1));
  EXPECT_EQ(batch.Indices().size(), 9u * 6u);
  // The bottom-left corner piece keeps the border's size.
  const auto& v = batch.Vertices();
  EXPECT_FLOAT_EQ(v[2].position.x, rounded.border.x);
  EXPECT_FLOAT_EQ(v[2].position.y, rounded.border.y);
  EXPECT_NEAR(Area(batch), 400.0f * 100.0f, 0.5f);

  // Smaller than both borders: they shrink to fit rather than overlap.
  UiBatch tiny;
  UiPainter small(tiny, Atlas(), nullptr);
  small.SlicedImage({{0, 0}, {20, 10}}, rounded, glm::vec4(1));
  EXPECT_NEAR(Area(tiny), 200.0f, 0.01f);
  EXPECT_EQ(MaxOf(tiny), glm::vec2(20, 10));
}

TEST(UiPainter, TheTransformPlacesAndInvisibleThingsAreSkipped) {
  UiBatch batch;
  UiPainter painter(batch, Atlas(), nullptr);
  painter.SetTransform(glm::translate(glm::mat4(1.0f), glm::vec3(10, 20, 0)) *
                       glm::scale(glm::mat4(1.0f), glm::vec3(2, 2, 1)));
  painter.Rect({{0, 0}, {5, 5}}, {1, 0, 0, 0.5f});
  EXPECT_EQ(MinOf(batch), glm::vec2(10, 20));
  EXPECT_EQ(MaxOf(batch), glm::vec2(20, 30));
  EXPECT_EQ(batch.Vertices()[0].color >> 24, 128u);
  // Fully transparent things are skipped outright.
  painter.Rect({{0, 0}, {5, 5}}, {1, 0, 0, 0.0f});
  EXPECT_EQ(batch.Vertices().size(), 4u);
}

}  // namespace
