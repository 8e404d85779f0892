/*
 * Checks the magnet, which gathers items when it starts and then pulls those within reach closer
 * each frame until they arrive and are destroyed. The layer mask and the enable switch are set
 * before the first step, since the list of items is built then. The tests read that list directly
 * to tell an item that is merely out of reach from one that was never gathered. The tests at the
 * end cover the gravity modifier, which acts through a constant force on its body.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/utility/Magnet.h"

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using game::Magnet;

namespace {

// The default layer 3 matches the mask 1u << 3 used below, so an item is eligible unless a test
// passes another layer.
GameObject& Item(Scene& scene, const char* name, glm::vec3 at, int layer = 3) {
  GameObject& o = scene.CreateObject(name);
  o.SetLayer(layer);
  o.transform().SetPosition(at);
  return o;
}

}  // namespace

TEST(Magnet, OffItNeverMovesAnything) {
  Scene scene;
  GameObject& coin = Item(scene, "Coin", {1, 0, 0});
  // The magnet is never enabled here, so the coin stays put although it is only 1 away.
  scene.CreateObject("Magnet").AddComponent<Magnet>();
  scene.Run(60);
  EXPECT_EQ(coin.transform().Position(), glm::vec3(1, 0, 0));
}

TEST(Magnet, PullsFasterAndFasterAndDestroysOnArrival) {
  Scene scene;
  GameObject& coin = Item(scene, "Coin", {2, 0, 0});
  GameObject& far = Item(scene, "Far", {6, 0, 0});
  GameObject& other = Item(scene, "OtherLayer", {1, 0, 0}, 5);
  auto& magnet = scene.CreateObject("Magnet").AddComponent<Magnet>();
  magnet.setLayerMask(1u << 3);
  magnet.setEnableMagnet(true);
  // A Ref turns false once its object is destroyed, while the plain reference coin must not be
  // used after that.
  Ref<GameObject> coinRef(coin);
  // Each frame, from the frame it starts in, it closes the fraction dt × speed of the remaining
  // distance and the speed rises by 0.1.
  float expected = 2.0f, speed = 3.0f;
  const float dt = engine::Time::kStep;
  for (int i = 0; i < 6; ++i) {
    scene.Step();
    // The distance shrinks before the speed rises. Frame 0 gives 2 - 2 × 3 / 60 = 1.9 and frame 1
    // gives 1.9 - 1.9 × 3.1 / 60, about 1.802. Swapping the two lines would use 3.1 in frame 0
    // already.
    expected -= expected * dt * speed;
    speed += 0.1f;
    EXPECT_NEAR(coin.transform().Position().x, expected, 1e-4) << "frame " << i;
  }
  // Coin and Far are listed, OtherLayer is not: the layer decides who enters the list, the
  // distance only who is pulled.
  ASSERT_EQ(magnet.m_listItems.size(), 2u);
  EXPECT_NEAR(magnet.m_listItems[0].speed, 3.0f + 0.1f * 6, 1e-4);
  EXPECT_FLOAT_EQ(magnet.m_listItems[1].speed, 3.0f);  // out of reach: not pulled, not sped up
  EXPECT_EQ(far.transform().Position(), glm::vec3(6, 0, 0));  // out of reach
  EXPECT_EQ(other.transform().Position(), glm::vec3(1, 0, 0));  // not on a chosen layer
  scene.Run(600);
  EXPECT_FALSE(coinRef);
  EXPECT_EQ(magnet.m_listItems.size(), 1u);
}

TEST(Magnet, ObjectsCreatedAfterItStartedAndItsOwnHierarchyAreNeverPulled) {
  Scene scene;
  GameObject& holder = scene.CreateObject("Player");
  GameObject& magnetObject = scene.CreateObject("Magnet", &holder.transform());
  GameObject& child = scene.CreateObject("Trail", &magnetObject.transform());
  // Close enough to be pulled and destroyed quickly if the magnet's own hierarchy were not left
  // out.
  child.transform().SetLocalPosition({0.05f, 0, 0});
  auto& magnet = magnetObject.AddComponent<Magnet>();
  magnet.setEnableMagnet(true);
  scene.Step();
  EXPECT_TRUE(magnet.m_listItems.empty());
  // Created after the first step, when the list is already built, so even 120 frames at a distance
  // of 0.5 do not move it.
  GameObject& late = Item(scene, "Late", {0.5f, 0, 0}, 0);
  scene.Run(120);
  EXPECT_EQ(late.transform().Position(), glm::vec3(0.5f, 0, 0));
  EXPECT_FALSE(magnetObject.IsDestroyRequested());
  EXPECT_FALSE(child.IsDestroyRequested());
}

TEST(Magnet, AnItemDestroyedElsewhereLeavesTheListWhileTheOthersArePulledOn) {
  Scene scene;
  GameObject& taken = Item(scene, "Taken", {2, 0, 0});
  GameObject& coin = Item(scene, "Coin", {0, 0, 3});
  auto& magnet = scene.CreateObject("Magnet").AddComponent<Magnet>();
  magnet.setLayerMask(1u << 3);
  magnet.setEnableMagnet(true);
  scene.Step();
  ASSERT_EQ(magnet.m_listItems.size(), 2u);
  // Picked up by something else on the way in.
  scene.Destroy(taken);
  // Carries out the destruction now, so the next step meets a list entry whose object is already
  // gone.
  scene.FlushDestroys();
  scene.Step();
  EXPECT_EQ(magnet.m_listItems.size(), 1u);
  // Measured after the step that dropped the lost entry, to show that the remaining coin is still
  // pulled.
  const float before = coin.transform().Position().z;
  scene.Step();
  EXPECT_LT(coin.transform().Position().z, before);
  Ref<GameObject> coinRef(coin);
  scene.Run(600);
  EXPECT_FALSE(coinRef);
  EXPECT_TRUE(magnet.m_listItems.empty());
}

#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/utility/GravityModifier.h"

// The expected value is the upward force. Floating gives the opposite of gravity's y and ignores
// the factor: with gravity -20 and factor 0 it is 20. Otherwise the factor is used as it stands,
// sign included, even where gravity is zero.
TEST(GravityModifier, FloatingCancelsGravityOtherwiseTheFactorIsUsed) {
  struct Case {
    bool floating;
    float factor;
    glm::vec3 gravity;
    float expected;
  };
  for (const Case& c : {Case{true, 3.0f, {0, -9.81f, 0}, 9.81f}, Case{true, 0.0f, {0, -20.0f, 0}, 20.0f},
                        Case{false, -4.0f, {0, -9.81f, 0}, -4.0f}, Case{false, 2.5f, {0, 0, 0}, 2.5f}}) {
    Scene scene;
    engine::PhysicsWorld::Of(scene).SetGravity(c.gravity);
    GameObject& body = scene.CreateObject("Balloon");
    auto& modifier = body.AddComponent<game::GravityModifier>();
    modifier.isFloating = c.floating;
    modifier.gravityFactor = c.factor;
    scene.Step();
    // The test adds no ConstantForce itself, so finding one shows that the modifier brought it.
    auto* force = body.GetComponent<engine::ConstantForce>();
    ASSERT_NE(force, nullptr);
    EXPECT_EQ(force->RelativeForce(), glm::vec3(0.0f, c.expected, 0.0f));
  }
}

TEST(GravityModifier, AFloatingBodyHoldsItsHeight) {
  Scene scene;
  GameObject& body = scene.CreateObject("Balloon");
  body.transform().SetPosition({0, 5, 0});
  body.AddComponent<engine::Rigidbody>();
  body.AddComponent<game::GravityModifier>().isFloating = true;
  // Under a gravity of 9.81, a free fall of 2 s would cover about 19.6, far beyond the tolerance.
  scene.RunFor(2.0);
  EXPECT_NEAR(body.transform().Position().y, 5.0f, 1e-3);
}
