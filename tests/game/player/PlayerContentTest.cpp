/*
 * Checks the step from content files to game objects: the shipped content has to build a complete
 * character, and faulty content has to be reported with the exact place of each fault. Settings
 * are loaded from JSON, registered as templates and then built into a scene, and the tests enter
 * this chain at different points. Problems are collected in a diagnostics object rather than
 * ending the load, so one document can show many of them. Texts of the issues are compared in full
 * where possible, which makes the wording and the path part of what is kept stable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/enemies/Projectile.h"
#include "game/level/LevelSystem.h"
#include "game/player/AgentLinkMover.h"
#include "game/player/FaceCamera.h"
#include "game/player/PlayerBullet.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerSceneBuilder.h"
#include "game/player/PlayerSceneSettings.h"
#include "game/player/PlayerStates.h"
#include "game/player/PlayerTemplates.h"
#include "game/player/WeaponsManager.h"
#include "game/progression/Weapon.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameSceneBuilder.h"
#include "game/scene/TemplateRegistry.h"
#include "tests/game/GameTestSupport.h"

namespace {

// Parses the text as if it came from the named file, which is why the issues begin with that path.
// The settings are filled in for the caller, and the issues are returned as text, so both can be
// checked after one load.
std::vector<std::string> Load(const std::string& json, game::PlayerSceneSettings& settings) {
  engine::content::ContentDiagnostics diagnostics;
  auto doc = engine::content::ContentDocument::Parse(json, "content/player_scene.json", diagnostics);
  settings.Load(doc.Root());
  std::vector<std::string> out;
  for (const auto& issue : diagnostics.Issues()) out.push_back(issue.ToString());
  return out;
}

// Compares whole strings, so a message with a different path or extra words does not count.
bool Has(const std::vector<std::string>& issues, const std::string& text) {
  return std::any_of(issues.begin(), issues.end(), [&](const std::string& i) { return i == text; });
}

TEST(PlayerContent, ShippedContentBuildsTheCharacterAndItsWeaponsTemplates) {
  gametest::Services services;
  // Declared before the scene and therefore destroyed after it, so the templates that the scene's
  // objects were built from outlive them.
  game::GameContent content;
  engine::content::ContentDiagnostics diagnostics;
  ASSERT_TRUE(content.Load(game::DefaultContentDir(), diagnostics)) << diagnostics.Report();
  for (const char* name : {"Player", "PlayerProjectile", "PlayerPellet", "PlayerHitFX", "PlayerReviveFX"}) {
    EXPECT_NE(content.templates.FindTemplate(name), nullptr) << name;
    // A name can be found and still be a mere placeholder, so finding the template is not enough.
    EXPECT_FALSE(content.templates.IsPlaceholder(name)) << name;
  }
  for (const auto& weapon : content.weapons) {
    const game::WeaponData& w = weapon->weaponData;
    EXPECT_NE(w.projectile, nullptr) << w.weaponName;
    EXPECT_NE(w.enemyHitFx, nullptr) << w.weaponName;
    EXPECT_FALSE(w.weaponSound.empty()) << w.weaponName;
    EXPECT_GE(w.burstAccuracy, 0.0f);
    // Accuracy is a fraction from 0 to 1, not a percentage.
    EXPECT_LE(w.burstAccuracy, 1.0f);
  }

  // The character is what the game scene holds: a readable body, a collider, an agent, an
  // animator with the movement parameters, and its bars above it.
  engine::Scene scene;
  // Uses the full scene builder instead of building the player alone, so the character is tested
  // as it ends up in the game.
  scene.Load([&](engine::Scene& s) { game::BuildGameScene(s, content); });
  auto* controller = scene.FindObjectOfType<game::PlayerController>();
  ASSERT_NE(controller, nullptr);
  engine::GameObject& player = controller->gameObject();
  EXPECT_TRUE(player.CompareTag("Player"));
  EXPECT_EQ(player.Layer(), engine::Layers::kPlayer);
  EXPECT_NE(player.GetComponent<engine::CapsuleCollider>(), nullptr);
  EXPECT_NE(player.GetComponent<engine::NavMeshAgent>(), nullptr);
  auto* animator = player.GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // The movement, jump and death code set these by name, so a name missing from the controller
  // would leave that part of the animation without effect.
  for (const char* parameter : {"Speed", "Angle", "Target", "Jump", "isDead"}) {
    EXPECT_TRUE(animator->HasParameter(parameter)) << parameter;
  }
  ASSERT_NE(player.transform().Find("Body"), nullptr);
  EXPECT_GE(player.transform().Find("Body")->ChildCount(), 4u);
  // The casts give the list a single element type, since the components are of different classes.
  for (auto* component : {static_cast<engine::Component*>(player.GetComponent<game::PlayerStates>()),
                          static_cast<engine::Component*>(player.GetComponent<game::WeaponsManager>()),
                          static_cast<engine::Component*>(player.GetComponent<game::PlayerManager>()),
                          static_cast<engine::Component*>(player.GetComponent<game::AgentLinkMover>()),
                          static_cast<engine::Component*>(player.GetComponent<game::PlayerBullet>())}) {
    EXPECT_NE(component, nullptr);
  }
  const auto* health = player.GetComponent<game::PlayerStates>();
  EXPECT_NE(health->healthSlider.Get(), nullptr);
  EXPECT_NE(health->ReviveFX, nullptr);
  EXPECT_NE(health->damageEffect.Get(), nullptr);
  const auto* panel = player.transform().Find("StatusPanel");
  ASSERT_NE(panel, nullptr);
  // The bars belong to the world above the character, not to the screen, so the panel also needs
  // the component that turns it to the camera.
  EXPECT_EQ(panel->gameObject().GetComponent<engine::Canvas>()->GetRenderMode(), engine::Canvas::RenderMode::WorldSpace);
  EXPECT_NE(panel->gameObject().GetComponent<game::FaceCamera>(), nullptr);

  const auto* weapons = player.GetComponent<game::WeaponsManager>();
  // Both weapon objects have to hang on the character, and one of them has to be current right
  // after the load.
  ASSERT_EQ(weapons->availableWeaponsObjects.size(), 2u);
  EXPECT_NE(weapons->CurrentWeapon(), nullptr);
  EXPECT_NE(weapons->projectileSpawnPoint.Get(), nullptr);

  // A shot of the shipped weapon is a moving body with the projectile component.
  engine::GameObject& shot = scene.Instantiate(*content.weapons[0]->weaponData.projectile);
  EXPECT_TRUE(shot.CompareTag("Bullet"));
  EXPECT_NE(shot.GetComponent<game::Projectile>(), nullptr);
}

TEST(PlayerContent, TheCharacterStartsAtTheLevelsMarker) {
  gametest::Services services;
  game::TemplateRegistry registry;
  game::PlayerSceneSettings settings;
  engine::content::ContentDiagnostics diagnostics;
  ASSERT_TRUE(game::PlayerTemplates::Register(settings, registry, diagnostics)) << diagnostics.Report();
  // The same settings offer the same names again, so the second registration is refused and
  // returns false.
  EXPECT_FALSE(game::PlayerTemplates::Register(settings, registry, diagnostics));  // names taken
  // The diagnostics object is shared by both calls. That the first issue is about the taken name
  // also shows that the first registration reported nothing.
  EXPECT_EQ(diagnostics.Issues().front().ToString(),
            "content/player_scene.json: templateName: a template named \"Player\" is already registered");

  engine::Scene scene;
  game::LevelSystem* levels = nullptr;
  engine::GameObject* player = nullptr;
  scene.Load([&](engine::Scene& s) {
    // The marker and the level have to exist before the player is built, because the builder reads
    // the start position from the level and places the character there.
    engine::GameObject& marker = s.CreateObject("Start");
    marker.transform().SetPosition({3, 1.5f, -9});
    levels = &s.CreateObject("LevelSystem").AddComponent<game::LevelSystem>();
    levels->_PlayerStartPos = &marker;
    player = game::BuildPlayer(s, settings, registry);
  });
  ASSERT_NE(player, nullptr);
  // The link goes both ways: the builder also enters the new character in the level.
  EXPECT_EQ(levels->_Player.Get(), player);
  EXPECT_EQ(player->transform().Position(), glm::vec3(3, 1.5f, -9));
  EXPECT_TRUE(player->GetComponent<game::PlayerController>()->IsAwake());

  // Without a level, the fallback position.
  engine::Scene other;
  engine::GameObject* alone = nullptr;
  other.Load([&](engine::Scene& s) { alone = game::BuildPlayer(s, settings, registry); });
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->transform().Position(), settings.fallbackPosition);
}

TEST(PlayerContent, EveryBadValueIsReportedWithItsPlace) {
  gametest::Services services;
  game::PlayerSceneSettings settings;
  // Each section holds at least one fault of a different kind: unknown names, values out of range,
  // reversed limits, duplicates and empty lists. They share one document to show that an early
  // fault does not hide the later ones.
  const std::vector<std::string> issues = Load(R"({
    "body": {"layer": "Nowhere", "parts": [], "collider": {"radius": -1}, "animatorController": "Missing"},
    "controller": {"minZoomValue": 5, "maxZoomValue": 2, "zoomInEase": "Bouncy"},
    "linkMover": {"DefaultMoveMethod": "Fly", "traversal": [{"AreaType": 2, "MoveMethod": "Teleport"},
                                                            {"AreaType": 2, "MoveMethod": "Curve"}]},
    "health": {"ReviveFX": "Sparkles", "reviveHealthFraction": 2},
    "weapons": {"enemyLayers": ["Enemy", "Ghosts"], "maxBullets": 0, "criticalChance": 120},
    "projectiles": [{"name": "Shot"}, {"name": "Shot"}],
    "effects": [{"name": "PlayerDamageFX"}, {"name": "PlayerShieldFX", "sizeMin": 0.5, "sizeMax": 0.2}],
    "animations": {"clips": [], "controllers": []}
  })", settings);
  const std::string f = "content/player_scene.json: ";
  // List entries are named by their index from 0, so the second area entry is traversal[1]. For
  // duplicates and reversed limits the later or the upper value is blamed.
  for (const std::string& expected : {
           f + "body.layer: no layer named \"Nowhere\"",
           f + "body.collider.radius: must be greater than 0 (is -1)",
           f + "body.animatorController: no animator controller named \"Missing\"",
           f + "controller.maxZoomValue: must not be below minZoomValue",
           f + "controller.zoomInEase: unknown curve \"Bouncy\" (expected EaseInOut, Linear or a list of keys)",
           f + "linkMover.traversal[1].AreaType: area listed twice (only the first entry is used)",
           f + "health.ReviveFX: no effect named \"Sparkles\" in effects",
           f + "health.reviveHealthFraction: expected at most 1",
           f + "weapons.enemyLayers[1]: no layer named \"Ghosts\"",
           f + "weapons.criticalChance: expected a percentage (0 to 100)",
           f + "projectiles[1].name: template name \"Shot\" is used twice",
           f + "effects[1].sizeMax: must not be below sizeMin",
       }) {
    EXPECT_TRUE(Has(issues, expected)) << expected;
  }
  EXPECT_TRUE(std::any_of(issues.begin(), issues.end(), [](const std::string& i) {
    // Searching backwards from position 0 is a test for the beginning of the string. The rest of
    // this message is left open.
    return i.rfind("content/player_scene.json: linkMover.DefaultMoveMethod: unknown value \"Fly\"", 0) == 0;
  }));
  EXPECT_TRUE(std::any_of(issues.begin(), issues.end(),
                          [](const std::string& i) { return i.find("weapons.maxBullets") != std::string::npos; }));
  EXPECT_TRUE(std::any_of(issues.begin(), issues.end(),
                          [](const std::string& i) { return i.find("body.parts") != std::string::npos; }));
  // The good values around the bad ones are kept.
  EXPECT_EQ(settings.weapons.enemyLayer, engine::Layers::MaskOf(engine::Layers::kEnemy));
  // Of the two entries for the same area the first one stays in front, which fits the message that
  // only the first is used.
  EXPECT_EQ(settings.linkMover.traversal.front().MoveMethod, game::OffMeshLinkMoveMethod::Teleport);
}

TEST(PlayerContent, WeaponsNameKnownTemplatesAndAnAccuracyFraction) {
  gametest::Services services;
  game::TemplateRegistry registry;
  // Just "Shot" is registered, so "Spark" in the document below has nothing to refer to.
  registry.Register(engine::ObjectTemplate("Shot", [](engine::GameObject&) {}));
  engine::content::ContentDiagnostics diagnostics;
  auto doc = engine::content::ContentDocument::Parse(R"({"weaponData": {
      "weapon": "Shotgun", "projectile": "Shot", "enemyHitFx": "Spark", "burstAccuracy": 15,
      "weaponSound": "audio/sfx/shoot.ogg",
      "weaponUpgradeData": {"properties": [{"type": "Damage", "property": {"uniqueID": "d"}}]}}})",
                                                     "content/weapons.json", diagnostics);
  game::Weapon weapon;
  // The registry is passed in so that names in the content can be turned into template pointers
  // during the load.
  weapon.Load(doc.Root(), &registry);
  EXPECT_EQ(weapon.weaponData.projectile, registry.FindTemplate("Shot"));
  // An unknown name leaves the pointer null and adds an issue, while the other fields of the same
  // weapon are still read.
  EXPECT_EQ(weapon.weaponData.enemyHitFx, nullptr);
  EXPECT_EQ(weapon.weaponData.weaponSound, "audio/sfx/shoot.ogg");
  std::vector<std::string> issues;
  for (const auto& i : diagnostics.Issues()) issues.push_back(i.ToString());
  EXPECT_TRUE(Has(issues, "content/weapons.json: weaponData.enemyHitFx: no object template named \"Spark\""));
  // 15 might be meant as a percentage, but the field takes a fraction, so it is reported as out of
  // range.
  EXPECT_TRUE(Has(issues, "content/weapons.json: weaponData.burstAccuracy: expected a value from 0 to 1"));
}

TEST(PlayerContent, CurvesReadAsKeysPairsOrNames) {
  gametest::Services services;
  engine::content::ContentDiagnostics diagnostics;
  auto doc = engine::content::ContentDocument::Parse(
      R"({"pairs": [[0, 0], [0.5, 2], [1, 0]], "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 3}],
          "named": "Linear"})",
      "curves", diagnostics);
  // In the short form a pair is time and value: [0.5, 2] puts a key of value 2 at time 0.5, and
  // evaluating at a key returns its value exactly.
  const engine::AnimationCurve pairs = game::PlayerSceneSettings::ReadCurve(doc.Root()["pairs"]);
  EXPECT_FLOAT_EQ(pairs.Evaluate(0.5f), 2.0f);
  const engine::AnimationCurve keys = game::PlayerSceneSettings::ReadCurve(doc.Root()["keys"]);
  // Evaluated at the last key, where the long form with named fields has to give 3.
  EXPECT_FLOAT_EQ(keys.Evaluate(1.0f), 3.0f);
  const engine::AnimationCurve named = game::PlayerSceneSettings::ReadCurve(doc.Root()["named"]);
  // The named curve runs from 0 to 1, so a quarter of the way gives 0.25. An eased curve would
  // give a different value here.
  EXPECT_FLOAT_EQ(named.Evaluate(0.25f), 0.25f);
  // Checked after the three reads, since the problems of reading a curve would be added to the
  // document's diagnostics.
  EXPECT_TRUE(diagnostics.Ok()) << diagnostics.Report();
}

}  // namespace
