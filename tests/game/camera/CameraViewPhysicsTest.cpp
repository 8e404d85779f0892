/*
 * Runs the controller against a real box collider in the physics world, where being out of view
 * must take the collider out of the world and not merely clear a flag.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraViewColliderController.h"
#include "tests/game/GameTestSupport.h"

namespace {

// The controller on an object of the collision world: it finds the object's collider itself.
// (Objects without a renderer are checked at their position.)
TEST(CameraViewPhysics, TakesTheObjectsColliderOutOfTheWorldWhileItIsOutOfView) {
  gametest::Services services;
  engine::Scene scene;
  engine::GameObject& main = scene.CreateObject("Main Camera");
  main.SetTag("MainCamera");
  auto& camera = main.AddComponent<engine::Camera>();
  camera.SetPixelSize(1080, 1920);

  engine::GameObject& enemy = scene.CreateObject("Enemy");
  enemy.transform().SetPosition(camera.ViewportToWorldPoint({0.5f, 0.5f, 12.0f}));
  auto& collider = enemy.AddComponent<engine::BoxCollider>();
  auto& controller = enemy.AddComponent<game::CameraViewColliderController>();
  scene.Step();
  // No collider was assigned; the controller had found the one on its own object by the first
  // step.
  EXPECT_EQ(controller._collider.Get(), &collider);
  EXPECT_TRUE(collider.IsInWorld());

  enemy.transform().SetPosition(camera.ViewportToWorldPoint({0.5f, 1.5f, 12.0f}));
  // Waits longer than the 0.1 s between two checks, so the new position has been looked at.
  scene.RunFor(0.15);
  EXPECT_FALSE(collider.enabled());
  EXPECT_FALSE(collider.IsInWorld());
  // 1.1 is off the screen but inside the margin, which is enough to bring the collider back.
  enemy.transform().SetPosition(camera.ViewportToWorldPoint({1.1f, 0.5f, 12.0f}));
  scene.RunFor(0.15);
  EXPECT_TRUE(collider.IsInWorld());

  engine::GameObject& bare = scene.CreateObject("Bare");
  auto& lonely = bare.AddComponent<game::CameraViewColliderController>();
  scene.Step();
  // With no collider to switch, the controller turns itself off.
  EXPECT_FALSE(lonely.enabled());
}

}  // namespace
