/*
 * Checks that a constraint moves its own object to the weighted pose of its source transforms once
 * per frame, after the sources have moved. Sources are addressed by index, and each carries a
 * weight and offsets. Following needs the constraint switched on, its component enabled and a
 * living source, so a test sets these up, steps the scene and then reads the trap's pose.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/ParentConstraint.h"
#include "tests/support/TestScene.h"

using engine::ParentConstraint;

namespace {

void ExpectVec(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct ConstraintFixture : ::testing::Test {
  engine::Scene scene;
  // Members are built in the order written: the scene has to come first because the references
  // below point into it.
  engine::GameObject& wagon = scene.CreateObject("wagon");
  engine::GameObject& trap = scene.CreateObject("trap");
  ParentConstraint& constraint = trap.AddComponent<ParentConstraint>();
};

}  // namespace

TEST_F(ConstraintFixture, FollowsItsSourceWithOffsetsAfterLateUpdate) {
  constraint.AddSource(wagon.transform());
  constraint.SetTranslationOffset(0, glm::vec3(0, 3, 0));
  constraint.SetRotationOffset(0, glm::vec3(0, 90, 0));
  constraint.constraintActive = true;

  // The wagon moves and turns in its Update; the trap is placed after every LateUpdate.
  auto& mover = wagon.AddComponent<test::Probe>();
  mover.onUpdate = [&] {
    wagon.transform().Translate(glm::vec3(1, 0, 0));
    wagon.transform().SetRotation(engine::math::Euler(0, 90, 0));
  };
  // The wagon moves one unit along world X per frame, 2 after two frames, and the offset lifts the
  // trap by 3. The wagon's 90° yaw plus the 90° offset makes 180°. A trap placed before the
  // wagon's update would lag a frame behind, at x = 1.
  scene.Run(2);
  ExpectVec(trap.transform().Position(), glm::vec3(2, 3, 0));
  EXPECT_NEAR(engine::math::Angle(trap.transform().Rotation(), engine::math::Euler(0, 180, 0)), 0.0f, 0.01f);

  // The offset is in the source's local space: turned and scaled with it.
  constraint.SetTranslationOffset(0, glm::vec3(0, 0, 1));
  wagon.transform().SetLocalScale(glm::vec3(2.0f));
  mover.onUpdate = nullptr;
  scene.Step();
  // The wagon stays at x = 2, and its scale of 2 stretches the one-unit offset: 2 + 2 × 1 = 4.
  ExpectVec(trap.transform().Position(), glm::vec3(4, 0, 0));  // +Z turned 90° is +X
}

TEST_F(ConstraintFixture, WeightsBlendSourcesAndThePose) {
  engine::GameObject& other = scene.CreateObject("other");
  wagon.transform().SetPosition(glm::vec3(0, 0, 0));
  other.transform().SetPosition(glm::vec3(4, 0, 0));
  constraint.AddSource(wagon.transform(), 1.0f);
  constraint.AddSource(other.transform(), 3.0f);
  constraint.constraintActive = true;
  scene.Step();
  // Weights are normalised by their sum: (1 × 0 + 3 × 4) / (1 + 3) = 3.
  ExpectVec(trap.transform().Position(), glm::vec3(3, 0, 0));

  trap.transform().SetPosition(glm::vec3(3, 10, 0));
  constraint.weight = 0.5f;
  scene.Step();
  // The overall weight blends the trap's own pose with the target: halfway from y = 10 to y = 0 is
  // 5.
  ExpectVec(trap.transform().Position(), glm::vec3(3, 5, 0));
}

TEST_F(ConstraintFixture, InactiveOrSourcelessDoesNothing) {
  trap.transform().SetPosition(glm::vec3(7, 7, 7));
  constraint.AddSource(wagon.transform());
  scene.Step();  // not switched on
  ExpectVec(trap.transform().Position(), glm::vec3(7, 7, 7));

  constraint.constraintActive = true;
  constraint.SetEnabled(false);
  scene.Step();
  ExpectVec(trap.transform().Position(), glm::vec3(7, 7, 7));

  constraint.SetEnabled(true);
  scene.Destroy(wagon);
  scene.Step();  // the source goes at the end of this frame
  // Put back because the constraint was still active during the last frame and may have followed
  // the wagon before it went.
  trap.transform().SetPosition(glm::vec3(7, 7, 7));
  scene.Step();
  ExpectVec(trap.transform().Position(), glm::vec3(7, 7, 7));
  // A destroyed source keeps its slot and reads as null, so the indices of other sources do not
  // shift. It goes only when removed by hand.
  EXPECT_EQ(constraint.SourceTransform(0), nullptr);

  // An index out of range is refused on writing and reads as a zero offset, negative ones
  // included.
  EXPECT_FALSE(constraint.SetTranslationOffset(5, glm::vec3(1.0f)));
  EXPECT_EQ(constraint.GetRotationOffset(-1), glm::vec3(0.0f));
  EXPECT_TRUE(constraint.RemoveSource(0));
  EXPECT_EQ(constraint.SourceCount(), 0);
}
