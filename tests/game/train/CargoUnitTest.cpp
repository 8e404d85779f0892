/*
 * Covers the three things a wagon keeps track of: traps mounted on its two attachment points,
 * enemies riding as cargo, and navigation agents it carries along. The mounting tests build a bare
 * wagon in an empty scene and call it directly. The others take the first wagon of a complete test
 * train, because they depend on the global death event or on the train's movement over stepped
 * frames. Rider positions are compared either in the wagon's local space or against the distance
 * the train covered.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/EnemyAIController.h"
#include "game/train/CargoUnit.h"
#include "tests/game/train/TrainTestWorld.h"

using traintest::World;
using traintest::WorldOptions;

namespace {

// Needs a train with at least one attached unit whose front entry is a cargo wagon; the cast
// result is dereferenced without a check.
game::CargoUnit& FirstWagon(World& w) {
  return *dynamic_cast<game::CargoUnit*>(w.handler().AttachedUnits().front());
}

// The character: tagged "Player", a body collider and a navigation agent.
engine::NavMeshAgent& AddCharacter(engine::Scene& scene, const glm::vec3& position) {
  engine::GameObject& character = scene.CreateObject("Character");
  character.SetTag("Player");
  character.transform().SetPosition(position);
  // The wagon's rider callbacks receive a collider, so the character needs one besides its agent.
  character.AddComponent<engine::SphereCollider>(0.4f, glm::vec3(0, 0.5f, 0));
  return character.AddComponent<engine::NavMeshAgent>();
}

}  // namespace

// Each row builds a fresh wagon, mounts traps on the sides marked as taken, then compares
// availability with the set of points offered. For example, the fourth row has both points and a
// trap on the left, so the wagon is still available but only one point may be offered.
TEST(CargoUnit, MountingPointsAreOfferedFreeAndTakenOnce) {
  struct Case {
    bool left, right;     // which points exist
    bool takeLeft, takeRight;
    bool available;
    int candidates;  // distinct points offered over many draws
  };
  for (const Case c : {Case{true, true, false, false, true, 2}, Case{true, true, true, true, false, 0},
                       Case{false, true, false, false, true, 1}, Case{true, true, true, false, true, 1},
                       Case{false, false, false, false, false, 0}}) {
    engine::Scene scene;
    engine::GameObject& wagon = scene.CreateObject("Wagon");
    auto& unit = wagon.AddComponent<game::CargoUnit>();
    if (c.left) unit.leftAttachmentPoint = &scene.CreateObject("Left", &wagon.transform());
    if (c.right) unit.rightAttachmentPoint = &scene.CreateObject("Right", &wagon.transform());
    engine::GameObject& trapA = scene.CreateObject("TrapA");
    engine::GameObject& trapB = scene.CreateObject("TrapB");
    // A row may only take a side that exists, since the point is dereferenced here.
    if (c.takeLeft) {
      ASSERT_TRUE(unit.AttachWeapon(trapA.transform(), *unit.LeftAttachmentPoint()));
    }
    if (c.takeRight) {
      ASSERT_TRUE(unit.AttachWeapon(trapB.transform(), *unit.RightAttachmentPoint()));
    }
    EXPECT_EQ(unit.HasAvailableAttachmentPoint(), c.available);
    std::set<engine::Transform*> offered;
    // The point offered may differ from call to call, so many draws are collected in a set. If
    // both free points are equally likely, 50 draws miss one of them with a chance of about 2 in
    // 2^50. A null result means no free point and is left out.
    for (int i = 0; i < 50; ++i) {
      if (engine::Transform* p = unit.GetAvailableAttachmentPoint()) offered.insert(p);
    }
    EXPECT_EQ(static_cast<int>(offered.size()), c.candidates);
    if (c.left && !c.takeLeft && c.right && c.takeRight) {
      EXPECT_EQ(*offered.begin(), unit.LeftAttachmentPoint());
    }
    // With only a right point, the single candidate has to be that one, not merely some non-null
    // transform.
    if (!c.left && c.right) {
      EXPECT_EQ(*offered.begin(), unit.RightAttachmentPoint());
    }
  }
}

TEST(CargoUnit, ATakenSlotRefusesASecondTrapAndFreesOnlyForItsOwn) {
  engine::Scene scene;
  engine::GameObject& wagon = scene.CreateObject("Wagon");
  auto& unit = wagon.AddComponent<game::CargoUnit>();
  unit.leftAttachmentPoint = &scene.CreateObject("Left", &wagon.transform());
  engine::GameObject& first = scene.CreateObject("First");
  engine::GameObject& second = scene.CreateObject("Second");
  engine::GameObject& elsewhere = scene.CreateObject("Elsewhere");
  ASSERT_TRUE(unit.AttachWeapon(first.transform(), *unit.LeftAttachmentPoint()));
  // Refused because the point is occupied; the next call is refused because the transform belongs
  // to no point of this wagon. Neither refusal disturbs the trap already mounted.
  EXPECT_FALSE(unit.AttachWeapon(second.transform(), *unit.LeftAttachmentPoint()));
  EXPECT_FALSE(unit.AttachWeapon(second.transform(), elsewhere.transform()));  // not a point of this wagon
  EXPECT_TRUE(unit.IsWeaponAttached(first.transform()));
  EXPECT_FALSE(unit.IsWeaponAttached(second.transform()));
  // Detaching a trap that is not mounted here does nothing: the slot is released by its occupant,
  // not by whoever asks.
  unit.DetachWeapon(second.transform());
  EXPECT_TRUE(unit.IsWeaponAttached(first.transform()));
  unit.DetachWeapon(first.transform());
  EXPECT_TRUE(unit.HasAvailableAttachmentPoint());
}

TEST(CargoUnit, RidingEnemiesDropOutWhenTheyDie) {
  WorldOptions o;
  o.maxPeopleOnBoard = 2;
  World w(o);
  game::CargoUnit& unit = FirstWagon(w);
  engine::GameObject& a = w.scene.CreateObject("EnemyA");
  auto& enemyA = a.AddComponent<game::EnemyAIController>();
  engine::GameObject& b = w.scene.CreateObject("EnemyB");
  auto& enemyB = b.AddComponent<game::EnemyAIController>();
  unit.AddCargo(a.transform());
  unit.AddCargo(b.transform());
  // The wagon is filled to its limit of 2 first, so the space found later can only come from the
  // dead enemy's removal.
  ASSERT_FALSE(unit.HasSpace());
  // The death event is global and names the enemy, so the wagon has to remove that one rider and
  // keep the other.
  game::EnemyAIController::OnEnemyDeathGlobal.Raise(enemyA);
  EXPECT_FALSE(unit.HasSpecificEnemy(a.transform()));
  EXPECT_TRUE(unit.HasSpecificEnemy(b.transform()));
  EXPECT_TRUE(unit.HasSpace());
  // A wagon taken off the train no longer listens.
  unit.gameObject().SetActive(false);
  game::EnemyAIController::OnEnemyDeathGlobal.Raise(enemyB);
  EXPECT_TRUE(unit.HasSpecificEnemy(b.transform()));
}

TEST(CargoUnit, TheCharacterOnTheDeckRidesAlongWithoutTouchingTheJoystick) {
  WorldOptions o;
  o.riderZone = true;
  o.deck = true;
  World w(o);
  game::CargoUnit& unit = FirstWagon(w);
  ASSERT_NE(unit.gameObject().GetComponent<engine::NavMeshSurface>(), nullptr);
  engine::NavMeshAgent& agent = AddCharacter(w.scene, unit.transform().Position());
  ASSERT_TRUE(agent.Warp(unit.transform().TransformPoint({0.3f, 2.0f, 1.0f})));
  // The step lets the physics notice the character inside the wagon's rider zone; before it, the
  // rider list is not yet filled.
  w.scene.Step();
  ASSERT_EQ(unit._AllAgentOnCargoUnit.size(), 1u);
  // Stored in the wagon's local space, where the train's own motion cancels out and only slipping
  // on the deck remains.
  const glm::vec3 onDeck = unit.transform().InverseTransformPoint(agent.Position());

  w.Play();
  w.scene.RunFor(4.0);
  // Guards the checks below, which would hold trivially for a train that never moved.
  ASSERT_GT(w.movement().DistanceTravelled(), 107.0f);
  // Carried by the deck once, not twice: it keeps its place on the wagon.
  const glm::vec3 now = unit.transform().InverseTransformPoint(agent.Position());
  EXPECT_NEAR(now.x, onDeck.x, 0.05f);
  EXPECT_NEAR(now.z, onDeck.z, 0.05f);
  EXPECT_EQ(unit._AllAgentOnCargoUnit.size(), 1u);

  // Leaving the wagon's volume ends the ride.
  agent.SetEnabled(false);
  agent.gameObject().transform().SetPosition(unit.transform().Position() + glm::vec3(30, 0, 0));
  // Leaving is also noticed during a step, so the list is read only afterwards.
  w.scene.Step();
  EXPECT_TRUE(unit._AllAgentOnCargoUnit.empty());
}

TEST(CargoUnit, ARiderOffTheWagonsOwnDeckIsCarriedByTheWagonsMovement) {
  World w(WorldOptions{});
  game::CargoUnit& unit = FirstWagon(w);
  // A ground under the train that does not move with it.
  engine::GameObject& ground = w.scene.CreateObject("Ground");
  ground.AddComponent<engine::NavMeshSurface>(engine::NavMeshGeometry().AddBox({0, -0.5f, 110}, {6, 1, 80}));
  engine::NavMeshAgent& agent = AddCharacter(w.scene, {1.0f, 0.0f, 92.0f});
  ASSERT_TRUE(agent.Warp({1.0f, 0.0f, 92.0f}));
  // Entry is reported by hand, twice, to show that a duplicate does not add a second entry, which
  // would move the agent twice per frame.
  unit.OnRiderEnter(*agent.gameObject().GetComponent<engine::Collider>());
  unit.OnRiderEnter(*agent.gameObject().GetComponent<engine::Collider>());
  ASSERT_EQ(unit._AllAgentOnCargoUnit.size(), 1u);

  w.Play();
  w.scene.RunFor(0.5);  // up to cruise speed
  // Both baselines are taken at the same moment, after the train has picked up speed, so the two
  // distances cover the same three seconds.
  const float startTravelled = w.movement().DistanceTravelled();
  const float startAgentZ = agent.Position().z;
  w.scene.RunFor(3.0);
  // Along the wagon's heading, by the train's own speed.
  const float trainMoved = w.movement().DistanceTravelled() - startTravelled;
  EXPECT_GT(trainMoved, 5.0f);
  // The agent moves one for one with the train although the ground beneath it stands still, so
  // this motion comes from the wagon and not from the surface.
  EXPECT_NEAR(agent.Position().z - startAgentZ, trainMoved, 0.05f);
  EXPECT_NEAR(agent.Position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(unit._DirectionPlatformMoving.z, 1.0f, 1e-3f);

  // One exit ends the ride even after two entries, so entries are not counted. The train keeps
  // running for the next second while the agent stays put.
  unit.OnRiderExit(*agent.gameObject().GetComponent<engine::Collider>());
  const float leftAt = agent.Position().z;
  w.scene.RunFor(1.0);
  EXPECT_NEAR(agent.Position().z, leftAt, 1e-3f);
}
