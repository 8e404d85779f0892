/*
 * Builds small worlds from the shipped trap content and checks what the scene holds, where
 * explosive props land and whether mounted traps go on firing. A test fills in trap counts, has
 * the world load the scene, then steps it before reading the outcome through the trap manager, the
 * wagons or a search of the scene. Content has to be changed before the world is built, because
 * the trap builder reads it while the scene loads.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/camera/CameraViewColliderController.h"
#include "game/traps/ExplosiveProps.h"
#include "game/traps/LevelExplosiveProps.h"
#include "game/traps/TrapUnitAssigner.h"
#include "tests/game/traps/TrapTestWorld.h"

using game::TrapType;
using traptest::World;
using traptest::WorldOptions;

TEST(TrapScene, TheSceneHoldsTheCountedTrapsOfEachTypeSwitchedOffUntilTheyAreInUse) {
  WorldOptions o;
  // Types left out of this map are erased from the manager's list, so two listed types give
  // exactly two entries.
  o.counts = {{TrapType::Turret, 3}, {TrapType::SpikeTrap, 2}};
  World w(o);
  ASSERT_EQ(w.manager->trapTypeList.size(), 2u);
  const auto turrets = w.Traps(TrapType::Turret);
  ASSERT_EQ(turrets.size(), 3u);
  EXPECT_EQ(turrets[2]->gameObject().Name(), "TurretTrap_2");
  EXPECT_EQ(turrets[0]->transform().Parent()->gameObject().Name(), "Traps");
  w.scene.Step();
  EXPECT_EQ(w.States(TrapType::Turret), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(w.handler().CargoCount(), 2) << "no trap has taken a wagon";
  for (game::CargoUnit* wagon : w.Wagons()) EXPECT_TRUE(wagon->HasAvailableAttachmentPoint());
}

TEST(TrapScene, ALevelPlacesItsExplosivePropsAlongItsTrackWhenFirstPlayed) {
  // Left unbuilt here so that the level's props can go into the content before Build reads it.
  World w;
  game::LevelPropSettings level;
  level.levelName = "Test Track";
  // The numbers are a distance along the track and an offset to its side: 100 and 7 on this
  // straight track give (7, 0, 100).
  level.props = {{"Barrel", 100.0f, 7.0f}, {"Mine", 200.0f, -2.4f}, {"Barrel", 5000.0f, 3.0f}};
  w.content->traps.levelProps = {level};
  WorldOptions o;
  o.counts = {{TrapType::Turret, 0}};
  w.Build(o);
  w.scene.Step();
  auto* placer = w.scene.FindObjectOfType<game::LevelExplosiveProps>();
  ASSERT_NE(placer, nullptr);
  ASSERT_TRUE(placer->IsPlaced());
  const auto props = w.scene.FindObjectsOfType<game::ExplosiveProps>();
  ASSERT_EQ(props.size(), 3u);
  EXPECT_LT(glm::length(props[0]->transform().Position() - glm::vec3(7, 0, 100)), 1e-2f);
  EXPECT_EQ(props[0]->m_propsType, game::eExplosiveProps::Barrel);
  EXPECT_LT(glm::length(props[1]->transform().Position() - glm::vec3(-2.4f, 0, 200)), 1e-2f);
  EXPECT_EQ(props[1]->m_propsType, game::eExplosiveProps::Mine);
  // Past the end of the track: at its end.
  EXPECT_NEAR(props[2]->transform().Position().z, 1000.0f, 1e-2f);
  EXPECT_EQ(props[0]->transform().Parent(), &placer->Root()->transform());
  // Each collider of a prop is taken out of the world while the prop is out of view (without a
  // camera to see with, the switches stand down and the colliders stay).
  for (game::ExplosiveProps* prop : props) {
    const auto colliders = prop->gameObject().GetComponents<engine::Collider>();
    const auto switches = prop->gameObject().GetComponents<game::CameraViewColliderController>();
    ASSERT_EQ(switches.size(), colliders.size());
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      // Switches and colliders are paired by index, so both lists must come in the same order.
      EXPECT_EQ(switches[i]->_collider.Get(), colliders[i]);
      EXPECT_TRUE(colliders[i]->enabled());
    }
  }
}

TEST(TrapScene, EveryTrapTypeAtWorkAroundAStandingTrainFiresAndStaysMounted) {
  WorldOptions o;
  for (std::size_t i = 0; i < game::EnumCount<TrapType>(); ++i) o.counts[static_cast<TrapType>(i)] = 1;
  World w(o);
  w.scene.Step();
  for (std::size_t i = 0; i < game::EnumCount<TrapType>(); ++i)
    w.manager->ActivateAllSpecificTrap(static_cast<TrapType>(i));
  ASSERT_EQ(w.handler().CargoCount(), 4);
  std::vector<game::EnemyAIController*> enemies;
  for (int i = 0; i < 24; ++i) {
    // Even indices stand at positive x and odd ones at negative x. For i = 7 this gives x = -(3 +
    // 2) = -5 and z = 60 + 14 = 74.
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    auto& e = traptest::SpawnEnemy(
        w.scene, {side * (3.0f + static_cast<float>(i % 5)), 0.0f, 60.0f + 2.0f * static_cast<float>(i)});
    // With the controller off the enemies do not act for themselves, but they can still lose
    // health.
    e.SetEnabled(false);
    enemies.push_back(&e);
  }
  const double start = w.scene.time().time;
  w.scene.RunFor(6.0);
  int hurt = 0;
  for (auto* e : enemies) hurt += e->currentHealth < e->maxHealth ? 1 : 0;
  EXPECT_GE(hurt, 4) << "the electric trap's strikes at least";
  for (std::size_t i = 0; i < game::EnumCount<TrapType>(); ++i) {
    for (game::TrapController* trap : w.Traps(static_cast<TrapType>(i))) {
      SCOPED_TRACE(game::EnumName(trap->trapType));
      auto* assigner = trap->gameObject().GetComponent<game::TrapUnitAssigner>();
      EXPECT_TRUE(assigner->IsConstraintActive());
      if (!game::IsContactTrap(trap->trapType)) {
        // The run lasts six seconds, so a trap that fired only at the start fails here.
        EXPECT_GT(trap->lastFireTime, start + 3.0) << "still firing";
      }
    }
  }
}
