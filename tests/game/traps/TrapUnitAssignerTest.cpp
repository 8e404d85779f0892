/*
 * Checks how a trap gets its place on the train, keeps it and gives it back. The trap manager
 * switches traps on or off, the trap's assigner then picks a target, and in the automatic mode the
 * wagon records which trap holds which point. The tests therefore compare both records, the
 * assigner's and the wagon's. Mounting happens inside the call that causes it, while following a
 * target that has moved takes a scene step. Each world is stepped once before traps are switched
 * on.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/ParentConstraint.h"
#include "game/traps/TrapUnitAssigner.h"
#include "tests/game/traps/TrapTestWorld.h"

using game::CargoUnit;
using game::TrapController;
using game::TrapType;
using game::TrapUnitAssigner;
using traptest::World;
using traptest::WorldOptions;

namespace {

// The trap must carry an assigner, since the result is dereferenced without a check.
TrapUnitAssigner& Assigner(TrapController* trap) { return *trap->gameObject().GetComponent<TrapUnitAssigner>(); }

WorldOptions Turrets(int count) {
  WorldOptions o;
  o.counts = {{TrapType::Turret, count}};
  return o;
}

}  // namespace

TEST(TrapUnitAssigner, SwitchedOnTrapsTakeTheFreePointsOfTheWagonsFrontToBack) {
  World w(Turrets(4));
  w.scene.Step();
  ASSERT_EQ(w.handler().CargoCount(), 2);
  // Traps are switched on in list order, so traps[i] is the one started by call i. Two wagons with
  // two points each are exactly filled by four.
  for (int i = 0; i < 4; ++i) w.manager->ActivateOneTrap(TrapType::Turret);
  const auto traps = w.Traps(TrapType::Turret);
  const auto wagons = w.Wagons();
  EXPECT_EQ(Assigner(traps[0]).AssignedCargoUnit(), wagons[0]);
  EXPECT_EQ(Assigner(traps[1]).AssignedCargoUnit(), wagons[0]);
  EXPECT_EQ(Assigner(traps[2]).AssignedCargoUnit(), wagons[1]);
  EXPECT_EQ(Assigner(traps[3]).AssignedCargoUnit(), wagons[1]);
  // The two traps of a wagon share neither point.
  EXPECT_NE(Assigner(traps[0]).AssignedAttachmentPoint(), Assigner(traps[1]).AssignedAttachmentPoint());
  for (CargoUnit* wagon : wagons) EXPECT_FALSE(wagon->HasAvailableAttachmentPoint());
  for (TrapController* trap : traps) {
    EXPECT_TRUE(Assigner(trap).IsConstraintActive());
    // The wagon must know the trap too; otherwise it could offer the same point again.
    EXPECT_TRUE(Assigner(trap).AssignedCargoUnit()->IsWeaponAttached(trap->transform()));
  }
  // Filling the last free point must not add a wagon.
  EXPECT_EQ(w.handler().CargoCount(), 2);
}

TEST(TrapUnitAssigner, WithEveryPointTakenOneMoreTrapAddsAWagonAtTheBackAndMountsOnIt) {
  World w(Turrets(5));
  w.scene.Step();
  for (int i = 0; i < 4; ++i) w.manager->ActivateOneTrap(TrapType::Turret);
  // The first four calls used up both wagons, so this one finds no free point.
  w.manager->ActivateOneTrap(TrapType::Turret);
  ASSERT_EQ(w.handler().CargoCount(), 3);
  TrapController* fifth = w.Traps(TrapType::Turret)[4];
  EXPECT_EQ(Assigner(fifth).AssignedCargoUnit(), w.Wagons()[2]);
  // Placed on its point at once, then kept there.
  const glm::vec3 point = Assigner(fifth).AssignedAttachmentPoint()->Position();
  EXPECT_LT(glm::length(fifth->transform().Position() - point), 1e-3f);
  w.scene.Step();
  EXPECT_LT(glm::length(fifth->transform().Position() - point), 1e-3f);
}

TEST(TrapUnitAssigner, ASwitchedOffTrapFreesItsPointForTheNextTrap) {
  World w(Turrets(2));
  w.scene.Step();
  w.manager->ActivateOneTrap(TrapType::Turret);
  TrapController* first = w.Traps(TrapType::Turret)[0];
  // Kept here because the assigner forgets its wagon when the trap is switched off.
  CargoUnit* wagon = Assigner(first).AssignedCargoUnit();
  w.manager->DeactivateOneTrap(TrapType::Turret);
  EXPECT_FALSE(Assigner(first).IsConstraintActive());
  EXPECT_EQ(Assigner(first).AssignedCargoUnit(), nullptr);
  EXPECT_EQ(Assigner(first).AssignedAttachmentPoint(), nullptr);
  EXPECT_FALSE(wagon->IsWeaponAttached(first->transform()));
  EXPECT_TRUE(wagon->HasAvailableAttachmentPoint());
  // Both points of the first wagon are free again: the trap comes back onto that wagon.
  w.manager->ActivateOneTrap(TrapType::Turret);
  EXPECT_EQ(Assigner(first).AssignedCargoUnit(), wagon);
}

TEST(TrapUnitAssigner, AMountedTrapRidesWithItsWagonAtItsPointAndOffset) {
  World w(Turrets(1));
  w.scene.Step();
  TrapController* trap = w.Traps(TrapType::Turret)[0];
  // Set before the trap is switched on, so that mounting hands the offset to the constraint's
  // first source.
  Assigner(trap).SetTranslationOffset({0.0f, 0.5f, 0.0f});
  w.manager->ActivateOneTrap(TrapType::Turret);
  EXPECT_FLOAT_EQ(Assigner(trap)._parentConstraint->GetTranslationOffset(0).y, 0.5f);
  // Starts the train; without this the trap would have nothing to follow.
  w.gameManager->StartLevel();
  w.scene.RunFor(3.0);
  engine::Transform* point = Assigner(trap).AssignedAttachmentPoint();
  ASSERT_NE(point, nullptr);
  // Guards the next comparison, which a train that never moved would also pass.
  EXPECT_GT(point->Position().z, 100.0f - 9.1f + 1.0f) << "the train has moved";
  // The offset is taken in the point's own space, so it turns with the wagon. The trap must face
  // the same way as well: a dot product above 0.9999 allows less than one degree between them.
  EXPECT_LT(glm::length(trap->transform().Position() - point->TransformPoint({0.0f, 0.5f, 0.0f})), 1e-3f);
  EXPECT_GT(glm::dot(trap->transform().Forward(), point->Forward()), 0.9999f);
}

TEST(TrapUnitAssigner, TheManualModeFollowsTheGivenTransformAndAChangeOfTargetRemounts) {
  World w(Turrets(1));
  w.scene.Step();
  TrapController* trap = w.Traps(TrapType::Turret)[0];
  TrapUnitAssigner& assigner = Assigner(trap);
  engine::GameObject& a = w.scene.CreateObject("PostA");
  a.transform().SetPosition({30, 0, 30});
  engine::GameObject& b = w.scene.CreateObject("PostB");
  b.transform().SetPosition({-30, 0, 60});
  assigner.SetManualTarget(&a.transform());
  assigner.SetAssignmentMode(TrapUnitAssigner::AssignmentMode::Manual);  // not yet switched on: nothing mounts
  EXPECT_EQ(assigner.CurrentTarget(), nullptr);
  w.manager->ActivateOneTrap(TrapType::Turret);
  EXPECT_EQ(assigner.CurrentTarget(), &a.transform());
  EXPECT_EQ(assigner.AssignedCargoUnit(), nullptr);
  // A manual target bypasses the wagons, so their points must stay free for other traps.
  for (CargoUnit* wagon : w.Wagons()) EXPECT_FALSE(wagon->IsWeaponAttached(trap->transform()));
  // Changing the target of a trap that is on remounts it within the call, as the next check reads
  // it before a step. The position is compared only after one.
  assigner.SetManualTarget(&b.transform());
  EXPECT_EQ(assigner.CurrentTarget(), &b.transform());
  w.scene.Step();
  EXPECT_LT(glm::length(trap->transform().Position() - b.transform().TransformPoint(assigner._translationOffset)), 1e-3f);
  // Back to the wagons.
  assigner.SetAssignmentMode(TrapUnitAssigner::AssignmentMode::AutoTrainUnit);
  // Leaving the manual mode mounts at once on the front wagon, whose points were never taken.
  EXPECT_EQ(assigner.AssignedCargoUnit(), w.Wagons()[0]);
}

TEST(TrapUnitAssigner, WithoutATrainATrapIsLeftUnmounted) {
  WorldOptions o = Turrets(1);
  // The world's train pointer stays null here, so handler() and Wagons() must not be called in
  // this test.
  o.withTrain = false;
  World w(o);
  w.scene.Step();
  w.manager->ActivateOneTrap(TrapType::Turret);
  TrapController* trap = w.Traps(TrapType::Turret)[0];
  // Finding no wagon does not stop the trap from being switched on.
  EXPECT_TRUE(trap->gameObject().ActiveSelf());
  EXPECT_EQ(Assigner(trap).CurrentTarget(), nullptr);
  EXPECT_FALSE(Assigner(trap).IsConstraintActive());
}

TEST(CargoUnitMounting, PointsAreOfferedOnlyWhenTheyExistAndAreFree) {
  // With no turrets in the scene, the wagon's slots are filled only by the plain objects below.
  World w(Turrets(0));
  w.scene.Step();
  CargoUnit* wagon = w.Wagons()[0];
  engine::GameObject& t1 = w.scene.CreateObject("T1");
  engine::GameObject& t2 = w.scene.CreateObject("T2");
  // Both free: both are picked now and then.
  std::set<engine::Transform*> picked;
  // The pick varies between calls. If both points are equally likely, 40 picks miss one of them
  // with a chance of 2 * 0.5^40, which is negligible.
  for (int i = 0; i < 40; ++i) picked.insert(wagon->GetAvailableAttachmentPoint());
  EXPECT_EQ(picked.size(), 2u);
  EXPECT_TRUE(wagon->AttachWeapon(t1.transform(), *wagon->LeftAttachmentPoint()));
  // A refused attach must leave the slot with its first holder, as the two checks after it
  // confirm.
  EXPECT_FALSE(wagon->AttachWeapon(t2.transform(), *wagon->LeftAttachmentPoint())) << "the slot is taken";
  EXPECT_TRUE(wagon->IsWeaponAttached(t1.transform()));
  EXPECT_FALSE(wagon->IsWeaponAttached(t2.transform()));
  // With the left slot taken the pick no longer varies, so each repeat must give the right point.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(wagon->GetAvailableAttachmentPoint(), wagon->RightAttachmentPoint());
  EXPECT_FALSE(wagon->AttachWeapon(t2.transform(), t2.transform())) << "not a point of the wagon";
  // A wagon with only a right point offers only that one; without any, none.
  w.scene.Destroy(*wagon->leftAttachmentPoint);
  // Empties the left slot, so only the missing point itself can explain why the left side is not
  // offered. The step then lets the destruction take effect.
  wagon->DetachWeapon(t1.transform());
  w.scene.Step();
  EXPECT_EQ(wagon->GetAvailableAttachmentPoint(), wagon->RightAttachmentPoint());
  wagon->AttachWeapon(t2.transform(), *wagon->RightAttachmentPoint());
  EXPECT_FALSE(wagon->HasAvailableAttachmentPoint());
  EXPECT_EQ(wagon->GetAvailableAttachmentPoint(), nullptr);
  // A slot whose trap is gone is free.
  w.scene.Destroy(t2);
  w.scene.Step();
  EXPECT_TRUE(wagon->HasAvailableAttachmentPoint());
}
