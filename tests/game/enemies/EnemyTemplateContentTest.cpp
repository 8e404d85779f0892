/*
 * Tests enemy template content from two sides: the shipped files must load and yield enemies that
 * live and die, and a text full of mistakes must produce an issue at the exact path of each
 * mistake. The first test hands DataManager pointers into the loaded content, spawns a ring of
 * enemies, checks them after one step, lets them act, then kills them. The second needs no scene:
 * it parses a text, loads it into a registry, and then checks the result against a small
 * catalogue, with separate diagnostics for each stage.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemies/EnemyPropertySetter.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameContent.h"
#include "game/scene/TemplateRegistry.h"
#include "tests/game/enemies/EnemyTestWorld.h"

using namespace game;

namespace {

// The path must match exactly, but `words` need only occur somewhere in the message, so the tests
// pin down where an issue is reported without fixing its full wording.
bool Reported(const engine::content::ContentDiagnostics& d, const std::string& path, const std::string& words) {
  for (const auto& issue : d.Issues()) {
    if (issue.path == path && issue.message.find(words) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

// Every model, projectile, bomb, pool, minion and effect the catalogue names is a real template,
// and an enemy of every variant and rank comes alive from them and can be killed.
TEST(EnemyTemplateContent, TheShippedTemplatesBuildEveryVariant) {
  gametest::Services services;
  auto content = std::make_unique<GameContent>();
  engine::content::ContentDiagnostics diagnostics;
  ASSERT_TRUE(content->Load(DefaultContentDir(), diagnostics)) << diagnostics.Report();
  // Each name is asked for twice because a name can be in the registry as a mere placeholder, as
  // the second test does on purpose; finding it doesn't prove that it was described.
  for (const char* name :
       {"Enemy", "EnemyMinion", "EnemyBullet", "EnemyAcidShot", "EnemyAcidPool", "EnemyBomb", "EnemyExplosion",
        "EnemySummonVFX", "EnemyScreamFX", "EnemyExplosionFX", "LighteningTrailFX"}) {
    EXPECT_NE(content->templates.FindTemplate(name), nullptr) << name;
    EXPECT_FALSE(content->templates.IsPlaceholder(name)) << name;
  }
  // These are addresses of members of `content`, so `content` has to outlive the scene and the
  // Clear at the end.
  DataManager::Initialize(&content->gameData, &content->resources, &content->playerData, &content->trainData,
                          &content->perks, &content->rooms, &content->enemies, content->WeaponPointers(), {},
                          &content->talents);
  {
    // The enclosing braces destroy the scene before DataManager::Clear runs, so its objects are
    // torn down while their data is still registered.
    engine::Scene scene;
    engine::GameObject& ground = scene.CreateObject("Ground");
    ground.SetLayer(engine::Layers::kGround);
    engine::NavMeshBuildSettings build;
    build.cellSize = 0.5f;
    ground.AddComponent<engine::NavMeshSurface>(engine::NavMeshGeometry().AddPlane({0, 0, 0}, {60, 60}), build);
    // The box is 0.2 thick and centred at -0.1, so its top lies at y = 0, level with the
    // navigation plane.
    ground.AddComponent<engine::BoxCollider>(glm::vec3(60, 0.2f, 60), glm::vec3(0, -0.1f, 0));
    engine::GameObject& player = scene.CreateObject("Player");
    player.SetTag("Player");
    player.SetLayer(engine::Layers::kPlayer);
    player.AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
    auto& health = player.AddComponent<PlayerStates>();
    health.maxHealth = health.currentHealth = 1e9f;

    const engine::ObjectTemplate* enemy = content->templates.FindTemplate("Enemy");
    ASSERT_NE(enemy, nullptr);
    // Enemies can be destroyed while the scene runs. A Ref then tests false, which the loops after
    // RunFor rely on; a raw pointer would dangle.
    std::vector<engine::Ref<EnemyAIController>> enemies;
    for (std::size_t i = 0; i < EnumCount<EnemyVariant>(); ++i) {
      for (EnemyType type : {EnemyType::Normal, EnemyType::Boss}) {
        // Places the enemies on a circle of radius 12, with each boss half a step after the normal
        // enemy of its variant. For i = 3 the boss gets 3 * 0.52 + 0.26 = 1.82 radians, about
        // (-3.0, 0, 11.6), well inside ground that reaches 30 from the centre.
        const float angle = static_cast<float>(i) * 0.52f + (type == EnemyType::Boss ? 0.26f : 0.0f);
        engine::GameObject& go =
            scene.Instantiate(*enemy, {12.0f * std::cos(angle), 0, 12.0f * std::sin(angle)}, engine::math::kIdentity);
        auto* c = go.GetComponent<EnemyAIController>();
        // Identity has to be set between Instantiate and the first Step, because that step
        // initialises the enemy from these fields.
        c->enemyVariant = static_cast<EnemyVariant>(i);
        c->enemyType = type;
        c->enemyColorType = EnemyColorType::Gold;
        enemies.emplace_back(c);
      }
    }
    scene.Step();
    // The character's health reloads its sheet when it starts: out of reach again.
    health.maxHealth = health.currentHealth = 1e9f;
    for (const auto& e : enemies) {
      ASSERT_TRUE(e);
      SCOPED_TRACE(EnumName(e->enemyVariant));
      EXPECT_TRUE(e->_isInitialized);
      ASSERT_TRUE(e->enemyObject);
      EXPECT_EQ(e->enemyObject->Name(), EnumName(e->enemyVariant) + "_Model");
      ASSERT_TRUE(e->propertySetter);
      EXPECT_FALSE(e->propertySetter->skinRenderers.empty());
      // All the enemies were spawned as Gold, so the Gold definition decides the expected
      // material: a Custom type must give an instance of EnemyMetallic, any other type an instance
      // of EnemyLit.
      const EnemyDefinition* gold = content->enemies.GetEnemyDefinition(e->enemyVariant, EnemyColorType::Gold);
      EXPECT_EQ(e->propertySetter->GetMaterialInstance()->Name(),
                gold->MaterialType == EnemyMaterialType::Custom ? "EnemyMetallic (Instance)" : "EnemyLit (Instance)");
      ASSERT_TRUE(e->animator);
      EXPECT_TRUE(e->animator->HasController());
      EXPECT_TRUE(e->agent->isOnNavMesh());
    }
    scene.RunFor(4.0);
    int alive = 0;
    for (const auto& e : enemies) {
      // An enemy may already be gone after four seconds of play, so the Ref is tested before use.
      // The count then proves that some were left for the blow below to kill.
      if (!e) continue;
      ++alive;
      e->TakeDamage(1e7f, false);
    }
    EXPECT_GT(alive, 0);
    // Death needn't remove the object at once; three more seconds let it finish before each Ref is
    // expected to be empty.
    scene.RunFor(3.0);
    for (const auto& e : enemies) EXPECT_FALSE(e);
    EXPECT_GT(health.currentHealth, 0.0f);
  }
  DataManager::Clear();
}

// One text carries all the mistakes, so the test also shows that loading goes on after a problem:
// issues in `minions` are found although `materials` already had one.
TEST(EnemyTemplateContent, ProblemsAreReportedWhereTheyAre) {
  const char* text = R"({
    "materials": [{"name": "EnemyLit"}, {"name": "EnemyLit"}],
    "tuning": {"shooterTrapChance": 1.5, "nonsense": 1, "barrageCount": -2},
    "animator": {"clips": [{"name": "C", "length": 1}], "controllers": [{"name": "Enemy", "states": [{"name": "Idle", "clip": "C"}]}]},
    "effects": [{"name": "Nothing"}, {"name": "Spark", "parts": [{"mesh": "Sphere"}], "particles": {"shape": "Star"}}],
    "damageAreas": [{"name": "Blast", "playerLayers": ["Player", "Nowhere"]}],
    "bombs": [{"name": "Bomb", "damageArea": "Missing"}, {"name": "Spark"},
              {"name": "Fizz", "damageArea": "Blast", "explosionSize": 0}],
    "acidPools": [{"name": "Pool", "parts": []}],
    "acidShots": [],
    "projectiles": [{"name": "Shot", "parts": [{"mesh": "Sphere"}], "impactParticle": "Spark", "bloodParticle": "Blood"}],
    "models": [{"name": "M", "skin": [{"mesh": "Capsule"}], "controller": "Other", "spawnPoints": [{"name": "Muzzle"}]}],
    "enemy": {"bossStyle": "Brute", "phases": {"phaseCount": 4, "phaseHealthThresholds": [0.7, 0.8]},
              "layers": {"trap": ["Traps"]}, "colour": 1},
    "minions": [{"name": "Minion", "enemyVariant": "Zombie_Nobody"}]
  })";
  engine::content::ContentDiagnostics d;
  const auto doc = engine::content::ContentDocument::Parse(text, "content/enemy_templates.json", d);
  TemplateRegistry registry;
  EnemyTemplateContent content;
  // Load isn't given `d`; the issues reach it through the document, which was parsed with it.
  content.Load(doc.Root(), registry);

  // Indices count from zero and a duplicate is reported at its later occurrence, hence
  // materials[1] for the second EnemyLit.
  EXPECT_TRUE(Reported(d, "materials[1].name", "defined twice"));
  EXPECT_TRUE(Reported(d, "tuning.shooterTrapChance", "between 0 and 1"));
  EXPECT_TRUE(Reported(d, "tuning.nonsense", "unknown field"));
  EXPECT_TRUE(Reported(d, "tuning.barrageCount", ""));
  EXPECT_TRUE(Reported(d, "effects[0]", "parts, particles or a trail"));
  EXPECT_TRUE(Reported(d, "effects[1].particles.shape", "Star"));
  EXPECT_TRUE(Reported(d, "damageAreas[0].playerLayers[1]", "no layer named \"Nowhere\""));
  EXPECT_TRUE(Reported(d, "damageAreas[0].enemyLayers", "missing"));
  EXPECT_TRUE(Reported(d, "bombs[0].damageArea", "no object template named \"Missing\""));
  // "Spark" is already an effect, so a bomb of that name clashes: template names must be unique
  // across kinds, not just within one list.
  EXPECT_TRUE(Reported(d, "bombs[1].name", "described twice"));
  // An absent field and a bad value are separate cases: bombs[0] leaves explosionSize out, while
  // bombs[2] gives it as 0, which is refused.
  EXPECT_TRUE(Reported(d, "bombs[0].explosionSize", "missing"));
  EXPECT_TRUE(Reported(d, "bombs[2].explosionSize", ""));
  EXPECT_TRUE(Reported(d, "acidPools[0].parts", "at least one part"));
  EXPECT_TRUE(Reported(d, "projectiles[0].bloodParticle", "\"Blood\""));
  EXPECT_TRUE(Reported(d, "models[0].controller", "no animator controller named \"Other\""));
  EXPECT_TRUE(Reported(d, "enemy.bossStyle", "Melee, Shooting or Summoner"));
  // The pair [0.7, 0.8] breaks two rules. The second value isn't below the first, which is
  // reported at element [1]; and four phases need three thresholds where two are given, which is
  // reported at the array itself.
  EXPECT_TRUE(Reported(d, "enemy.phases.phaseHealthThresholds[1]", "go down"));
  EXPECT_TRUE(Reported(d, "enemy.phases.phaseHealthThresholds", "at least phaseCount - 1 = 3"));
  EXPECT_TRUE(Reported(d, "enemy.layers.trap[0]", "no layer named \"Traps\""));
  EXPECT_TRUE(Reported(d, "enemy.colour", "unknown field"));
  EXPECT_TRUE(Reported(d, "minions[0].enemyVariant", "Zombie_Nobody"));
  // What is sound is still registered.
  EXPECT_NE(registry.FindTemplate("Spark"), nullptr);
  // "Shot" names an unknown bloodParticle and "Enemy" has several bad fields, yet both are
  // registered: a faulty field doesn't discard its template.
  EXPECT_NE(registry.FindTemplate("Shot"), nullptr);
  EXPECT_NE(registry.FindTemplate("Enemy"), nullptr);

  // Against the catalogue: its material, its templates and its launch points.
  EnemiesData catalogue;
  catalogue.DefaultEnemyMaterial = "Chrome";
  registry.RegisterPlaceholder("Placeholder");
  EnemyData entry;
  entry.name = "Zombie_Shooter";
  // Model "M" has a single launch point, "Muzzle", so asking for "Barrel" below must be reported.
  entry.modelTemplate = registry.FindTemplate("M");
  entry.enemyProperties.projectileSpawnPoint = "Barrel";
  entry.enemyProperties.projectileTemplate = registry.FindTemplate("Placeholder");
  EnemyDefinition custom;
  custom.MaterialType = EnemyMaterialType::Custom;
  custom.customMaterial = "Gilded";
  entry.enemyDefinition = {custom};
  catalogue.Enemies.push_back(entry);
  // A fresh object keeps these findings apart from those of loading. The path
  // minions[0].enemyVariant occurs in both stages, and only a new issue may satisfy the second
  // check.
  engine::content::ContentDiagnostics c;
  content.Check(catalogue, registry, c);
  EXPECT_TRUE(Reported(c, "DefaultEnemyMaterial", "\"Chrome\""));
  EXPECT_TRUE(Reported(c, "Enemies[0].enemyProperties.projectileTemplate", "not described"));
  EXPECT_TRUE(Reported(c, "Enemies[0].enemyDefinition[0].customMaterial", "\"Gilded\""));
  EXPECT_TRUE(Reported(c, "Enemies[0].enemyProperties.projectileSpawnPoint", "no launch point \"Barrel\""));
  EXPECT_TRUE(Reported(c, "minions[0].enemyVariant", "no catalogue entry"));
}
