/*
 * Covers pooled objects from the pool manager down to the table and the template registry that
 * supply it. The fixture fills PoolItems with two templates whose copies are numbered as they are
 * built, so a test can tell a reused copy from a new one. Prebake turns the rows into pools,
 * SpawnObject takes a free copy out and switches it on, and BackToPool switches it off and puts it
 * under its kind's holder again. The last two tests check that bad table rows are reported and
 * that a template keeps its address, which matters because pool rows hold pointers to templates.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/Scene.h"
#include "game/scene/TemplateRegistry.h"
#include "game/services/PoolManager.h"
#include "game/services/PoolTable.h"
#include "tests/game/GameTestSupport.h"

using engine::GameObject;
using engine::Scene;
using game::ePoolItem;
using game::PoolManager;

namespace {

// A counter on every pooled copy, so a test can tell copies apart and see their state kept.
struct Marker : engine::Component {
  // Taken from the fixture's made counter, which both templates share, so the first copy built
  // gets 1 and no two copies have the same number.
  int id = 0;
  // Changed only by a test, to see whether the pool leaves a component's state alone.
  int uses = 0;
};

class PoolTest : public ::testing::Test {
 protected:
  gametest::Services services;
  Scene scene;
  int made = 0;
  engine::ObjectTemplate wagon{"TrainUnit", [this](GameObject& root) { root.AddComponent<Marker>().id = ++made; }};
  engine::ObjectTemplate coin{"FlyingReward", [this](GameObject& root) { root.AddComponent<Marker>().id = ++made; }};
  PoolManager* pools = nullptr;

  // Loads a scene with a pool of each kind. The rows have to be in place before Prebake, which
  // builds from them. With Build(3, 0) the wagons carry the ids 1, 2 and 3.
  void Build(int wagons, int coins) {
    scene.Load([&](Scene& s) {
      pools = &s.CreateObject("PoolManager").AddComponent<PoolManager>();
      pools->PoolItems[ePoolItem::TrainUnit] = {&wagon, wagons};
      pools->PoolItems[ePoolItem::FlyingReward] = {&coin, coins};
      pools->Prebake();
    });
    pools = PoolManager::Instance();
  }
  // A missing object gives -1, which no copy has, so a failed spawn shows up as a wrong id and not
  // as a crash.
  static int Id(GameObject* o) { return o ? o->GetComponent<Marker>()->id : -1; }
};

}  // namespace

TEST_F(PoolTest, PrebakeBuildsTheHolderAndEveryPoolSwitchedOff) {
  Build(3, 2);
  ASSERT_TRUE(pools->m_Holder);
  EXPECT_EQ(pools->m_Holder->Name(), "PoolHolder");
  EXPECT_EQ(pools->m_Holder->transform().Parent(), &pools->transform());
  ASSERT_EQ(pools->m_Holder->transform().ChildCount(), 2u);
  EXPECT_EQ(pools->m_Holder->transform().GetChild(0)->gameObject().Name(), "TrainUnit Pool");
  EXPECT_EQ(pools->m_Holder->transform().GetChild(1)->gameObject().Name(), "FlyingReward Pool");
  const auto& wagons = pools->AllPools.Find(ePoolItem::TrainUnit)->ObjectsInPool;
  EXPECT_EQ(wagons.Count(), 3u);
  for (const auto& [key, item] : wagons) {
    EXPECT_TRUE(item.Free);
    EXPECT_FALSE(item.ItemObject->ActiveSelf());
    EXPECT_EQ(item.ItemObject->transform().Parent(), &pools->m_Holder->transform().GetChild(0)->gameObject().transform());
  }
  // Building again replaces everything.
  pools->Prebake();
  // Destroyed objects go only at a flush, so without it the replaced holder could still be found
  // by the search below.
  scene.FlushDestroys();
  EXPECT_EQ(scene.FindObjectsNameContains("PoolHolder", true).size(), 1u);
  // Build made 3 + 2 = 5 copies and the second Prebake made 5 more: old copies are not reused.
  EXPECT_EQ(made, 10);
}

TEST_F(PoolTest, HandsOutInOrderGrowsWhenEmptyAndTakesBack) {
  Build(3, 0);
  GameObject* a = pools->SpawnObject(ePoolItem::TrainUnit);
  GameObject* b = pools->SpawnObject(ePoolItem::TrainUnit);
  GameObject* c = pools->SpawnObject(ePoolItem::TrainUnit);
  EXPECT_EQ(Id(a), 1);
  EXPECT_EQ(Id(b), 2);
  EXPECT_EQ(Id(c), 3);
  EXPECT_TRUE(a->ActiveSelf());
  // All three prebaked wagons are out, so this request makes the pool build a fourth.
  GameObject* d = pools->SpawnObject(ePoolItem::TrainUnit);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Id(d), 4);
  EXPECT_TRUE(d->ActiveSelf());
  auto& pool = *pools->AllPools.Find(ePoolItem::TrainUnit);
  // The extra copy becomes a full member: it is tracked like the others and can be returned and
  // handed out again.
  EXPECT_EQ(pool.ObjectsInPool.Count(), 4u);
  EXPECT_FALSE(pool.ObjectsInPool.Find(d)->Free);
  pools->BackToPool(*d, ePoolItem::TrainUnit);
  EXPECT_TRUE(pool.ObjectsInPool.Find(d)->Free);
  EXPECT_FALSE(d->ActiveSelf());
  EXPECT_EQ(d->transform().Parent(), &pools->PoolHolderType.Find(ePoolItem::TrainUnit)->Get()->transform());
  // The other three are still out, so d is the only free copy and must come back rather than a
  // fifth being built.
  EXPECT_EQ(pools->SpawnObject(ePoolItem::TrainUnit), d);
}

TEST_F(PoolTest, AnObjectKeepsWhatItsLastOwnerLeftAndReturningTwiceIsHarmless) {
  Build(1, 0);
  GameObject* a = pools->SpawnObject(ePoolItem::TrainUnit);
  a->GetComponent<Marker>()->uses = 5;
  a->transform().SetLocalScale(glm::vec3(2.0f));
  pools->BackToPool(*a, ePoolItem::TrainUnit);
  pools->BackToPool(*a, ePoolItem::TrainUnit);
  // The second return changes nothing: there is one entry per object, so the same copy cannot be
  // handed to two owners.
  EXPECT_EQ(pools->AllPools.Find(ePoolItem::TrainUnit)->FreeCount(), 1u);
  GameObject* again = pools->SpawnObject(ePoolItem::TrainUnit);
  EXPECT_EQ(again, a);
  // The pool resets neither component fields nor the scale, so whoever spawns an object must set
  // everything it relies on.
  EXPECT_EQ(again->GetComponent<Marker>()->uses, 5);
  EXPECT_EQ(again->transform().LocalScale(), glm::vec3(2.0f));
  EXPECT_EQ(pools->AllPools.Find(ePoolItem::TrainUnit)->ObjectsInPool.Count(), 1u);
}

TEST_F(PoolTest, AKindWithoutAPoolIsBuiltOnTheFirstRequestWhichGivesNone) {
  // Prebake is left out on purpose, so the row exists but no pool does.
  scene.Load([&](Scene& s) {
    pools = &s.CreateObject("PoolManager").AddComponent<PoolManager>();
    pools->PoolItems[ePoolItem::TrainUnit] = {&wagon, 2};
  });
  pools = PoolManager::Instance();
  // The first request only creates the pool and returns null, so callers must cope with null even
  // for a kind that has a row.
  EXPECT_EQ(pools->SpawnObject(ePoolItem::TrainUnit), nullptr);
  ASSERT_TRUE(pools->AllPools.Contains(ePoolItem::TrainUnit));
  // A pool made this way starts with one copy; the quantity of 2 in the row is not used.
  EXPECT_EQ(pools->AllPools.Find(ePoolItem::TrainUnit)->ObjectsInPool.Count(), 1u);
  EXPECT_NE(pools->SpawnObject(ePoolItem::TrainUnit), nullptr);
  // No row at all: none, and nothing is built.
  EXPECT_EQ(pools->SpawnObject(ePoolItem::ChestReward), nullptr);
  EXPECT_FALSE(pools->AllPools.Contains(ePoolItem::ChestReward));
}

TEST_F(PoolTest, GivingBackUnderTheWrongKind) {
  Build(1, 1);
  GameObject* wagonObject = pools->SpawnObject(ePoolItem::TrainUnit);
  // A kind without a pool: the object is left untouched.
  pools->BackToPool(*wagonObject, ePoolItem::ChestReward);
  EXPECT_TRUE(wagonObject->ActiveSelf());
  // Another existing kind: parented there and switched off, but free in no pool.
  pools->BackToPool(*wagonObject, ePoolItem::FlyingReward);
  EXPECT_FALSE(wagonObject->ActiveSelf());
  EXPECT_EQ(wagonObject->transform().Parent(), &pools->PoolHolderType.Find(ePoolItem::FlyingReward)->Get()->transform());
  // Its own pool still counts it as handed out, and the pool it was given to does not adopt it.
  EXPECT_FALSE(pools->AllPools.Find(ePoolItem::TrainUnit)->ObjectsInPool.Find(wagonObject)->Free);
  // With its single wagon lost to it, the TrainUnit pool has to build another.
  EXPECT_NE(pools->SpawnObject(ePoolItem::TrainUnit), wagonObject);
}

TEST_F(PoolTest, ADuplicatePoolIsRefusedAndADestroyedObjectIsNeverHandedOut) {
  Build(2, 0);
  // The existing pool stays as it is: none of the 5 requested copies is added, and the refusal is
  // logged.
  pools->PoolInstaller(&wagon, 5, ePoolItem::TrainUnit);
  EXPECT_EQ(pools->AllPools.Find(ePoolItem::TrainUnit)->ObjectsInPool.Count(), 2u);
  EXPECT_EQ(services.log.Messages(), (std::vector<std::string>{"PoolManager: a pool for TrainUnit already exists"}));
  GameObject* first = pools->SpawnObject(ePoolItem::TrainUnit);
  pools->BackToPool(*first, ePoolItem::TrainUnit);
  // The wagon is destroyed while it lies free in the pool, so the pool's entry outlives its
  // object.
  scene.Destroy(*first);
  scene.FlushDestroys();
  GameObject* next = pools->SpawnObject(ePoolItem::TrainUnit);
  ASSERT_NE(next, nullptr);
  // Wagon 1 would have been next in line. Getting 2 shows that the dead entry was skipped and that
  // no new copy, which would have been 3, was built.
  EXPECT_EQ(Id(next), 2);
}

TEST_F(PoolTest, KeptAcrossLoadsWhenConfigured) {
  scene.Load([&](Scene& s) {
    pools = &s.CreateObject("PoolManager").AddComponent<PoolManager>();
    pools->TypeLoad = PoolManager::SceneType::DontDestroy;
    pools->PoolItems[ePoolItem::TrainUnit] = {&wagon, 2};
    pools->Prebake();
  });
  // The load code assigns pools again when it runs for the reload, so the checks below need a
  // pointer of their own.
  PoolManager* kept = PoolManager::Instance();
  scene.Reload();
  EXPECT_EQ(PoolManager::Instance(), kept);
  // Still 2 and not 4: the reload neither adds copies to the kept pools nor empties them.
  EXPECT_EQ(kept->AllPools.Find(ePoolItem::TrainUnit)->FreeCount(), 2u);
  EXPECT_EQ(scene.FindObjectsOfType<PoolManager>(true).size(), 1u);
}

TEST(PoolTable, LoadingChecksKindsTemplatesAndQuantities) {
  game::TemplateRegistry templates;
  // Only this name is known to the registry, which is what makes "Chest" an unknown template
  // below.
  templates.RegisterPlaceholder("TrainUnit");
  const std::string file = "content/pools.json";
  // Row 0 is correct, row 1 repeats its kind, row 2 names an unknown kind, and row 3 has both a
  // bad template and a bad quantity.
  const char* json = R"({"TypeLoad": "DontDestroy", "PoolItems": [
      {"kind": "TrainUnit", "Template": "TrainUnit", "Quantity": 4},
      {"kind": "TrainUnit", "Template": "TrainUnit", "Quantity": 1},
      {"kind": "Wagon", "Template": "TrainUnit", "Quantity": 1},
      {"kind": "ChestReward", "Template": "Chest", "Quantity": -2}
    ]})";
  engine::content::ContentDiagnostics d;
  auto doc = engine::content::ContentDocument::Parse(json, file, d);
  game::PoolTable table;
  table.Load(doc.Root(), templates);
  std::vector<std::string> got;
  for (const auto& i : d.Issues()) got.push_back(i.ToString());
  // Loading goes on after a bad row, and row 3 yields two problems, so an author sees everything
  // at once.
  EXPECT_EQ(got, (std::vector<std::string>{
                     file + ": PoolItems[1].kind: kind \"TrainUnit\" has a pool already",
                     file + ": PoolItems[2].kind: unknown value \"Wagon\" (expected one of Item, TrainUnit, PerkStation, "
                            "LevelUIProgress, FlyingReward, TalentCard, ChestReward)",
                     file + ": PoolItems[3].Template: no object template named \"Chest\"",
                     file + ": PoolItems[3].Quantity: must be at least 0 (is -2)",
                 }));
  EXPECT_EQ(table.TypeLoad, PoolManager::SceneType::DontDestroy);
  // Only row 0 is free of problems, yet two rows are held. Being in the table does not mean that a
  // row passed, so the diagnostics have to be checked before the rows are used.
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].definition.Quantity, 4);
  // The row points at the registry's own template, so the registry must outlive the table.
  EXPECT_EQ(table.rows[0].definition.Template, templates.FindTemplate("TrainUnit"));
}

TEST(TemplateRegistry, APlaceholderKeepsItsAddressWhenTheRealTemplateArrives) {
  game::TemplateRegistry registry;
  registry.RegisterPlaceholder("TrainUnit");
  const engine::ObjectTemplate* before = registry.FindTemplate("TrainUnit");
  EXPECT_TRUE(registry.IsPlaceholder("TrainUnit"));
  int built = 0;
  EXPECT_TRUE(registry.Register({"TrainUnit", [&](GameObject&) { ++built; }}));
  // Register fills in the placeholder where it stands, so a pointer taken earlier, such as the one
  // in a pool row, now leads to the real template.
  EXPECT_EQ(registry.FindTemplate("TrainUnit"), before);
  EXPECT_FALSE(registry.IsPlaceholder("TrainUnit"));
  EXPECT_FALSE(registry.Register({"TrainUnit", [](GameObject&) {}}));  // a real one is not replaced
  registry.RegisterPlaceholder("TrainUnit");                          // nor by a placeholder
  Scene scene;
  scene.Instantiate(*registry.FindTemplate("TrainUnit"));
  // The first real builder ran, so neither the refused second Register nor the later placeholder
  // has replaced it.
  EXPECT_EQ(built, 1);
  EXPECT_EQ(registry.FindTemplate("Nothing"), nullptr);
}
