/*
 * Fires trap projectiles at enemies in a live scene and checks the damage, push, burn and removal
 * that follow. The fixture seeds the scene's random source, makes enemies that never start, and
 * launches shots from a template whose values are set before the object wakes. A test places its
 * targets, fires, runs simulated time and then compares lost health. Run lengths are tied to the
 * speed of 20 units per second, because a shot that has hit exists only briefly afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Tags.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/economy/EnemyResourcesManager.h"
#include "game/enemies/EnemyAIController.h"
#include "game/traps/TrapProjectile.h"

using game::EnemyAIController;
using game::TrapProjectile;

namespace {

// Members are destroyed in reverse order: the templates go first, then the scene, then the prefs,
// and last the store they are bound to.
class TrapProjectileTest : public ::testing::Test {
 protected:
  TrapProjectileTest() {
    scene.random().Seed(7);
    scene.Load([](engine::Scene&) {});
  }

  // An enemy whose body is a ball of radius 0.5 around its position.
  EnemyAIController& Enemy(const glm::vec3& position) {
    engine::GameObject& object = scene.CreateObject("Enemy");
    object.SetTag(std::string(engine::Tags::kEnemy));
    object.SetLayer(engine::Layers::kEnemy);
    object.transform().SetPosition(position);
    object.AddComponent<engine::SphereCollider>(0.5f);
    auto& enemy = object.AddComponent<EnemyAIController>();
    enemy.SetEnabled(false);  // so it never starts: its health is filled here instead
    enemy.currentHealth = enemy.maxHealth;
    return enemy;
  }

  // A projectile fired from `from` toward +Z; `configure` sets its values before it wakes.
  TrapProjectile& Fire(const glm::vec3& from, std::function<void(TrapProjectile&)> configure) {
    // The callable is copied into the template because the template outlives this call. Another
    // Fire replaces tmpl and destroys the earlier template.
    tmpl = std::make_unique<engine::ObjectTemplate>("Bolt", [configure](engine::GameObject& root) {
      root.AddComponent<engine::SphereCollider>(0.2f);
      auto& p = root.AddComponent<TrapProjectile>();
      p.speed = 20.0f;
      p.damage = 40.0f;
      // Without critical hits the base damage of 40 can be compared exactly.
      p.criticalChance = 0.0f;
      // Runs after the defaults so a test can override them; an empty function keeps them.
      if (configure) configure(p);
    });
    engine::GameObject& shot = scene.Instantiate(*tmpl, from, engine::math::kIdentity);
    return *shot.GetComponent<TrapProjectile>();
  }

  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs{store};
  engine::Scene scene;
  std::unique_ptr<engine::ObjectTemplate> tmpl;
  engine::ObjectTemplate hitFX{"HitFX", [](engine::GameObject&) {}};
};

float Lost(const EnemyAIController& e) { return e.maxHealth - e.currentHealth; }

}  // namespace

TEST_F(TrapProjectileTest, ItFliesAlongItsFacingAndHurtsTheEnemyItHitsThenStopsAndGoes) {
  EnemyAIController& target = Enemy({0, 1, 10});
  // At 1.2 to the side, 1.2 - 0.5 - 0.2 = 0.5 stays free between this body and the passing shot.
  EnemyAIController& bystander = Enemy({1.2f, 1, 10});
  TrapProjectile& p = Fire({0, 1, 0}, [this](TrapProjectile& t) {
    t.onHitVFX = &hitFX;
    t.knockbackForce = 4.0f;
    t.applyBurnEffect = true;
  });
  // Both p and body dangle once the shot is removed, so the final check asks this reference
  // instead.
  engine::Ref<engine::GameObject> shot(p.gameObject());
  engine::Rigidbody* body = p.body.Get();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->UseGravity());
  EXPECT_NEAR(body->Velocity().z, 20.0f, 1e-4f);
  // The surfaces meet when the shot is at z = 10 - 0.5 - 0.2 = 9.3, after about 0.465 s. Stopping
  // at 0.5 s sees the hit while the shot still exists.
  scene.RunFor(0.5);
  ASSERT_TRUE(shot);
  ASSERT_TRUE(p.HasHit());
  EXPECT_FLOAT_EQ(Lost(target), 40.0f + 5.0f);  // the hit, and the burn's first tick at once
  EXPECT_FLOAT_EQ(Lost(bystander), 0.0f);
  EXPECT_GT(target.pushForce.z, 0.0f) << "pushed away from the projectile";
  EXPECT_TRUE(target.isApplyingPassiveDamage);
  EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_NE(scene.Find("HitFX"), nullptr);
  scene.RunFor(0.15);
  EXPECT_FALSE(shot) << "removed 0.1 s after the hit without a trail";
}

TEST_F(TrapProjectileTest, WithAnAreaEveryEnemyAroundTheContactIsHurtByItsNearnessButAtLeastThreeTenths) {
  EnemyAIController& hit = Enemy({0, 1, 10});
  EnemyAIController& behind = Enemy({0, 1, 11.5f});
  // About 3.4 from the contact, so 1 - 3.4 / 4 = 0.15 falls below the floor of 0.3 and the loss is
  // 40 * 0.3 = 12.
  EnemyAIController& edge = Enemy({3.4f, 1, 9.5f});
  EnemyAIController& outside = Enemy({0, 1, 16});
  Fire({0, 1, 0}, [](TrapProjectile& t) {
    t.areaOfEffectRadius = 4.0f;
    t.canHitMultipleTargets = true;
    t.knockbackForce = 10.0f;
  });
  scene.RunFor(0.6);
  // Contact near (0, 1, 9.5): factors about 0.875, 0.5 and 0.15.
  EXPECT_NEAR(Lost(hit), 40.0f * 0.875f, 2.0f);
  // The contact point is only approximate: 2 health is 0.05 of the factor, or 0.2 units of
  // distance.
  EXPECT_NEAR(Lost(behind), 40.0f * 0.5f, 2.0f);
  // Compared exactly, since small shifts of the contact leave the floor in force.
  EXPECT_FLOAT_EQ(Lost(edge), 40.0f * 0.3f);
  EXPECT_FLOAT_EQ(Lost(outside), 0.0f);
  EXPECT_GT(glm::length(hit.pushForce), glm::length(behind.pushForce));
  EXPECT_GT(glm::length(behind.pushForce), glm::length(edge.pushForce));
}

TEST_F(TrapProjectileTest, HittingAnythingButAnEnemyHurtsNoOneAndAMissRemovesItselfInTime) {
  engine::GameObject& wall = scene.CreateObject("Wall");
  wall.transform().SetPosition({0, 1, 6});
  wall.AddComponent<engine::BoxCollider>(glm::vec3(4, 4, 0.5f));
  // Roughly 1.2 from the contact and well inside the radius of 3, so it would lose health if
  // striking a wall set off the area damage.
  EnemyAIController& near = Enemy({0.8f, 1, 6.6f});
  engine::Ref<TrapProjectile> p(Fire({0, 1, 0}, [](TrapProjectile& t) { t.areaOfEffectRadius = 3.0f; }));
  scene.RunFor(0.3);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->HasHit());
  EXPECT_FLOAT_EQ(Lost(near), 0.0f);

  // Flies 50 units aside, clear of the wall and the enemy, so its lifetime ends it: present at 0.9
  // s, gone by 1.1 s.
  TrapProjectile& miss = Fire({50, 1, 0}, [](TrapProjectile& t) { t.lifetime = 1.0f; });
  engine::Ref<engine::GameObject> shot(miss.gameObject());
  scene.RunFor(0.9);
  EXPECT_TRUE(shot);
  scene.RunFor(0.2);
  EXPECT_FALSE(shot);
}
