/*
 * Steps small scenes through fixed time steps and compares velocities, positions and contact
 * events with values worked out by hand. The fixture gives each test a fresh scene and log; a test
 * adds objects, colliders and bodies, then advances the scene. Recorders write the events they
 * hear into the shared log as they arrive, so comparing the whole log checks the order of events
 * as well as their number. Many expected values depend on the step length, the default mass of 1
 * and the ground's top face lying at y = 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::Collider;
using engine::ConstantForce;
using engine::ForceMode;
using engine::GameObject;
using engine::Layers;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::Scene;
using namespace physics_test;
namespace math = engine::math;
using Log = std::vector<std::string>;

namespace {

constexpr float kDt = engine::Time::kStep;

// Compares each axis on its own with an absolute tolerance, so eps does not grow with the size of
// the values. The checks are non-fatal: a wrong x still lets y and z be reported.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct BodyWorld : ::testing::Test {
  // The box is 1 thick and centred at y = -0.5, which puts its top face at y = 0; resting heights
  // and contact points rely on that. Its recorder puts the ground's side of each contact into the
  // log too.
  GameObject& Ground() {
    GameObject& ground = MakeObject(scene, "ground", {0, -0.5f, 0}, Layers::kGround);
    AddBox(ground, {200, 1, 200});
    ground.AddComponent<Recorder>(&log);
    return ground;
  }
  // The mass is left at its default. The body finds colliders that were added before it, so tests
  // may add the shape first.
  Rigidbody& Body(GameObject& go, bool gravity = true) {
    auto& b = go.AddComponent<Rigidbody>();
    b.SetUseGravity(gravity);
    return b;
  }

  // Recorders keep a plain pointer to this log. Members are destroyed in reverse order of
  // declaration, so moving it below the scene would leave them with a dangling pointer during
  // teardown.
  Log log;  // outlives the scene
  Scene scene;
};

}  // namespace

TEST_F(BodyWorld, GravityAccumulatesStepByStepAndCanBeChangedOrSwitchedOff) {
  GameObject& faller = MakeObject(scene, "faller", {0, 100, 0});
  Rigidbody& body = Body(faller);
  GameObject& floater = MakeObject(scene, "floater", {10, 100, 0});
  Rigidbody& drifting = Body(floater, false);
  drifting.SetVelocity({1, 0, 0});
  auto& world = PhysicsWorld::Of(scene);
  EXPECT_EQ(world.Gravity(), glm::vec3(0, -9.81f, 0));

  scene.Run(60);
  // With g = 9.81 and 60 steps of 1/60 s, the fall below is 9.81 * 1830 / 3600, about 4.987, so y
  // ends near 95.013. Updating the position before the velocity would give a shorter fall and miss
  // the tolerance.
  EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
  // Semi-implicit Euler: after n steps the fall is g·dt²·n(n+1)/2.
  EXPECT_NEAR(faller.transform().Position().y, 100 - 9.81f * kDt * kDt * 60 * 61 / 2, 1e-3f);
  ExpectNear(floater.transform().Position(), {11, 100, 0});

  world.SetGravity({0, -3, 0});
  world.SetGravity({0, std::nanf(""), 0});  // refused
  scene.Step();
  // Had the NaN replaced the gravity, the velocity would be NaN here. The step uses the last
  // accepted value, -3, and adds -0.05 to the speed already gained.
  EXPECT_NEAR(body.Velocity().y, -9.81f - 3 * kDt, 1e-4f);
  body.SetUseGravity(false);
  scene.Step();
  EXPECT_NEAR(body.Velocity().y, -9.81f - 3 * kDt, 1e-4f);
}

TEST_F(BodyWorld, KinematicBodiesAreMovedOnlyByTheirTransform) {
  GameObject& go = MakeObject(scene, "k", {0, 5, 0});
  Rigidbody& body = Body(go);
  body.SetIsKinematic(true);
  body.SetVelocity({3, 0, 0});
  // The impulse must be dropped, not saved up: once the body is dynamic again, the last check
  // still expects y to be 2.
  body.AddForce({0, 100, 0}, ForceMode::kImpulse);
  scene.Run(10);
  ExpectNear(go.transform().Position(), {0, 5, 0});
  body.MovePosition({1, 2, 3});
  ExpectNear(go.transform().Position(), {1, 2, 3});
  // Switched back to dynamic it keeps the velocity it was given.
  body.SetIsKinematic(false);
  // Gravity goes off before the step so that the stored velocity alone moves the body: 3 * kDt =
  // 0.05 along X.
  body.SetUseGravity(false);
  scene.Step();
  ExpectNear(go.transform().Position(), {1 + 3 * kDt, 2, 3});
}

TEST_F(BodyWorld, ForceModes) {
  // Impulse and velocity change act inside AddForce, so they show before any step. Force and
  // acceleration wait for the next step and are scaled by its length. Only force and impulse are
  // divided by the mass.
  struct Case {
    ForceMode mode;
    glm::vec3 velocityBeforeStep, velocityAfterStep;
  };
  // Mass 2, a push of 10 along X.
  const Case cases[] = {
      {ForceMode::kForce, {0, 0, 0}, {5 * kDt, 0, 0}},
      {ForceMode::kAcceleration, {0, 0, 0}, {10 * kDt, 0, 0}},
      {ForceMode::kImpulse, {5, 0, 0}, {5, 0, 0}},
      {ForceMode::kVelocityChange, {10, 0, 0}, {10, 0, 0}},
  };
  for (const Case& c : cases) {
    GameObject& go = MakeObject(scene, "b", {0, 0, 0});
    Rigidbody& body = Body(go, false);
    ASSERT_TRUE(body.SetMass(2));
    // A refused mass must leave the 2 in place. The cases below depend on it: 10 / 2 gives 5 for
    // the impulse and 5 * kDt for the force.
    EXPECT_FALSE(body.SetMass(0));
    EXPECT_FALSE(body.SetMass(-1));
    body.AddForce({10, 0, 0}, c.mode);
    ExpectNear(body.Velocity(), c.velocityBeforeStep, 1e-6f);
    scene.Step();
    ExpectNear(body.Velocity(), c.velocityAfterStep, 1e-6f);
    scene.Step();  // forces last one step only
    ExpectNear(body.Velocity(), c.velocityAfterStep, 1e-6f);
    scene.Destroy(go);
  }
  // A relative force pushes along the body's own axes.
  GameObject& turned = MakeObject(scene, "turned", {0, 0, 0});
  // A quarter turn about Y carries local +Z onto world +X, so the local push along Z must show up
  // as world velocity along X.
  turned.transform().SetRotation(math::Euler(0, 90, 0));
  Rigidbody& body = Body(turned, false);
  body.AddRelativeForce({0, 0, 1}, ForceMode::kVelocityChange);
  ExpectNear(body.Velocity(), {1, 0, 0}, 1e-5f);
}

TEST_F(BodyWorld, ConstantForceInTheBodysFrameAndAFloatingBody) {
  // Turned so that local +Z points along world +X.
  GameObject& rocket = MakeObject(scene, "rocket", {0, 0, 0});
  rocket.transform().SetRotation(math::Euler(0, 90, 0));
  auto& thrust = rocket.AddComponent<ConstantForce>();  // brings its own Rigidbody
  Rigidbody* body = rocket.GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  body->SetUseGravity(false);
  thrust.SetRelativeForce({0, 0, 2});
  thrust.SetForce({0, 1, 0});
  scene.Run(30);
  // The relative force is turned into world +X and the plain force stays on world Y. Over 30
  // steps, half a second, mass 1 gains 1 along X and 0.5 along Y.
  ExpectNear(body->Velocity(), {2 * 30 * kDt, 30 * kDt, 0}, 1e-4f);
  thrust.SetEnabled(false);
  const glm::vec3 v = body->Velocity();
  scene.Run(5);
  ExpectNear(body->Velocity(), v, 1e-6f);

  // A floating body: a constant upward force equal to gravity (mass 1) keeps it in place.
  GameObject& balloon = MakeObject(scene, "balloon", {0, 10, 0});
  balloon.transform().SetRotation(math::Euler(0, 37, 0));  // turning about Y keeps local up
  Body(balloon);
  auto& lift = balloon.AddComponent<ConstantForce>();
  lift.SetRelativeForce({0, -PhysicsWorld::Of(scene).Gravity().y, 0});
  // Two seconds of free fall would drop it by almost 20, so even a small mismatch between lift and
  // gravity would exceed the tolerance.
  scene.Run(120);
  ExpectNear(balloon.transform().Position(), {0, 10, 0}, 1e-3f);
}

TEST_F(BodyWorld, ShapesLandAndRestOnTheGroundWithOneContact) {
  struct Case {
    std::string name;
    std::function<void(GameObject&)> add;
    // Half the shape's height, since the origin is at its centre: the capsule's 2.0 is its full
    // length including the caps, giving 1.0, and the box's 0.4 gives 0.2.
    float restHeight;  // of the object's origin
  };
  const Case cases[] = {
      {"sphere", [](GameObject& go) { AddSphere(go, 0.5f); }, 0.5f},
      {"upright capsule", [](GameObject& go) { go.AddComponent<engine::CapsuleCollider>(0.3f, 2.0f); }, 1.0f},
      {"box", [](GameObject& go) { AddBox(go, {1, 0.4f, 2}); }, 0.2f},
  };
  Ground();
  float x = 0;
  for (const Case& c : cases) {
    // Earlier shapes stay in the scene, so each new one lands 10 further along X, where it cannot
    // touch them.
    x += 10;
    log.clear();
    GameObject& go = MakeObject(scene, c.name, {x, 3, 5});
    c.add(go);
    auto& recorder = go.AddComponent<Recorder>(&log);
    Rigidbody& body = Body(go);
    // The longest drop, 2.8 for the box, takes about 0.76 s, which leaves over a second of resting
    // in which a repeated hit would show up.
    scene.RunFor(2);
    EXPECT_NEAR(go.transform().Position().y, c.restHeight, 0.01f) << c.name;
    EXPECT_NEAR(body.Velocity().y, 0, 1e-3f) << c.name;
    // Both sides hear the first touch, once, although it keeps resting there.
    EXPECT_EQ(log, (Log{"ground hit " + c.name, c.name + " hit ground"})) << c.name;
    ASSERT_EQ(recorder.hits.size(), 1u) << c.name;
    const engine::Collision& hit = recorder.hits[0];
    EXPECT_EQ(hit.collider->gameObject().Name(), "ground");
    EXPECT_EQ(&hit.gameObject(), scene.Find("ground"));
    EXPECT_EQ(hit.thisCollider, go.GetComponent<Collider>());
    ExpectNear(hit.point, {x, 0, 5}, 0.02f);
    ExpectNear(hit.normal, {0, 1, 0}, 1e-4f);
    // This is the speed at the moment of impact, before the contact stops the body. The shortest
    // drop, 2 for the capsule, reaches about 6.3, so -5 leaves some room.
    EXPECT_LT(hit.relativeVelocity.y, -5.0f) << c.name;
  }
  // The ground's view: the body's collider, the normal pointing back at it.
  const auto& groundHits = scene.Find("ground")->GetComponent<Recorder>()->hits;
  // Clearing the log in the loop empties only the text; the ground's recorder keeps its hits
  // across all three cases, with the sphere first.
  ASSERT_EQ(groundHits.size(), 3u);
  ExpectNear(groundHits[0].normal, {0, -1, 0}, 1e-4f);
  EXPECT_NE(groundHits[0].rigidbody, nullptr);
  EXPECT_EQ(groundHits[0].collider->gameObject().Name(), "sphere");
}

TEST_F(BodyWorld, LeavingAndTouchingAgainIsANewContact) {
  Ground();
  GameObject& ball = MakeObject(scene, "ball", {0, 0.5f, 0});
  AddSphere(ball, 0.5f);
  auto& recorder = ball.AddComponent<Recorder>(&log);
  Rigidbody& body = Body(ball);
  // The ball starts exactly touching the ground, so the first contact needs no fall, and the
  // remaining steps must not count it again.
  scene.Run(5);
  EXPECT_EQ(recorder.hits.size(), 1u);
  body.SetVelocity({0, 5, 0});
  scene.RunFor(0.5);
  // At 0.5 s the height is about 0.5 + 2.5 - 1.23 = 1.77, well clear of the ground. The flight
  // lasts about 1.02 s, so the next 1.5 s include the landing.
  EXPECT_GT(ball.transform().Position().y, 1.0f);
  scene.RunFor(1.5);
  EXPECT_EQ(recorder.hits.size(), 2u);
}

TEST_F(BodyWorld, BodiesStopAtWallsAndKinematicBodiesAndShareWithOtherBodies) {
  // A wall: a static box; a door: a kinematic body's box.
  GameObject& wall = MakeObject(scene, "wall", {5, 0, 0});
  AddBox(wall, {1, 4, 4});
  GameObject& door = MakeObject(scene, "door", {5, 0, 10});
  AddBox(door, {1, 4, 4});
  Body(door).SetIsKinematic(true);
  for (float z : {0.0f, 10.0f}) {
    GameObject& go = MakeObject(scene, "ball", {0, 0, z});
    AddSphere(go, 0.5f);
    Body(go, false).SetVelocity({10, 0, 0});
  }
  scene.RunFor(1);
  for (GameObject* go : scene.FindObjectsNameContains("ball")) {
    // The near face is at 5 - 0.5 = 4.5, and the radius of 0.5 stops the centre at 4.0.
    // Unhindered, the ball would have reached 10.
    EXPECT_NEAR(go->transform().Position().x, 4.0f, 0.01f);
    EXPECT_NEAR(go->GetComponent<Rigidbody>()->Velocity().x, 0.0f, 1e-4f);
  }
  ExpectNear(door.transform().Position(), {5, 0, 10});

  // Equal bodies: the moving one hands on its motion (no bounce), momentum is kept.
  GameObject& a = MakeObject(scene, "a", {0, 0, 40});
  AddSphere(a, 0.5f);
  Rigidbody& ba = Body(a, false);
  ba.SetVelocity({4, 0, 0});
  GameObject& b = MakeObject(scene, "b", {2, 0, 40});
  AddSphere(b, 0.5f);
  Rigidbody& bb = Body(b, false);
  scene.RunFor(1);
  EXPECT_NEAR(ba.Velocity().x + bb.Velocity().x, 4.0f, 1e-3f);
  // With equal masses and no bounce both end at 4 / 2 = 2. The last check allows 0.02 of overlap
  // below the 1.0 between touching centres.
  EXPECT_NEAR(ba.Velocity().x, 2.0f, 1e-3f);
  EXPECT_GE(b.transform().Position().x - a.transform().Position().x, 1.0f - 0.02f);
}

TEST_F(BodyWorld, TriggerBodiesPassThroughAndColliderAndBodyObjectsBothHear) {
  Ground();
  // A falling trigger goes through the ground, reporting trigger events instead.
  GameObject& ghost = MakeObject(scene, "ghost", {0, 1, 0});
  AddSphere(ghost, 0.25f, true);
  ghost.AddComponent<Recorder>(&log);
  Body(ghost);
  // A body whose collider sits on a child: the child's and the body's objects both hear.
  GameObject& shell = MakeObject(scene, "shell", {20, 2, 0});
  shell.AddComponent<Recorder>(&log);
  Body(shell);
  GameObject& core = scene.CreateObject("core", &shell.transform());
  AddSphere(core, 0.5f);
  core.AddComponent<Recorder>(&log);
  scene.RunFor(1.5);
  EXPECT_LT(ghost.transform().Position().y, -2.0f);
  // Timing fixes this order. The ghost reaches the ground after falling 0.75 (about 0.39 s), the
  // core after 1.5 (0.55 s), and the ghost leaves the underside after 2.25 (0.68 s). The ground
  // hears one hit, named after the collider's object, though two objects on the other side hear
  // it.
  EXPECT_EQ(log, (Log{"ground enter ghost", "ghost enter ground", "ground hit core", "core hit ground",
                      "shell hit ground", "ground exit ghost", "ghost exit ground"}));
}

TEST_F(BodyWorld, AShotThatSwitchesItsColliderOffOnItsFirstHitHearsNoSecond) {
  // Landing in a corner: ground and a wall are touched in the same step.
  Ground();
  GameObject& wall = MakeObject(scene, "wall", {1, 1, 0});
  AddBox(wall, {1, 2, 4});
  wall.AddComponent<Recorder>(&log);
  // The sphere already overlaps both: its bottom is at -0.05 and its right edge at 0.6, past the
  // wall's face at 0.5. Both contacts are therefore found in a single step.
  GameObject& shot = MakeObject(scene, "shot", {0.2f, 0.35f, 0});
  auto& collider = AddSphere(shot, 0.4f);
  auto& recorder = shot.AddComponent<Recorder>(&log);
  // The collider is switched off while contacts are still being delivered. The remaining contact
  // must then be dropped for both sides, or the log would hold four entries.
  recorder.onHit = [&](const engine::Collision&) { collider.SetEnabled(false); };
  Body(shot);
  scene.Step();
  EXPECT_EQ(recorder.hits.size(), 1u);
  EXPECT_EQ(log.size(), 2u) << "the shot's hit and the one it hit";
  scene.Run(30);
  EXPECT_EQ(recorder.hits.size(), 1u);
  EXPECT_LT(shot.transform().Position().y, 0.0f) << "without a collider it falls through";
}

TEST_F(BodyWorld, ADisabledBodyStopsAndItsCollidersBecomeStatic) {
  GameObject& go = MakeObject(scene, "b", {0, 10, 0});
  auto& collider = AddSphere(go, 0.5f);
  Rigidbody& body = Body(go);
  EXPECT_EQ(collider.AttachedRigidbody(), &body);
  auto& world = PhysicsWorld::Of(scene);
  EXPECT_EQ(world.BodyCount(), 1u);
  body.SetEnabled(false);
  // Disabling takes the body out of the world but leaves the collider in place without an owner;
  // enabling links the two again.
  EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
  EXPECT_EQ(world.BodyCount(), 0u);
  scene.Run(10);
  ExpectNear(go.transform().Position(), {0, 10, 0});
  body.SetEnabled(true);
  EXPECT_EQ(collider.AttachedRigidbody(), &body);
  // Removal takes effect during the following step, so the counts are read only after it.
  scene.Destroy(go);
  scene.Step();
  EXPECT_EQ(world.BodyCount(), 0u);
  EXPECT_EQ(world.ColliderCount(), 0u);
}
