/*
 * Checks trap content from two sides: the shipped content must load without an issue in traps.json
 * and give a working template for each trap type, and a document full of mistakes must yield an
 * exact list of messages. The first test goes through GameContent and puts the templates into a
 * scene. The second drives TrapContent by hand in the order Load, RegisterTemplates,
 * CheckLevelNames. One ContentDiagnostics collects what these calls report, so the order of the
 * calls shows in the order of the messages.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameContent.h"
#include "game/scene/TemplateRegistry.h"
#include "game/traps/ExplosiveProps.h"
#include "game/traps/TrapContent.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"
#include "tests/game/traps/TrapLooks.h"

using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;
using game::TrapContent;
using game::TrapType;

namespace {

// Keeps the order in which the issues were recorded, so a whole list can be compared at once and a
// failure prints readable text.
std::vector<std::string> Issues(const ContentDiagnostics& d) {
  std::vector<std::string> out;
  for (const auto& i : d.Issues()) out.push_back(i.ToString());
  return out;
}

}  // namespace

TEST(TrapContent, TheShippedContentIsSoundAndEveryTrapTypeHasABuildableTemplate) {
  // The store is declared before the prefs that take it, so it is destroyed after them.
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs(store);
  game::GameContent content;
  ContentDiagnostics d;
  content.Load(game::DefaultContentDir(), d);
  // An issue in another content file does not fail this test; only a message that mentions
  // traps.json does.
  for (const std::string& issue : Issues(d)) EXPECT_EQ(issue.find("traps.json"), std::string::npos) << issue;

  engine::Scene scene;
  // Each trap adds its whole bag of mesh entries. Two traps may share parts and still differ,
  // because a multiset also counts how often a part occurs.
  std::set<std::multiset<std::string>> looks;
  // Walks the enum by index, which needs values that run from 0 without gaps. A type added to the
  // enum is then checked here too.
  for (std::size_t i = 0; i < game::EnumCount<TrapType>(); ++i) {
    const auto type = static_cast<TrapType>(i);
    SCOPED_TRACE(game::EnumName(type));
    const engine::ObjectTemplate* tmpl = content.traps.TrapTemplate(type);
    ASSERT_NE(tmpl, nullptr);
    EXPECT_GT(content.traps.FindTrap(type)->count, 0);
    engine::GameObject& trap = scene.Instantiate(*tmpl);
    EXPECT_TRUE(trap.CompareTag("Trap"));
    EXPECT_EQ(trap.Layer(), engine::Layers::kTrap);
    auto* controller = trap.GetComponent<game::TrapController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->trapType, type);
    EXPECT_NE(trap.GetComponent<game::TrapHealth>(), nullptr);
    EXPECT_NE(trap.GetComponent<engine::Collider>(), nullptr);
    // The types that do not aim are not asked for a turning top, a spawn point or a projectile.
    if (game::IsAimingTrap(type)) {
      EXPECT_TRUE(controller->rotatingTop);
      EXPECT_TRUE(controller->projectileSpawnPoint);
      EXPECT_NE(controller->projectileTemplate, nullptr);
    }
    // Told apart from above: no two types show the same meshes in the same colours.
    EXPECT_TRUE(looks.insert(traptest::MeshColours(trap)).second);
  }
  for (const char* prop : {"Mine", "Barrel"}) {
    const engine::ObjectTemplate* tmpl = content.traps.PropTemplate(prop);
    ASSERT_NE(tmpl, nullptr) << prop;
    engine::GameObject& object = scene.Instantiate(*tmpl);
    EXPECT_TRUE(object.CompareTag("Explosive"));
    EXPECT_NE(object.GetComponent<game::ExplosiveProps>()->damageAreaTemplate, nullptr);
  }
  EXPECT_FALSE(content.traps.levelProps.empty());
}

TEST(TrapContent, EveryProblemIsReportedWithItsField) {
  // The text is well-formed JSON with mistakes of meaning. For example, a least angle of 60 plus a
  // range of 40 reaches 100 degrees, which is not below 90, and a slowPercentage of 2 is above the
  // limit of 1.
  const char* text = R"({
    "combat": {"grenadeMinAngle": 60, "grenadeAngleRange": 40, "burnTickInterval": 0, "speedy": 1},
    "effects": [
      {"name": "Spark", "particles": {"burst": 0}},
      {"name": "Spark", "parts": [{"mesh": "Cube"}]}
    ],
    "projectiles": [
      {"name": "Bomb", "kind": "Grenade", "parts": [{"mesh": "Sphere"}]},
      {"name": "Dart", "kind": "Laser", "parts": [{"mesh": "Cube"}]}
    ],
    "props": [
      {"name": "Crate", "kind": "Bomb", "damageArea": "Nowhere", "parts": [{"mesh": "Cube"}]}
    ],
    "traps": [
      {"trapType": "Turret", "count": 2, "body": [{"mesh": "Cube"}],
       "setup": {"damage": -5, "fireRate": 0, "slowPercentage": 2, "range": 3, "rangeFromArea": true, "bogus": 1},
       "values": {"fieldOfViewAngle": 400, "targetLayers": ["Enemy", "Ghosts"]}},
      {"trapType": "Turret", "count": 1, "body": [{"mesh": "Cube"}]},
      {"trapType": "Catapult", "count": 1},
      {"trapType": "SpikeTrap", "body": [{"mesh": "Cube"}], "flame": {"rate": 10}}
    ],
    "levelProps": [{"level": "Atlantis", "props": [{"prop": "Keg", "distance": -4, "side": 2}]}]
  })";
  ContentDiagnostics d;
  // Parsing succeeds in spite of the mistakes, and the path given here becomes the start of every
  // message.
  const ContentDocument doc = ContentDocument::Parse(text, "content/traps.json", d);
  ASSERT_TRUE(doc.Loaded());
  TrapContent content;
  content.Load(doc.Root());
  game::TemplateRegistry registry;
  // References between entries are settled here: the missing template "Nowhere" is reported after
  // the levelProps messages, although the props stand earlier in the text.
  content.RegisterTemplates(registry, d);
  // Only this call knows the track names, so the unknown level "Atlantis" comes last.
  content.CheckLevelNames({"Pine Valley"}, d);
  // The whole list is compared, so a missing, extra or moved message fails. Unknown fields come
  // first within their object: "speedy" is written last in combat but reported first. An entry
  // whose type is unknown or already listed gets that one message alone: "Catapult" has no body
  // and the second Turret has no top, yet neither is mentioned.
  const std::vector<std::string> expected{
      "content/traps.json: combat.speedy: unknown field",
      "content/traps.json: combat.burnTickInterval: must be greater than 0 (is 0)",
      "content/traps.json: combat.grenadeAngleRange: the steepest launch angle must stay below 90 degrees",
      "content/traps.json: effects[0].particles: emits nothing: give \"burst\" or \"rate\"",
      "content/traps.json: effects[1].name: the name \"Spark\" is already used in this file",
      "content/traps.json: projectiles[0].damageArea: missing (a grenade needs the blast it makes)",
      "content/traps.json: projectiles[1].kind: unknown kind \"Laser\" (expected Projectile, Grenade or TrapProjectile)",
      "content/traps.json: props[0].kind: bombs are projectiles (\"kind\": \"Grenade\"), not props",
      "content/traps.json: traps[0].setup.bogus: unknown trap value",
      "content/traps.json: traps[0].setup.damage: must be at least 0 (is -5)",
      "content/traps.json: traps[0].setup.fireRate: must be greater than 0 (is 0)",
      "content/traps.json: traps[0].setup.slowPercentage: must be at most 1 (it is the enemy's speed multiplier)",
      "content/traps.json: traps[0].setup.range: \"range\" and \"rangeFromArea\" exclude each other",
      "content/traps.json: traps[0].values.fieldOfViewAngle: must be at most 360 degrees",
      "content/traps.json: traps[0].values.targetLayers[1]: no layer named \"Ghosts\"",
      "content/traps.json: traps[0].projectile: missing (what the Turret fires)",
      "content/traps.json: traps[0].top: missing (the turning top of the Turret)",
      "content/traps.json: traps[1].trapType: the type \"Turret\" is listed twice",
      "content/traps.json: traps[2].trapType: unknown value \"Catapult\" (expected one of SpikeTrap, SlowTrap, Turret, "
      "ArrowShooter, GrenadeLauncher, FlameThrower, EletricTrap, MachineGun)",
      "content/traps.json: traps[3].count: missing (how many traps of the type the scene holds)",
      "content/traps.json: traps[3].flame: only the FlameThrower has a flame",
      "content/traps.json: levelProps[0].props[0].distance: must be at least 0 (is -4)",
      "content/traps.json: levelProps[0].props[0].prop: no prop named \"Keg\"",
      "content/traps.json: props[0].damageArea: no template named \"Nowhere\"",
      "content/traps.json: levelProps[0].level: no track level is named \"Atlantis\"",
  };
  EXPECT_EQ(Issues(d), expected);
}
