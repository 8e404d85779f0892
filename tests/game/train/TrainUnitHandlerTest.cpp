#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Math.h"
#include "engine/navigation/OffMeshLink.h"
#include "game/player/LinkZone.h"
#include "game/train/CargoUnit.h"
#include "game/train/WagonLink.h"
#include "game/train/WheelRotation.h"
#include "tests/game/train/TrainTestWorld.h"

using game::CargoUnit;
using game::ITrainUnit;
using traintest::World;
using traintest::WorldOptions;

namespace {

// Gives null for a unit that is not a CargoUnit. The callers dereference the result at once, so
// they may pass only real wagons.
CargoUnit* Wagon(ITrainUnit* unit) { return dynamic_cast<CargoUnit*>(unit); }

// Lists the wagons' own numbers in chain order. A sound chain reads 1, 2, 3 and so on, so a gap or
// a repeat shows that renumbering failed after a change.
std::vector<int> Indices(World& w) {
  std::vector<int> out;
  for (ITrainUnit* u : w.handler().AttachedUnits()) out.push_back(Wagon(u)->UnitIndex());
  return out;
}

// Straight-line distance in world units. The index counts from 1 for the wagon right behind the
// locomotive, one more than its position in AttachedUnits; index 0 would be the locomotive's own
// place.
float DistanceToSpot(World& w, ITrainUnit* unit, int index) {
  return glm::length(unit->Transform().Position() - w.SpotOfUnit(index));
}

}  // namespace

TEST(TrainUnitHandler, StartsWithTheInitialWagonAndOneAddedWagonOnTheirSpots) {
  World w(WorldOptions{});
  const auto units = w.handler().AttachedUnits();
  ASSERT_EQ(w.handler().CargoCount(), 2);
  // The initial wagon heads the chain, and the one added at the start comes behind it.
  EXPECT_EQ(Wagon(units[0]), w.handler()._InitialUnit.Get());
  EXPECT_EQ(Indices(w), (std::vector<int>{1, 2}));
  for (int i = 0; i < 2; ++i) {
    EXPECT_LT(DistanceToSpot(w, units[i], i + 1), 1e-3f) << "wagon " << i + 1;
    EXPECT_GT(glm::dot(units[i]->Transform().Forward(), glm::vec3(0, 0, 1)), 0.9999f);
    EXPECT_EQ(units[i]->Transform().Parent(), &w.handler().cargoParent->transform());
  }
  // Checked against plain numbers too, without SpotOfUnit: two spacings of 9.1 behind z 100 is z
  // 81.8.
  EXPECT_NEAR(units[1]->Transform().Position().z, 100.0f - 2 * 9.1f, 1e-3f);
}

namespace {
// The wagons expected for a number of saved perk uses: the two that every start has, plus one for
// each use.
struct PerkWagonsCase {
  int uses;
  int wagons;
};
class PerkWagonsTest : public ::testing::TestWithParam<PerkWagonsCase> {};
}  // namespace

