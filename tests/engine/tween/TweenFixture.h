/*
 * Gives tween tests a scene with one target object, its transform and a plain-value component.
 * FloatTo animates that component through a getter and a setter that counts writes, and Frames
 * advances the scene so the tweens move.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace tweentest {

// A component holding plain values for float and colour tweens.
class Gauge : public engine::Component {
 public:
  float value = 0.0f;
  glm::vec4 color{1.0f};
  int writes = 0;
};

struct TweenFixture : ::testing::Test {
  // Members are initialised in declaration order and the references below are obtained from the
  // scene, so it has to stay first.
  engine::Scene scene;
  engine::TweenSystem& tweens = engine::TweenSystem::For(scene);
  engine::GameObject& go = scene.CreateObject("target");
  engine::Transform& tr = go.transform();
  Gauge& gauge = go.AddComponent<Gauge>();

  engine::Tween FloatTo(float end, float duration) {
    return tweens.Float(
        gauge, [g = &gauge] { return g->value; },
        [g = &gauge](float v) {
          g->value = v;
          ++g->writes;
        },
        end, duration);
  }
  // Frames of 1/60 s.
  void Frames(int n) { scene.Run(n); }
};

inline void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace tweentest
