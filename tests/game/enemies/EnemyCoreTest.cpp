/*
 * Checks what enemies share whatever their attack: being set up from their entry, damage and
 * death, slows, pushes and stuns, the choice of a target, markers, movement, pausing and riding a
 * wagon. Tests change the tuning and the variant's entry before Spawn, because the enemy is set up
 * from them there, and then read its fields directly. Some effects show within the call that
 * causes them, such as lost health and death events, while others need the scene to step, such as
 * the agent's speed or the removal of a dead enemy. Several exact numbers rest on the fixed frame
 * of 1/60 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/FloatingText.h"
#include "game/core/GameManager.h"
#include "game/economy/ResourcesManager.h"
#include "game/enemies/EnemyPropertySetter.h"
#include "game/enemies/EnemyTuning.h"
#include "game/train/CargoUnit.h"
#include "game/train/TrainController.h"
#include "tests/game/enemies/EnemyTestWorld.h"

using namespace game;
using enemytest::World;

namespace {

// Builds a text object in code, with the FloatingText component pointing at the Text beside it.
// The player's state stores only the address of the template, so a caller must keep the returned
// object in a variable for as long as hits can show a text.
engine::ObjectTemplate FloatingTextTemplate() {
  return engine::ObjectTemplate("FloatingText", [](engine::GameObject& root) {
    auto& text = root.AddComponent<engine::Text>();
    root.AddComponent<game::FloatingText>()._text = &text;
  });
}

// Used to tell whether a hit was shown: a hit that counts adds a text to the scene, and an ignored
// one adds none.
std::vector<game::FloatingText*> Texts(engine::Scene& scene) { return scene.FindObjectsOfType<game::FloatingText>(); }

}  // namespace

// Covers the whole set-up in one go with an elite thrower on hard, so that the factors for rank,
// variant and difficulty must all be multiplied together.
TEST(EnemyCore, InitialisationDressesTheEnemyFromItsCatalogueEntry) {
  World world;
  world.Behave(EnemyVariant::Zombie_Thrower, EnemyBehavior::ThrowingProjectile).attackDamage = 10.0f;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Thrower, {2, 0, 3}, EnemyType::Elite, eDifficulty::Hard);

  EXPECT_TRUE(enemy._isInitialized);
  EXPECT_FLOAT_EQ(enemy.maxHealth, 1250.0f);  // 100 × 2.5 (elite) × 2 (thrower) × 2.5 (hard)
  EXPECT_FLOAT_EQ(enemy.currentHealth, 1250.0f);
  EXPECT_FLOAT_EQ(enemy.attackDamage, 18.0f);
  // The bar's maximum has to follow the scaled health as well. With the maximum left at a lower
  // value, the slider could not show 1250.
  EXPECT_FLOAT_EQ(enemy.healthSlider->MaxValue(), 1250.0f);
  EXPECT_FLOAT_EQ(enemy.healthSlider->Value(), 1250.0f);
  EXPECT_EQ(enemy.behavior, EnemyBehavior::ThrowingProjectile);
  EXPECT_EQ(enemy.startPosition, glm::vec3(2, 0, 3));

  // The model is the container's first child; the placeholder is switched off; elites are bigger.
  ASSERT_TRUE(enemy.enemyObject);
  EXPECT_EQ(enemy.modelContainer->transform().GetChild(0), &enemy.enemyObject->transform());
  EXPECT_FALSE(enemy.placeholderRenderer->enabled());
  EXPECT_FLOAT_EQ(enemy.modelContainer->transform().LocalScale().x, 1.5f);
  // The catalogue's launch point is the model's part of that name.
  ASSERT_TRUE(enemy.projectileSpawnPoint);
  EXPECT_EQ(enemy.projectileSpawnPoint->Name(), "Muzzle");
  // The model has its own material in the definition's colour.
  ASSERT_TRUE(enemy.propertySetter);
  ASSERT_NE(enemy.propertySetter->GetMaterialInstance(), nullptr);
  EXPECT_EQ(enemy.propertySetter->GetMaterialInstance()->BaseColor(), glm::vec4(0.2f, 0.6f, 0.3f, 1.0f));
  EXPECT_TRUE(enemy.animator);
}

TEST(EnemyCore, RankColoursTheBarAndGivesABossItsBody) {
  World world;
  EnemyAIController& boss = world.Spawn(EnemyVariant::Boss, {0, 0, 0}, EnemyType::Boss);
  EXPECT_EQ(boss.healthSliderBackground->Color(), boss.bossHealthColor);
  // The boss's agent gets a very small radius for finding its way, while the collider that is hit
  // grows with the model. The two sizes are separate and must not be derived from each other.
  EXPECT_FLOAT_EQ(boss.agent->radius, 0.1f);
  EXPECT_FLOAT_EQ(boss.jumpHeight, 8.0f);
  EXPECT_FLOAT_EQ(boss.jumpDistance, 0.24f);
  // Its body and bar grow with its model (2.5 × 1.5).
  auto* body = dynamic_cast<engine::CapsuleCollider*>(boss.rootCollider.Get());
  ASSERT_NE(body, nullptr);
  // 0.45 × 3.75 = 1.6875. The same factor lifts the health bar, so it stays above the bigger
  // model.
  EXPECT_FLOAT_EQ(body->Radius(), 0.45f * 3.75f);
  EXPECT_FLOAT_EQ(boss.healthBarRoot->transform().LocalPosition().y, world.content.enemy.healthBar.height * 3.75f);

  EnemyAIController& elite = world.Spawn(EnemyVariant::Zombie_Basic, {3, 0, 0}, EnemyType::Elite);
  EXPECT_EQ(elite.healthSliderBackground->Color(), elite.eliteHealthColor);
  EXPECT_FLOAT_EQ(elite.jumpHeight, 2.0f);

  // Without a bar background a boss keeps its ordinary body.
  engine::GameObject& go = world.scene().Instantiate(world.enemyTemplate, {6, 0, 0}, engine::math::kIdentity);
  auto* bare = go.GetComponent<EnemyAIController>();
  bare->enemyVariant = EnemyVariant::Boss;
  bare->enemyType = EnemyType::Boss;
  // The enemy is set up in the step that follows, so its variant, rank and missing background must
  // be in place before it. Spawn would return with the set-up already done, too late for this
  // change.
  bare->healthSliderBackground = nullptr;
  world.scene().Step();
  EXPECT_FLOAT_EQ(bare->agent->radius, 0.45f);
  EXPECT_FLOAT_EQ(bare->jumpHeight, 2.0f);
}

TEST(EnemyCore, DamageIsScaledShownAndFlashed) {
  // One hit and what it should cause. The lost health is exact, while the text is rounded for
  // display: a loss of 0.25 shows as "- 0.2" though health falls by the full 0.25. Very small hits
  // keep more digits, as 0.05 does.
  struct Row {
    EnemyBehavior behavior;
    float damage;
    bool critical;
    float lost;
    const char* text;
    glm::vec4 color;
    float scale;
  };
  const glm::vec4 white(1.0f), red(1, 0, 0, 1);
  const Row rows[] = {
      {EnemyBehavior::Brute, 10.0f, true, 7.5f, "- 7.5", red, 1.0f},  // 10 × 1.5 ÷ 2
      {EnemyBehavior::Normal, 10.0f, false, 10.0f, "- 10", white, 0.5f},
      {EnemyBehavior::Normal, 4.0f, true, 6.0f, "- 6", red, 1.0f},
      {EnemyBehavior::Normal, 0.05f, false, 0.05f, "- 0.05", white, 0.5f},
      {EnemyBehavior::Brute, 0.5f, false, 0.25f, "- 0.2", white, 0.5f},  // halves to even
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    World world(0.0f);
    const engine::ObjectTemplate text = FloatingTextTemplate();
    world.AddPlayer({50, 0, 50}).GetComponent<PlayerStates>()->FloatingText = &text;
    // Armour is set for every row but lowers the damage only for the Brute behaviour: the Normal
    // row with a hit of 10 loses the full 10, where a brute would lose 5.
    world.Behave(EnemyVariant::Zombie_Brute, row.behavior).armorMultiplier = 2.0f;
    EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Brute, {0, 0, 0});

    enemy.TakeDamage(row.damage, row.critical);
    EXPECT_FLOAT_EQ(enemy.currentHealth, 100.0f - row.lost);
    EXPECT_FLOAT_EQ(enemy.healthSlider->Value(), 100.0f - row.lost);
    const auto texts = Texts(world.scene());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->_text->GetText(), row.text);
    EXPECT_EQ(texts[0]->_text->Color(), row.color);
    EXPECT_FLOAT_EQ(texts[0]->SetUpScale(), row.scale);
    EXPECT_TRUE(enemy.propertySetter->IsDamageEffectActive());
    EXPECT_TRUE(enemy.propertySetter->IsDeformationActive());
    // The image under the bar catches up with the health over 0.3 s.
    world.scene().RunFor(0.35);
    // The image shows a share of the health and not an amount: after a loss of 7.5 out of 100 it
    // must have come down to 0.925.
    EXPECT_NEAR(enemy.healthSliderSubstract->FillAmount(), (100.0f - row.lost) / 100.0f, 1e-4f);
  }
}

// Hits of zero or less must leave no trace at all: no lost health, no text and no flash. After
// death neither another hit nor a direct call of Die may report the death again.
TEST(EnemyCore, NoDamageAndNoDamageToTheDead) {
  World world(0.0f);
  const engine::ObjectTemplate text = FloatingTextTemplate();
  world.AddPlayer({50, 0, 50}).GetComponent<PlayerStates>()->FloatingText = &text;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 0});
  enemy.TakeDamage(0.0f, true);
  enemy.TakeDamage(-5.0f, false);
  EXPECT_FLOAT_EQ(enemy.currentHealth, 100.0f);
  EXPECT_TRUE(Texts(world.scene()).empty());
  EXPECT_FALSE(enemy.propertySetter->IsDamageEffectActive());

  int deaths = 0;
  engine::Subscription s = enemy.OnEnemyDeath.Subscribe([&](EnemyAIController&) { ++deaths; });
  enemy.TakeDamage(100.0f, false);
  ASSERT_TRUE(enemy.isDead);
  // Counted after the killing hit, which shows a text of its own. Only texts added by the later
  // hit would change the number.
  const std::size_t shown = Texts(world.scene()).size();
  enemy.TakeDamage(10.0f, false);
  enemy.Die();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(Texts(world.scene()).size(), shown);
}

// The order matters to listeners: the enemy's own event comes first, then the global one. Kills,
// coins and experience are booked in the same call, while the object itself lasts until the end of
// the step.
TEST(EnemyCore, DeathReportsCountsPaysAndRemovesTheEnemy) {
  World world(0.0f);
  world.content.enemy.hasDeathAnimation = false;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 0});
  enemy.enemyColorType = EnemyColorType::Gold;
  std::vector<std::string> log;
  engine::Subscription own = enemy.OnEnemyDeath.Subscribe([&](EnemyAIController& e) {
    log.push_back("own");
    EXPECT_EQ(&e, &enemy);
    // When listeners hear of the death, the agent and the collider are already off, so a handler
    // meets an enemy that no longer moves or blocks.
    EXPECT_FALSE(e.agent->enabled());
    EXPECT_FALSE(e.rootCollider->enabled());
  });
  engine::Subscription global =
      EnemyAIController::OnEnemyDeathGlobal.Subscribe([&](EnemyAIController&) { log.push_back("global"); });
  engine::Ref<engine::GameObject> handle = &enemy.gameObject();

  enemy.TakeDamage(150.0f, false);
  EXPECT_EQ(log, (std::vector<std::string>{"own", "global"}));
  EXPECT_EQ(world.services.store.GetInt("Kills_Zombie_Basic"), 1);
  EXPECT_EQ(world.services.store.GetInt("ColorKills_Zombie_Basic_Gold"), 1);
  EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::Coins), 3.0f);
  EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::XP), 2.0f);
  EXPECT_TRUE(handle);  // gone at the end of the step
  world.scene().Step();
  EXPECT_FALSE(handle);
}

TEST(EnemyCore, ADeathAnimationLeavesTheModelToFadeOut) {
  World world(0.0f);
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 0});
  // Both handles are taken while the enemy lives, because the model has to outlast it and can then
  // no longer be reached through the enemy.
  engine::Ref<engine::GameObject> model = enemy.enemyObject;
  engine::Ref<EnemyPropertySetter> setter = enemy.propertySetter;
  enemy.TakeDamage(500.0f, false);
  world.scene().Step();
  EXPECT_TRUE(model);
  EXPECT_TRUE(setter->IsDeathEffectActive());
  // Either answer is right, depending on whether the animator has already used up the trigger to
  // enter the state or still has it waiting.
  EXPECT_TRUE(model->GetComponent<engine::Animator>()->IsTriggerSet("Death") ||
              model->GetComponent<engine::Animator>()->GetCurrentStateInfo().IsName("Death"));
  world.scene().RunFor(setter->DeathEffectLength() + 0.1);
  EXPECT_FALSE(model);
}

// While one slow runs, a second can neither deepen it nor make it longer: speed stays at 4 × 0.5 =
// 2, and it is back at 4 after about a second although the second slow asked for five.
TEST(EnemyCore, ASecondSlowWhileOneRunsIsIgnored) {
  World world(0.0f);
  world.Props(EnemyVariant::Zombie_Basic).moveSpeed = 4.0f;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 0});
  enemy.ApplySlowEffect(1.0f, 0.5f);
  EXPECT_TRUE(enemy.isSlowEffectActive);
  EXPECT_FLOAT_EQ(enemy.baseSpeed, 2.0f);
  enemy.ApplySlowEffect(5.0f, 0.1f);
  EXPECT_FLOAT_EQ(enemy.baseSpeed, 2.0f);
  // A slow changes baseSpeed at once, but the agent takes its speed from it in the enemy's update,
  // so a step is needed before this check.
  world.scene().Step();
  EXPECT_FLOAT_EQ(enemy.agent->speed, 2.0f);
  world.scene().RunFor(1.0);
  EXPECT_FALSE(enemy.isSlowEffectActive);
  EXPECT_FLOAT_EQ(enemy.baseSpeed, 4.0f);
}

TEST(EnemyCore, DamageOverTimeTicksUntilItsDurationAndIgnoresASecondOne) {
  World world(0.0f);
  // A critical tick would take more than 5 and spoil the exact sums below, so the chance is set to
  // 0.
  world.content.tuning.passiveCriticalChance = 0.0f;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 0});
  enemy.ApplyPassiveDamage(1.0f, 0.25f, 5.0f);
  EXPECT_FLOAT_EQ(enemy.currentHealth, 95.0f);  // the first tick is at once
  enemy.ApplyPassiveDamage(10.0f, 0.1f, 50.0f);
  EXPECT_FLOAT_EQ(enemy.currentHealth, 95.0f);
  world.scene().RunFor(2.0);
  // Ticks fall at 0, 0.25, 0.5 and 0.75 s, and none at 1.0 s where the duration ends: 100 − 4 × 5
  // = 80.
  EXPECT_FLOAT_EQ(enemy.currentHealth, 80.0f);  // four ticks
  EXPECT_FALSE(enemy.isApplyingPassiveDamage);
  // Another may start once the first is over.
  enemy.ApplyPassiveDamage(0.5f, 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(enemy.currentHealth, 79.0f);
}

// Only the direction of the first argument counts, not its length: (2, 0, 0) with a force of 3
// adds 3 and not 6, so the two pushes make 5. A zero direction has nothing to normalise and is
// left out.
TEST(EnemyCore, PushesAddUpAndDecayUntilTheyStop) {
  World world(0.0f);
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 0});
  enemy.Push({2, 0, 0}, 3.0f, 0.0f);
  enemy.Push({1, 0, 0}, 2.0f, 0.0f);
  enemy.Push({0, 0, 0}, 9.0f, 0.0f);  // no direction, no push
  EXPECT_EQ(enemy.pushForce, glm::vec3(5, 0, 0));
  EXPECT_TRUE(enemy.isPushed);
  // Each frame it moves by the push, which then loses 5 × the frame time of itself, and ends
  // once below 0.1: 5 × (11/12)^45 < 0.1 < 5 × (11/12)^44.
  world.scene().Step();
  EXPECT_NEAR(enemy.transform().Position().x, 5.0f * enemytest::kFrame, 1e-5f);
  // The push moves the enemy first and decays afterwards, so the first frame uses the full 5,
  // about 0.083 units, and leaves 4.58 for the second.
  EXPECT_NEAR(enemy.pushForce.x, 5.0f * 11.0f / 12.0f, 1e-5f);
  // This makes 44 frames in all, with about 0.109 of the push left, still above the limit of 0.1.
  // The 45th brings it to about 0.0997 and ends it. With another frame length the number of frames
  // would differ.
  world.scene().Run(43);
  EXPECT_TRUE(enemy.isPushed);
  world.scene().Step();
  EXPECT_FALSE(enemy.isPushed);
  EXPECT_EQ(enemy.pushForce, glm::vec3(0.0f));
}

// The five enemies stand on the same spot, so differences in their targets come from behaviour
// alone. The character is 30 away, beyond the detection radius of 10, and the traps are 2 and 4
// away.
TEST(EnemyCore, TargetsByBehaviour) {
  World world(0.0f);
  world.content.tuning.shooterTrapChance = 1.0f;
  world.content.tuning.bruteTrapChance = 0.0f;
  world.AddPlayer({30, 0, 0});
  engine::GameObject& far = world.AddTrap({4, 0, 0}, "Far");
  engine::GameObject& near = world.AddTrap({0, 0, 2}, "Near");
  for (EnemyVariant v : {EnemyVariant::Zombie_Shooter, EnemyVariant::Zombie_Explode, EnemyVariant::Zombie_Brute,
                         EnemyVariant::Zombie_Melee, EnemyVariant::Zombie_Runner})
    world.Props(v).detectionRadius = 10.0f;
  world.Behave(EnemyVariant::Zombie_Shooter, EnemyBehavior::Shooting).attackRange = 0.5f;
  // The ranges of the shooter and the exploder are kept shorter than the 2 units to the nearest
  // trap. The exploder must not reach a target and blow up, as the same enemies are checked to the
  // end of the test.
  world.Behave(EnemyVariant::Zombie_Explode, EnemyBehavior::Exploding).attackRange = 0.1f;
  world.Behave(EnemyVariant::Zombie_Brute, EnemyBehavior::Brute);
  world.Behave(EnemyVariant::Zombie_Melee, EnemyBehavior::Melee);
  world.Behave(EnemyVariant::Zombie_Runner, EnemyBehavior::Running);

  EnemyAIController& shooter =
      world.Spawn(EnemyVariant::Zombie_Shooter, {0, 0, 0}, EnemyType::Normal, eDifficulty::Easy, 2);
  EnemyAIController& exploder =
      world.Spawn(EnemyVariant::Zombie_Explode, {0, 0, 0}, EnemyType::Normal, eDifficulty::Easy, 2);
  EnemyAIController& brute =
      world.Spawn(EnemyVariant::Zombie_Brute, {0, 0, 0}, EnemyType::Normal, eDifficulty::Easy, 2);
  EnemyAIController& melee =
      world.Spawn(EnemyVariant::Zombie_Melee, {0, 0, 0}, EnemyType::Normal, eDifficulty::Easy, 2);
  EnemyAIController& runner =
      world.Spawn(EnemyVariant::Zombie_Runner, {0, 0, 0}, EnemyType::Normal, eDifficulty::Easy, 2);

  EXPECT_EQ(shooter.currentTarget, EnemyAIController::TargetPriority::Trap);
  EXPECT_EQ(shooter.targetTrap.Get(), &near);
  EXPECT_EQ(exploder.currentTarget, EnemyAIController::TargetPriority::Trap);
  EXPECT_EQ(exploder.targetTrap.Get(), &near);
  EXPECT_EQ(exploder.TargetPosition(), near.transform().Position());
  EXPECT_EQ(brute.currentTarget, EnemyAIController::TargetPriority::Player);  // chance 0
  EXPECT_EQ(melee.currentTarget, EnemyAIController::TargetPriority::Trap);    // the character is not near
  // A melee enemy may aim at traps in general without holding a particular one. Its target
  // position then falls back to the character.
  EXPECT_EQ(melee.TargetPosition(), world.player->transform().Position());    // with no trap of its own
  EXPECT_EQ(runner.currentTarget, EnemyAIController::TargetPriority::Player);

  // A target trap that is gone is replaced on the next update.
  world.scene().Destroy(near);
  // The trap leaves the scene at the end of the first step, so the second step is the first update
  // in which the enemies find it gone and look for another.
  world.scene().Step();
  world.scene().Step();
  EXPECT_EQ(shooter.targetTrap.Get(), &far);
  EXPECT_EQ(exploder.targetTrap.Get(), &far);
  world.scene().Destroy(far);
  world.scene().Step();
  world.scene().Step();
  // With no trap left, both return to the character even though it is far outside their detection
  // radius.
  EXPECT_EQ(shooter.currentTarget, EnemyAIController::TargetPriority::Player);
  EXPECT_EQ(exploder.currentTarget, EnemyAIController::TargetPriority::Player);

  // A character within reach wins over traps for shooters and melee enemies.
  world.AddTrap({0, 0, 3});
  // The new trap is 3 away and the character 6, so the nearer target loses: being inside the
  // detection radius of 10 is enough for the character to be preferred.
  world.player->transform().SetPosition({0, 0, 6});
  world.scene().Run(2);
  EXPECT_EQ(melee.currentTarget, EnemyAIController::TargetPriority::Player);
  EXPECT_EQ(shooter.currentTarget, EnemyAIController::TargetPriority::Player);
}

// Two enemies notice the character equally, but only the melee one may show its marker. For the
// brute, detection is true while the marker stays invisible.
TEST(EnemyCore, DetectionMarkerFadesInAndOutForDetectableBehavioursOnly) {
  World world(0.0f);
  world.AddPlayer({5, 0, 0});
  world.Behave(EnemyVariant::Zombie_Melee, EnemyBehavior::Melee).detectionRadius = 8.0f;
  world.Behave(EnemyVariant::Zombie_Brute, EnemyBehavior::Brute).detectionRadius = 8.0f;
  EnemyAIController& melee = world.Spawn(EnemyVariant::Zombie_Melee, {0, 0, 0});
  EnemyAIController& brute = world.Spawn(EnemyVariant::Zombie_Brute, {0, 0, 1});
  ASSERT_TRUE(melee.detectedCanvasGroup);
  world.scene().RunFor(0.7);  // 0.3 s of fade, then the marker's own 0.3 s pop-up
  EXPECT_TRUE(melee.isPlayerDetected);
  EXPECT_TRUE(melee.isDetected);
  EXPECT_FLOAT_EQ(melee.detectedCanvasGroup->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(melee._detectedImage->transform().LocalScale().x, 1.0f);
  EXPECT_TRUE(brute.isPlayerDetected);
  EXPECT_FLOAT_EQ(brute.detectedCanvasGroup->Alpha(), 0.0f);

  world.player->transform().SetPosition({30, 0, 0});
  world.scene().RunFor(0.5);
  EXPECT_FALSE(melee.isPlayerDetected);
  EXPECT_FALSE(melee.isDetected);
  EXPECT_FLOAT_EQ(melee.detectedCanvasGroup->Alpha(), 0.0f);
}

TEST(EnemyCore, TargetedMarkerScalesInAndFadesOut) {
  World world(0.0f);
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 0});
  ASSERT_TRUE(enemy.targetedCanvasGroup);
  enemy.TargetEnemy(true);
  EXPECT_TRUE(enemy.isEnemyTargeted);
  world.scene().Step();
  // After a single frame the marker is still far above its final size, which shows that it shrinks
  // onto the enemy and does not grow from nothing.
  EXPECT_GT(enemy._targetedImage->transform().LocalScale().x, 1.5f);
  world.scene().RunFor(0.35);
  EXPECT_FLOAT_EQ(enemy.targetedCanvasGroup->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(enemy._targetedImage->transform().LocalScale().x, 1.0f);
  enemy.TargetEnemy(false);
  world.scene().RunFor(0.35);
  EXPECT_FALSE(enemy.isTargeted);
  EXPECT_FLOAT_EQ(enemy.targetedCanvasGroup->Alpha(), 0.0f);
  // Fading out changes only the opacity. The size stays at 1 and is not played back to the large
  // starting value.
  EXPECT_FLOAT_EQ(enemy._targetedImage->transform().LocalScale().x, 1.0f);
}

TEST(EnemyCore, MeleeEnemyChasesTheCharacterOnTheGroundAndStopsInRange) {
  World world;
  world.AddPlayer({8, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Melee, EnemyBehavior::Melee);
  p.moveSpeed = 4.0f;
  p.detectionRadius = 12.0f;
  p.attackRange = 1.8f;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Melee, {0, 0, 0});
  ASSERT_TRUE(enemy.agent->isOnNavMesh());
  // The enemy needs to cover 8 − 1.8 = 6.2 units, about 1.6 s at speed 4, so the limit of 4 s
  // fails only if it gets held up.
  EXPECT_TRUE(world.RunUntil(
      [&] {
        return engine::math::Distance(enemy.transform().Position(), {8, 0, 0}) <= 1.8f;
      },
      4.0));
  // The further half second would reveal an enemy that slides on towards the character. It must
  // still stand in the narrow band between 1.5 and 1.8, just inside its range.
  world.scene().RunFor(0.5);
  const float distance = engine::math::Distance(enemy.transform().Position(), {8, 0, 0});
  EXPECT_LE(distance, 1.8f);
  EXPECT_GT(distance, 1.5f);
  EXPECT_TRUE(enemy._IsStopped);
  EXPECT_EQ(enemy.agent->velocity(), glm::vec3(0.0f));
}

TEST(EnemyCore, AStunHoldsAChaserForItsDurationAndThenItComesOn) {
  World world;
  world.AddPlayer({15, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Melee, EnemyBehavior::Melee);
  p.moveSpeed = 4.0f;
  p.detectionRadius = 20.0f;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Melee, {-5, 0, 0});
  world.scene().RunFor(0.5);
  // The position is noted right after the stun begins, so the check allows only for a tiny drift.
  // The looks at 0.95 s and 1.05 s enclose its end.
  enemy.Stun(1.0f);
  const glm::vec3 held = enemy.transform().Position();
  world.scene().RunFor(0.95);
  EXPECT_TRUE(enemy.IsStunned());
  EXPECT_LT(engine::math::Distance(enemy.transform().Position(), held), 0.05f);
  // A shorter stun meanwhile does not cut the longer one short.
  world.scene().RunFor(0.1);
  EXPECT_FALSE(enemy.IsStunned());
  world.scene().RunFor(0.5);
  // Half a second at speed 4 would give 2 units. Asking for more than 1.5 leaves room for getting
  // up to speed again.
  EXPECT_GT(enemy.transform().Position().x, held.x + 1.5f);
  enemy.Stun(2.0f);
  // The later end wins: after one second the short stun would be over, but the first still has a
  // second to run.
  enemy.Stun(0.5f);
  world.scene().RunFor(1.0);
  EXPECT_TRUE(enemy.IsStunned());
}

// The walkable ground with a long wall across it: steering straight at the character pushes into
// the wall for ever; the enemy goes round its end instead.
TEST(EnemyCore, AChaserGoesRoundAnEdgeOfTheWalkableGroundInsteadOfPushingIntoIt) {
  // Starts without the usual walkable surface, because the test builds its own with a wall cut out
  // of it.
  World world(0.0f);
  engine::GameObject& ground = world.scene().CreateObject("Ground");
  ground.SetLayer(engine::Layers::kGround);
  engine::NavMeshBuildSettings build;
  build.cellSize = 0.5f;
  build.agentRadius = 0.3f;
  // The cut is 24 long and centred on x = −4, so it runs from −16 to 8 and blocks the straight
  // line at x = 0. The nearer way round is the end at x = 8, some 22 units of walking or less than
  // 6 s at speed 4, well inside the limit.
  ground.AddComponent<engine::NavMeshSurface>(
      engine::NavMeshGeometry().AddPlane({0, 0, 0}, {40, 40}).Carve({-4, 0.5f, 0}, {24, 1, 1}), build);
  world.AddPlayer({0, 0, 8});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Melee, EnemyBehavior::Melee);
  p.moveSpeed = 4.0f;
  p.detectionRadius = 30.0f;
  p.attackRange = 1.8f;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Melee, {0, 0, -6});
  ASSERT_TRUE(enemy.agent->isOnNavMesh());
  EXPECT_TRUE(world.RunUntil(
      [&] {
        return engine::math::Distance(enemy.transform().Position(), world.player->transform().Position()) <= 1.8f;
      },
      10.0));
}

// A kill changes several stored values, such as the kill counts, but must save them together. The
// number of saves is noted after the spawn, so that saving done during the set-up does not count.
TEST(EnemyCore, AKillWritesTheSavedValuesOnce) {
  World world(0.0f);
  world.content.enemy.hasDeathAnimation = false;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 0});
  const int saves = world.services.store.SaveCount();
  enemy.TakeDamage(1000.0f, false);
  world.scene().Step();
  EXPECT_EQ(world.services.store.SaveCount(), saves + 1);
}

// Runs 600 frames, or 10 s, and watches for two opposite faults: an enemy that picks a new
// destination in each frame and one that never moves at all.
TEST(EnemyCore, WanderersStayNearTheirPostAndKeepADestinationUntilTheyReachIt) {
  World world;
  game::EnemyProperties& p = world.Props(EnemyVariant::Zombie_Basic);
  p.wanderRadius = 5.0f;
  p.moveSpeed = 3.0f;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Basic, {2, 0, 2});
  int changes = 0;
  glm::vec3 destination = enemy.Destination();
  float travelled = 0.0f;
  glm::vec3 last = enemy.transform().Position();
  for (int i = 0; i < 600; ++i) {
    world.scene().Step();
    travelled += engine::math::Distance(last, enemy.transform().Position());
    last = enemy.transform().Position();
    if (enemy.Destination() != destination) {
      ++changes;
      destination = enemy.Destination();
    }
    // Measured from the spawn point (2, 0, 2) and not from the origin, and checked in each frame,
    // so a short trip outside the radius cannot go unseen. The extra 0.5 allows for slight
    // overshoot.
    EXPECT_LE(engine::math::Distance(enemy.transform().Position(), {2, 0, 2}), 5.0f + 0.5f);
  }
  EXPECT_GT(travelled, 5.0f);
  EXPECT_GE(changes, 1);
  EXPECT_LE(changes, 40);  // not one a frame: 600 frames
}

// Starts a slow and a damage effect of 10 s each, so that both are running when the pause comes.
// They are ended by it and not merely held, and speed is back at 4 before the game goes on.
TEST(EnemyCore, PauseHoldsTheEnemyAndSettlesWhatWasRunning) {
  World world;
  game::EnemyProperties& p = world.Props(EnemyVariant::Zombie_Basic);
  p.moveSpeed = 4.0f;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 0});
  enemy.ApplySlowEffect(10.0f, 0.5f);
  enemy.ApplyPassiveDamage(10.0f, 1.0f, 1.0f);
  world.scene().RunFor(0.5);

  GameManager::OnLevelPaused.Raise();
  EXPECT_TRUE(enemy.gamePaused);
  EXPECT_FALSE(enemy.canAttack);
  EXPECT_FALSE(enemy.agent->enabled());
  EXPECT_FLOAT_EQ(enemy.animator->Speed(), 0.0f);
  EXPECT_FALSE(enemy.isSlowEffectActive);
  EXPECT_FLOAT_EQ(enemy.baseSpeed, 4.0f);
  EXPECT_FALSE(enemy.isApplyingPassiveDamage);
  const glm::vec3 held = enemy.transform().Position();
  const float health = enemy.currentHealth;
  // The damage effect ticked once a second, so it would have struck twice in this time. Unchanged
  // health shows that it has really stopped.
  world.scene().RunFor(2.0);
  EXPECT_EQ(enemy.transform().Position(), held);
  EXPECT_FLOAT_EQ(enemy.currentHealth, health);

  GameManager::OnLevelResume.Raise();
  EXPECT_FALSE(enemy.gamePaused);
  EXPECT_TRUE(enemy.canAttack);
  EXPECT_TRUE(enemy.agent->enabled());
  EXPECT_FLOAT_EQ(enemy.animator->Speed(), 1.0f);
  // A new slow is possible again.
  enemy.ApplySlowEffect(1.0f, 0.5f);
  // Had the pause left the old slow marked as active, this one would be ignored as a second slow
  // and the speed would stay at 4.
  EXPECT_FLOAT_EQ(enemy.baseSpeed, 2.0f);
}

TEST(EnemyCore, AnEnemyCreatedDuringAPauseStartsPaused) {
  World world(0.0f);
  GameManager::isGamePause = true;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 0});
  // The flag is static and would carry over into later tests, so it is put back at once. The enemy
  // stays paused all the same, since it took the state over at its start and no resume event has
  // been raised.
  GameManager::isGamePause = false;
  EXPECT_TRUE(enemy.gamePaused);
  EXPECT_TRUE(enemy._isInitialized);
}

TEST(EnemyCore, AnEnemyThatRunsIntoAWagonJumpsOnAndRidesItUntilItDies) {
  World world;
  world.AddPlayer({0, 1.5f, 11});  // on the wagon's deck
  engine::GameObject& locomotive = world.scene().CreateObject("Locomotive");
  auto& train = locomotive.AddComponent<TrainController>();
  engine::GameObject& wagon = world.scene().CreateObject("Wagon");
  wagon.SetLayer(engine::Layers::kPlatform);
  wagon.transform().SetPosition({0, 0, 10});
  // The box is 1.5 high and centred at 0.75, so the deck lies at 1.5, where the character stands.
  // With a length of 6 around z = 10, the near edge is at z = 7.
  wagon.AddComponent<engine::BoxCollider>(glm::vec3(4, 1.5f, 6), glm::vec3(0, 0.75f, 0));
  engine::NavMeshBuildSettings deck;
  deck.cellSize = 0.25f;
  deck.agentRadius = 0.3f;
  wagon.AddComponent<engine::NavMeshSurface>(engine::NavMeshGeometry().AddBox({0, 0.75f, 0}, {4, 1.5f, 6}), deck);
  auto& unit = wagon.AddComponent<CargoUnit>();
  // A single place, so the first enemy fills the wagon and the second one below has to be refused.
  unit._MaxPeopleOnBoard = 1;
  train.TrainUnitHandler().ManualAddCargoEditor(&unit);

  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Melee, EnemyBehavior::Melee);
  p.moveSpeed = 3.0f;
  p.detectionRadius = 15.0f;
  p.attackRange = 1.5f;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Melee, {0, 0, 3});
  ASSERT_TRUE(world.RunUntil([&] { return enemy._IsJumping; }, 3.0));
  // The place is taken as soon as the jump begins and not on landing, so that two enemies cannot
  // jump for the same one. The agent is off during the flight and comes back on the deck's own
  // surface.
  EXPECT_EQ(enemy.AssignedTrainUnit(), &unit);
  EXPECT_TRUE(unit.HasSpecificEnemy(enemy.transform()));
  EXPECT_FALSE(enemy.agent->enabled());
  world.scene().RunFor(0.3);
  EXPECT_GT(enemy.transform().Position().y, 1.5f);  // over the arc
  ASSERT_TRUE(world.RunUntil([&] { return !enemy._IsJumping; }, 1.0));
  EXPECT_NEAR(enemy.transform().Position().y, 1.5f, 0.05f);
  EXPECT_GE(enemy.transform().Position().z, 7.0f);
  EXPECT_TRUE(enemy.agent->enabled());
  EXPECT_TRUE(enemy.agent->isOnNavMesh());

  // A full wagon takes no second rider.
  EnemyAIController& other = world.Spawn(EnemyVariant::Zombie_Melee, {1, 0, 3});
  // The second enemy starts 4 units from the wagon and needs about 1.3 s to get there at speed 3,
  // so it has time to try the jump and be turned away.
  world.scene().RunFor(2.0);
  EXPECT_EQ(other.AssignedTrainUnit(), nullptr);
  EXPECT_FALSE(unit.HasSpecificEnemy(other.transform()));

  enemy.TakeDamage(1000.0f, false);
  // Checked without a step in between: the rider gives up its place as part of dying and does not
  // wait for its object to be removed.
  EXPECT_EQ(unit.RiderCount(), 0);
}