// The perk uses must be saved before the train is built, so they go in through the options and not
// after the world exists. The initial wagon does not come from the pool: three uses draw four
// wagons from a pool of two, while one use draws exactly two.
TEST_P(PerkWagonsTest, EachUseOfTheMoreWagonsPerkAddsAWagonAtTheStart) {
  WorldOptions o;
  o.moreWagonsUses = GetParam().uses;
  o.poolSize = 2;  // fewer than the perks ask for: the pool makes more
  World w(o);
  ASSERT_EQ(w.handler().CargoCount(), GetParam().wagons);
  std::vector<int> expected;
  for (int i = 1; i <= GetParam().wagons; ++i) expected.push_back(i);
  EXPECT_EQ(Indices(w), expected);
  const auto units = w.handler().AttachedUnits();
  for (int i = 0; i < GetParam().wagons; ++i) {
    EXPECT_LT(DistanceToSpot(w, units[static_cast<std::size_t>(i)], i + 1), 1e-3f) << "wagon " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Uses, PerkWagonsTest,
                         ::testing::Values(PerkWagonsCase{0, 2}, PerkWagonsCase{1, 3}, PerkWagonsCase{3, 5}));

TEST(TrainUnitHandler, UnderLoopWagonsBehindTheSeamStandAtTheTracksEndBehindTheLocomotive) {
  WorldOptions o;
  // A round whose end meets its start on a straight along +Z.
  o.tracks = {{{0, 0, 0}, {0, 0, 20}, {0, 0, 60}, {60, 0, 60}, {60, 0, -60}, {0, 0, -60}, {0, 0, -20}, {0, 0, 0}}};
  o.start = {0, 0, -6};  // six units before the end
  o.smoothWagons = false;
  World w(o);
  ASSERT_NEAR(w.movement().DistanceTravelled(), w.movement().TrackLength() - 6.0f, 0.05f);
  w.movement().SetSpeed(10.0f);
  w.Play();
  w.scene.RunFor(2.0);
  // Past the seam (about 10 units on), with both wagons still behind it.
  ASSERT_GT(w.movement().DistanceTravelled(), 2.0f);
  ASSERT_LT(w.movement().DistanceTravelled(), w.sheet.UnitSpacing - 2.0f);
  const glm::vec3 locomotive = w.train->transform().Position();
  const auto units = w.handler().AttachedUnits();
  for (int i = 0; i < 2; ++i) {
    const glm::vec3 p = units[static_cast<std::size_t>(i)]->Transform().Position();
    EXPECT_NEAR(p.x, 0.0f, 0.05f) << "wagon " << i + 1;
    EXPECT_NEAR(locomotive.z - p.z, w.sheet.UnitSpacing * static_cast<float>(i + 1), 0.3f) << "wagon " << i + 1;
  }
}

TEST(TrainUnitHandler, WagonsFollowTheLocomotiveAndCloseUpOnceItMoves) {
  World w(WorldOptions{});
  w.Play();
  w.scene.RunFor(10.0);
  const auto units = w.handler().AttachedUnits();
  // The smooth blend trails the spot by about one unit at cruise.
  for (int i = 0; i < 2; ++i) EXPECT_LT(DistanceToSpot(w, units[i], i + 1), 1.2f) << "wagon " << i + 1;

  // A wagon knocked off its spot stays there while the train stands, whatever the state...
  w.movement().Stop();
  // The train gets a second to come to rest. The next check makes sure of it, since a train still
  // rolling would pull the wagon back.
  w.scene.RunFor(1.0);
  ASSERT_EQ(w.movement().CurrentSpeed(), 0.0f);
  // The push is sideways from the spot, and the spot stands still with the train, so the distance
  // must remain exactly 4 if nothing moves the wagon.
  units[1]->Transform().SetPosition(w.SpotOfUnit(2) + glm::vec3(4, 0, 0));
  w.gameManager->PauseTheGame();
  w.scene.RunFor(1.0);
  EXPECT_NEAR(DistanceToSpot(w, units[1], 2), 4.0f, 1e-3f);
  // ...and closes up once the train moves again.
  w.gameManager->ResumeTheGame();
  w.movement().ResumeMoving();
  w.scene.RunFor(5.0);
  EXPECT_LT(DistanceToSpot(w, units[1], 2), 1.2f);
}

// The same check as for smooth wagons, but with a thousandth of a unit allowed instead of 1.2:
// even at speed there is no lag.
TEST(TrainUnitHandler, WagonsWithoutSmoothMovementJumpToTheirSpots) {
  WorldOptions o;
  o.smoothWagons = false;
  World w(o);
  w.movement().SetSpeed(10.0f);
  w.Play();
  w.scene.RunFor(3.0);
  const auto units = w.handler().AttachedUnits();
  EXPECT_LT(DistanceToSpot(w, units[1], 2), 1e-3f);
}

// The options keep Loop, yet this track's ends do not meet. Wrapping would send the first wagon
// from -4.1 to 995.9, so the spots continue straight back past the start instead, to z -4.1 and
// -13.2.
TEST(TrainUnitHandler, WagonsBehindTheTrackStartLineUpBehindItNotAtTheFarEnd) {
  WorldOptions o;
  o.start = {0, 0, 5};  // the second wagon's spot is 13.2 units before the start
  World w(o);
  const auto units = w.handler().AttachedUnits();
  EXPECT_NEAR(units[0]->Transform().Position().z, 5.0f - 9.1f, 1e-3f);
  EXPECT_NEAR(units[1]->Transform().Position().z, 5.0f - 18.2f, 1e-3f);
  EXPECT_GT(glm::dot(units[1]->Transform().Forward(), glm::vec3(0, 0, 1)), 0.9999f);
}

TEST(TrainUnitHandler, RemovingTheMiddleWagonClosesTheChainUp) {
  WorldOptions o;
  o.smoothWagons = false;
  World w(o);
  w.handler().AddCargoUnit(0);
  // This is a copy of the chain, so it still holds the removed wagon later and can be compared
  // with the new order.
  auto units = w.handler().AttachedUnits();
  ASSERT_EQ(units.size(), 3u);
  engine::GameObject& middle = Wagon(units[1])->gameObject();

  // Removal takes the position counted from 0, while UnitIndex counts from 1: position 1 is the
  // wagon numbered 2.
  w.handler().RemoveCargoUnit(1);
  EXPECT_EQ(w.handler().CargoCount(), 2);
  EXPECT_EQ(Indices(w), (std::vector<int>{1, 2}));
  EXPECT_EQ(w.handler().AttachedUnits()[1], units[2]);
  EXPECT_FALSE(Wagon(units[1])->IsAttached());
  EXPECT_FALSE(middle.ActiveSelf());  // back in the pool

  // With smoothing off a single step is enough to bring the last wagon from 27.3 to 18.2 units
  // behind the locomotive.
  w.scene.Step();
  EXPECT_LT(DistanceToSpot(w, units[2], 2), 1e-3f);  // one spacing further up
}

TEST(TrainUnitHandler, RemovalOutOfRangeIsIgnoredAndRemoveAllEmptiesTheChainIntoThePool) {
  World w(WorldOptions{});
  w.handler().AddCargoUnit(0);
  // With three wagons the valid positions are 0 to 2, so 3 is the first one past the end.
  for (int bad : {-1, 3, 40}) w.handler().RemoveCargoUnit(bad);
  ASSERT_EQ(w.handler().CargoCount(), 3);

  // Counted while both pooled wagons are in the chain. RemoveLastCargoUnit gives back one and
  // RemoveAllCargoUnits the other, hence the two more at the end.
  const std::size_t freeBefore = w.pools->AllPools.Find(game::ePoolItem::TrainUnit)->FreeCount();
  w.handler().RemoveLastCargoUnit();
  EXPECT_EQ(w.handler().CargoCount(), 2);
  w.handler().RemoveAllCargoUnits();
  EXPECT_EQ(w.handler().CargoCount(), 0);
  w.handler().RemoveLastCargoUnit();  // nothing left: harmless
  // The two pooled wagons are free again; the initial wagon was never the pool's.
  EXPECT_EQ(w.pools->AllPools.Find(game::ePoolItem::TrainUnit)->FreeCount(), freeBefore + 2);
  // Although it has no pool to return to, the initial wagon is switched off like the others.
  EXPECT_FALSE(w.handler()._InitialUnit->gameObject().ActiveSelf());
}

TEST(TrainUnitHandler, AddingWagonsTakesThemFromThePoolAndMakesMoreWhenItRunsOut) {
  WorldOptions o;
  o.poolSize = 2;
  World w(o);
  // One pooled wagon went to the starting chain; the second and a fresh third follow.
  engine::GameObject* a = w.handler().AddCargoUnit(0);
  engine::GameObject* b = w.handler().AddCargoUnit(0);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(w.handler().CargoCount(), 4);
  EXPECT_EQ(Indices(w), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(b->transform().LocalScale(), glm::vec3(1.0f));
  // The wagon made beyond the pool's size is placed like any other: four spacings, 36.4 units,
  // behind z 100.
  EXPECT_NEAR(b->transform().Position().z, 100.0f - 4 * 9.1f, 1e-3f);
}

// The initial wagon is built from the wagon template whatever the pool holds, so only the added
// ones are affected.
TEST(TrainUnitHandler, APooledObjectThatIsNotAWagonGoesBackAndLeavesTheChainAlone) {
  WorldOptions o;
  o.poolOfWagons = false;
  World w(o);
  // The starting chain holds only the initial wagon: its added wagon was a crate.
  EXPECT_EQ(w.handler().CargoCount(), 1);
  const game::Pool* pool = w.pools->AllPools.Find(game::ePoolItem::TrainUnit);
  const std::size_t freeBefore = pool->FreeCount();

  EXPECT_EQ(w.handler().AddCargoUnit(0), nullptr);
  EXPECT_EQ(w.handler().CargoCount(), 1);
  // An unchanged count shows that the crate went back; otherwise each failed add would use up one
  // pooled object.
  EXPECT_EQ(pool->FreeCount(), freeBefore);
  for (const auto& [key, item] : pool->ObjectsInPool) EXPECT_FALSE(item.ItemObject->ActiveSelf());
}

TEST(TrainUnitHandler, AWagonDestroyedElsewhereDropsOutAndTheOthersCloseUp) {
  World w(WorldOptions{});
  w.handler().AddCargoUnit(0);
  auto units = w.handler().AttachedUnits();
  // The wagon is gone once the step ends, so units[0] must not be used after it; only units[1] is
  // compared.
  w.scene.Destroy(Wagon(units[0])->gameObject());
  w.scene.Step();
  EXPECT_EQ(w.handler().CargoCount(), 2);
  EXPECT_EQ(Indices(w), (std::vector<int>{1, 2}));
  EXPECT_EQ(w.handler().AttachedUnits()[0], units[1]);
}

TEST(TrainUnitHandler, FindsAWagonByItsTransform) {
  World w(WorldOptions{});
  auto units = w.handler().AttachedUnits();
  EXPECT_EQ(w.handler().GetSpecificUnit(units[1]->Transform()), units[1]);
  EXPECT_EQ(w.handler().GetSpecificUnit(w.train->transform()), nullptr);
}

// The given wagon is already second in the chain. It must not appear twice: the chain is emptied
// around it and its number drops from 2 to 1.
TEST(TrainUnitHandler, ManualAddMakesTheGivenWagonTheOnlyMember) {
  World w(WorldOptions{});
  auto units = w.handler().AttachedUnits();
  w.handler().ManualAddCargoEditor(units[1]);
  EXPECT_EQ(w.handler().CargoCount(), 1);
  EXPECT_EQ(Wagon(units[1])->UnitIndex(), 1);
  EXPECT_FALSE(Wagon(units[0])->IsAttached());
}

// Each wagon's link leads from its rear onto the front of the wagon now behind it, whatever
// the chain went through; the last wagon's link, and that of a wagon back in the pool, is off.
TEST(TrainUnitHandler, EachWagonLinksOntoTheWagonBehindItThroughAddsAndRemovals) {
  WorldOptions o;
  o.links = true;
  o.poolSize = 2;
  World w(o);
  auto linkOf = [](ITrainUnit* unit) { return Wagon(unit)->gameObject().GetComponent<game::WagonLink>(); };
  // Every wagon of the chain leads onto the next, its zone hands out that link, the last leads
  // nowhere; `where` names the step.
  auto expectWalkable = [&](const char* where) {
    SCOPED_TRACE(where);
    const std::vector<ITrainUnit*> chain = w.handler().AttachedUnits();
    ASSERT_FALSE(chain.empty());
    for (std::size_t i = 0; i < chain.size(); ++i) {
      game::WagonLink* link = linkOf(chain[i]);
      ASSERT_NE(link, nullptr);
      if (i + 1 == chain.size()) {
        EXPECT_FALSE(link->IsConnected());
        EXPECT_FALSE(link->linkObject->ActiveInHierarchy());
        continue;
      }
      game::WagonLink* next = linkOf(chain[i + 1]);
      EXPECT_TRUE(link->IsConnected());
      EXPECT_EQ(link->Next(), next);
      ASSERT_EQ(link->zone->zoneLinks.size(), 1u);
      EXPECT_EQ(link->zone->zoneLinks[0].Get(), link->link.Get());
      // The ends are the two wagons' markers, wherever the wagons stand now.
      EXPECT_NEAR(glm::length(link->link->StartPosition() - link->rearPoint->transform().Position()), 0.0f, 1e-4f);
      EXPECT_NEAR(glm::length(link->link->EndPosition() - next->frontPoint->transform().Position()), 0.0f, 1e-4f);
    }
  };
  expectWalkable("start");

  w.handler().AddCargoUnit(0);
  w.handler().AddCargoUnit(0);  // the pool makes one more
  ASSERT_EQ(w.handler().CargoCount(), 4);
  expectWalkable("two added");

  const std::vector<ITrainUnit*> before = w.handler().AttachedUnits();
  w.handler().RemoveCargoUnit(1);
  expectWalkable("the second removed");
  EXPECT_EQ(linkOf(before[0])->Next(), linkOf(before[2]));
  EXPECT_FALSE(linkOf(before[1])->IsConnected());

  w.handler().RemoveLastCargoUnit();
  expectWalkable("the last removed");
  EXPECT_FALSE(linkOf(before[3])->IsConnected());

  // A wagon destroyed elsewhere: the one ahead of it leads onto the one that closed up.
  w.handler().AddCargoUnit(0);
  const std::vector<ITrainUnit*> three = w.handler().AttachedUnits();
  ASSERT_EQ(three.size(), 3u);
  w.scene.Destroy(Wagon(three[1])->gameObject());
  w.scene.Step();
  expectWalkable("the middle one destroyed");
  EXPECT_EQ(linkOf(three[0])->Next(), linkOf(three[2]));

  // Under way the far end of each link stays on the next wagon's deck.
  w.Play();
  w.scene.RunFor(5.0);
  expectWalkable("under way");

  w.handler().RemoveAllCargoUnits();
  EXPECT_FALSE(linkOf(three[0])->IsConnected());
}

TEST(CargoUnit, CountsRidersUpToItsPlaces) {
  WorldOptions o;
  o.maxPeopleOnBoard = 2;
  World w(o);
  ITrainUnit* wagon = w.handler().AttachedUnits()[0];
  engine::GameObject& a = w.scene.CreateObject("EnemyA");
  engine::GameObject& b = w.scene.CreateObject("EnemyB");
  EXPECT_TRUE(wagon->HasSpace());
  wagon->AddCargo(a.transform());
  wagon->AddCargo(a.transform());  // counted once
  EXPECT_TRUE(wagon->HasSpace());
  EXPECT_TRUE(wagon->HasSpecificEnemy(a.transform()));
  EXPECT_FALSE(wagon->HasSpecificEnemy(b.transform()));
  wagon->AddCargo(b.transform());
  EXPECT_FALSE(wagon->HasSpace());

  wagon->RemoveCargo(a.transform());
  EXPECT_FALSE(wagon->HasSpecificEnemy(a.transform()));
  EXPECT_TRUE(wagon->HasSpace());
  // Fills the wagon again with both riders, so that space found after the destruction can only
  // come from the lost rider.
  wagon->AddCargo(a.transform());
  // A rider whose object is gone frees its place.
  w.scene.Destroy(b);
  w.scene.Step();
  EXPECT_TRUE(wagon->HasSpace());
  EXPECT_EQ(Wagon(wagon)->RiderCount(), 1);
}

// Zero means no places at all, not an unlimited number.
TEST(CargoUnit, AWagonWithNoPlacesHasNoSpace) {
  WorldOptions o;
  o.maxPeopleOnBoard = 0;
  World w(o);
  EXPECT_FALSE(w.handler().AttachedUnits()[0]->HasSpace());
}

TEST(CargoUnit, StopsFollowingOnceItsTrainIsGone) {
  World w(WorldOptions{});
  w.Play();
  w.scene.RunFor(1.0);
  ITrainUnit* wagon = w.handler().AttachedUnits()[1];
  w.scene.Destroy(w.train->gameObject());
  w.scene.Step();  // gone at the end of this step
  // Read only after the step that removes the train, because the wagon may still follow during
  // that step. The wagon itself outlives the locomotive.
  const glm::vec3 before = wagon->Transform().Position();
  w.scene.RunFor(1.0);
  EXPECT_EQ(Wagon(wagon)->gameObject().transform().Position(), before);
}

namespace {
struct WheelCase {
  float radius;
  float speed;
  float degreesPerSecond;
};
class WheelTest : public ::testing::TestWithParam<WheelCase> {};
}  // namespace

TEST_P(WheelTest, TurnsAtTheTrainsSpeedOverItsCircumference) {
  World w(WorldOptions{});
  engine::GameObject& wheel = w.scene.CreateObject("Wheel", &w.train->transform());
  auto& rotation = wheel.AddComponent<game::WheelRotation>();
  rotation.wheelRadius = GetParam().radius;
  w.movement().SetSpeed(GetParam().speed);
  w.Play();
  // TimeToReach gives -1 if the speed is not reached and 0 if it was there already, so this also
  // proves that the train had to speed up.
  ASSERT_GT(w.TimeToReach(GetParam().speed), 0.0);
  EXPECT_NEAR(rotation.RotationSpeed(), GetParam().degreesPerSecond, 0.1f);

  // A quarter second later it has turned that much more about its own X axis.
  const glm::quat before = wheel.transform().LocalRotation();
  w.scene.RunFor(0.25);
  // Taking the earlier rotation out on the left leaves the turn in the wheel's own frame. A
  // quarter second keeps it at 57.3 degrees or less, well below the half turn where an angle
  // becomes ambiguous.
  const glm::quat turned = glm::inverse(before) * wheel.transform().LocalRotation();
  EXPECT_NEAR(engine::math::Angle(turned, engine::math::kIdentity), GetParam().degreesPerSecond * 0.25f, 0.5f);
  // The absolute value accepts either direction of turning.
  EXPECT_NEAR(std::abs(glm::normalize(glm::axis(turned)).x), 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WheelTest,
                         ::testing::Values(WheelCase{0.5f, 2.0f, 229.18f}, WheelCase{0.5f, 0.5f, 57.30f},
                                           WheelCase{1.0f, 2.0f, 114.59f}));

// Sets up a bare scene because a World always brings a train. The store and its prefs come first
// so that they outlive the scene.
TEST(WheelRotation, StandsStillWithoutATrain) {
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs(store);
  engine::Scene scene;
  engine::GameObject& wheel = scene.CreateObject("Wheel");
  auto& rotation = wheel.AddComponent<game::WheelRotation>();
  scene.RunFor(0.5);
  EXPECT_EQ(rotation.RotationSpeed(), 0.0f);
  EXPECT_EQ(wheel.transform().LocalRotation(), engine::math::kIdentity);
  EXPECT_EQ(scene.FindObjectOfType<game::TrainController>(true), nullptr);
}
