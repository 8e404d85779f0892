/*
 * Assembles a complete enemy setting in one constructor: it fills `content` with simple
 * descriptions, wraps the builders in templates, gives each variant a catalogue entry, registers
 * the data and only then creates the scene. The templates run their builders at instantiation,
 * reading `content` as it is at that moment. A test usually adjusts entries, adds the character or
 * traps, spawns enemies and steps the scene until a condition holds. The destructor goes the other
 * way, scene before data.
 */
#pragma once

// A small world for the enemy suites: its own saved-values store, the data registry with a
// catalogue entry for every variant (tests change the values they need), the generic enemy and
// a plain model built by the enemy template builders, a ground with a navigation surface, and
// helpers to place the character, traps and enemies.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Tags.h"
#include "engine/render/Material.h"
#include "game/core/DataManager.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAIController.h"
#include "game/enemies/EnemyTemplateContent.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStates.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"
#include "tests/game/GameTestSupport.h"

namespace enemytest {

// Taken from the engine's own constant, so timings that tests write in frames follow it if it
// changes.
inline constexpr float kFrame = engine::Time::kStep;

// The templates capture `this`, and the catalogue and bombs hold addresses of members, so a World
// must stay where it was built. The unique_ptr member and the declared destructor leave it neither
// copyable nor movable.
class World {
 public:
  gametest::Services services;
  gametest::Assets assets;
  game::EnemiesData catalogue;
  game::PerksData perks = gametest::EveryPerk();
  game::EnemyTemplateContent content;
  engine::ObjectTemplate enemyTemplate;
  engine::ObjectTemplate modelTemplate;
  // Hazards built by the template builders: a projectile, a blast, a fused and an instant bomb,
  // an acid shot and its pool, and a plain effect.
  engine::ObjectTemplate bulletTemplate, blastTemplate, bombTemplate, instantBombTemplate, acidShotTemplate,
      acidPoolTemplate, effectTemplate;
  engine::content::ContentDiagnostics diagnostics;
  std::unique_ptr<engine::Scene> scenePtr;
  // scene() goes through this pointer, not through scenePtr; code that replaces the scene has to
  // update both.
  engine::Scene* scenePointer = nullptr;
  // Stays null when the World is built with a ground size of 0.
  engine::GameObject* ground = nullptr;
  engine::GameObject* player = nullptr;

  // `groundSize`: side of the square walkable ground around the origin (0: none).
  explicit World(float groundSize = 40.0f) {
    // Only the animator data comes from the shipped file; the rest of `content` is described by
    // hand below.
    LoadAnimator();
    // The name given to Add, the material's own name and DefaultEnemyMaterial have to agree, since
    // materials are looked up by name.
    content.materials.Add("EnemyLit", std::make_shared<engine::Material>("EnemyLit"));
    catalogue.DefaultEnemyMaterial = "EnemyLit";
    content.enemy.XPToGive = 2.0f;
    content.enemy.ResourcesToGive = {{game::ResourceType::Coins, 3.0f}};
    game::EnemyTemplateContent::Model model;
    model.name = "TestModel";
    model.skin = {Part("Body", "Capsule", {0, 1, 0}, {0.8f, 0.9f, 0.8f}), Part("Head", "Sphere", {0, 2, 0}, {0.5f, 0.5f, 0.5f})};
    // The catalogue entries below ask for their launch point by this same name, "Muzzle".
    model.spawnPoints = {{"Muzzle", {0, 1.2f, 0.8f}}};
    content.models.push_back(model);
    // The lambda looks up models[0] each time it runs, so it sees later changes to the description
    // and isn't upset if the vector reallocates. The other templates work the same way.
    modelTemplate = engine::ObjectTemplate("TestModel", [this](engine::GameObject& r) { content.BuildModel(content.models[0], r); });
    enemyTemplate = engine::ObjectTemplate("Enemy", [this](engine::GameObject& r) { content.BuildEnemy(r); });

    game::EnemyTemplateContent::Effect effect;
    effect.name = "Effect";
    effect.parts = {Part("Spark", "Sphere", {0, 0, 0}, {0.2f, 0.2f, 0.2f})};
    content.effects.push_back(effect);
    effectTemplate = engine::ObjectTemplate("Effect", [this](engine::GameObject& r) { content.BuildEffect(content.effects[0], r); });
    game::EnemyTemplateContent::Projectile bullet;
    bullet.name = "Bullet";
    bullet.parts = {Part("Slug", "Sphere", {0, 0, 0}, {0.2f, 0.2f, 0.2f})};
    content.projectiles.push_back(bullet);
    bulletTemplate = engine::ObjectTemplate("Bullet", [this](engine::GameObject& r) { content.BuildProjectile(content.projectiles[0], r); });
    game::EnemyTemplateContent::DamageArea blast;
    blast.name = "Blast";
    blast.playerLayers = engine::Layers::MaskOf(engine::Layers::kPlayer) | engine::Layers::MaskOf(engine::Layers::kTrain) |
                         engine::Layers::MaskOf(engine::Layers::kTrap) | engine::Layers::MaskOf(engine::Layers::kDefault);
    blast.enemyLayers = engine::Layers::MaskOf(engine::Layers::kEnemy) | engine::Layers::MaskOf(engine::Layers::kDefault);
    // No chance of a critical hit keeps a blast's damage predictable for tests that compare health
    // exactly.
    blast.criticalChance = 0.0f;
    content.damageAreas.push_back(blast);
    blastTemplate = engine::ObjectTemplate("Blast", [this](engine::GameObject& r) { content.BuildDamageArea(content.damageAreas[0], r); });
    game::EnemyTemplateContent::Bomb bomb;
    bomb.name = "Bomb";
    bomb.damageArea = &blastTemplate;
    bomb.delayBeforeExplosion = 1.0f;
    content.bombs.push_back(bomb);
    // push_back copied the first bomb, so the same local can be altered for the second.
    // InstantBomb keeps the blast template and the 1.0 delay and differs in its name and
    // instantExplosion; bombs[0] stays as it was.
    bomb.name = "InstantBomb";
    bomb.instantExplosion = true;
    content.bombs.push_back(bomb);
    bombTemplate = engine::ObjectTemplate("Bomb", [this](engine::GameObject& r) { content.BuildBomb(content.bombs[0], r); });
    // Index 1 relies on the order of the two push_back calls above.
    instantBombTemplate =
        engine::ObjectTemplate("InstantBomb", [this](engine::GameObject& r) { content.BuildBomb(content.bombs[1], r); });
    game::EnemyTemplateContent::AcidShot acid;
    acid.name = "AcidShot";
    acid.parts = {Part("Glob", "Sphere", {0, 0, 0}, {0.3f, 0.3f, 0.3f})};
    content.acidShots.push_back(acid);
    acidShotTemplate = engine::ObjectTemplate("AcidShot", [this](engine::GameObject& r) { content.BuildAcidShot(content.acidShots[0], r); });
    game::EnemyTemplateContent::AcidPool pool;
    pool.name = "AcidPool";
    pool.parts = {Part("Puddle", "Cylinder", {0, 0, 0}, {4, 0.02f, 4})};
    content.acidPools.push_back(pool);
    acidPoolTemplate = engine::ObjectTemplate("AcidPool", [this](engine::GameObject& r) { content.BuildAcidPool(content.acidPools[0], r); });

    // Entries are added in enum order, so the entry of a variant sits at the index equal to its
    // enum value. Entry() depends on this.
    for (std::size_t i = 0; i < game::EnumCount<game::EnemyVariant>(); ++i) {
      game::EnemyData entry;
      entry.name = game::EnumName(static_cast<game::EnemyVariant>(i));
      entry.modelTemplate = &modelTemplate;
      entry.enemyProperties.behavior = game::EnemyBehavior::Normal;
      entry.enemyProperties.projectileSpawnPoint = "Muzzle";
      game::EnemyDefinition definition;
      definition.enemyColor = glm::vec4(0.2f, 0.6f, 0.3f, 1.0f);
      entry.enemyDefinition.push_back(definition);
      catalogue.Enemies.push_back(entry);
    }
    // The null arguments stand for the player data, train data and rooms, which these suites do
    // without.
    game::DataManager::Initialize(&assets.gameData, &assets.resources, nullptr, nullptr, &perks, nullptr, &catalogue,
                                  {}, {}, &assets.talents);

    // Created after the data is registered, so no object in it can start before the catalogue is
    // available.
    scenePtr = std::make_unique<engine::Scene>();
    scenePointer = scenePtr.get();
    // The default size of 40 gives ground from -20 to 20 on both axes. With 0 there is neither a
    // navigation surface nor a floor to collide with.
    if (groundSize > 0.0f) {
      ground = &scene().CreateObject("Ground");
      ground->SetLayer(engine::Layers::kGround);
      engine::NavMeshBuildSettings build;
      build.cellSize = 0.5f;
      build.agentRadius = 0.3f;
      ground->AddComponent<engine::NavMeshSurface>(
          engine::NavMeshGeometry().AddPlane({0, 0, 0}, {groundSize, groundSize}), build);
      ground->AddComponent<engine::BoxCollider>(glm::vec3(groundSize, 0.2f, groundSize), glm::vec3(0, -0.1f, 0));
    }
  }

  ~World() {
    // Members are destroyed only after this body, so without the explicit reset the scene would
    // outlive the registered data. Its objects go first, while the data and templates still exist.
    scenePtr.reset();
    game::DataManager::Clear();
  }

  engine::Scene& scene() { return *scenePointer; }

  static game::ModelPart Part(const char* name, const char* mesh, glm::vec3 position, glm::vec3 scale) {
    game::ModelPart part;
    part.name = name;
    part.mesh = mesh;
    part.position = position;
    part.scale = scale;
    return part;
  }

  // Returns the live entry, not a copy, so a change made through it or through Props() goes into
  // the catalogue itself.
  game::EnemyData& Entry(game::EnemyVariant v) { return catalogue.Enemies[static_cast<std::size_t>(v)]; }
  game::EnemyProperties& Props(game::EnemyVariant v) { return Entry(v).enemyProperties; }
  // Gives the variant a behaviour and the melee-range values the tests assume unless they set
  // their own.
  game::EnemyProperties& Behave(game::EnemyVariant v, game::EnemyBehavior b) {
    game::EnemyProperties& p = Props(v);
    // Only the behaviour is written here. The other properties keep what the entry already holds,
    // so a test sets ranges or damage through the returned reference.
    p.behavior = b;
    return p;
  }

  // An enemy created as a spawner does: template, then its identity; it initialises on the next
  // step (run `settle` steps at once).
  game::EnemyAIController& Spawn(game::EnemyVariant variant, glm::vec3 position,
                                 game::EnemyType type = game::EnemyType::Normal,
                                 game::eDifficulty difficulty = game::eDifficulty::Easy, int settle = 1) {
    engine::GameObject& go = scene().Instantiate(enemyTemplate, position, engine::math::kIdentity);
    auto* c = go.GetComponent<game::EnemyAIController>();
    c->enemyVariant = variant;
    c->enemyType = type;
    c->enemyDifficulty = difficulty;
    // Steps the whole scene, so enemies and hazards placed earlier advance too. With `settle` at 0
    // the enemy comes back before its initialisation, and its fields can still be changed. The
    // returned reference is good only while the enemy exists.
    scene().Run(settle);
    return *c;
  }

  // The character: tag and layer "Player", a body, its health and controller.
  engine::GameObject& AddPlayer(glm::vec3 position) {
    // A second call points `player` at the new character and leaves the earlier one in the scene.
    player = &scene().CreateObject("Player");
    player->SetTag(std::string(engine::Tags::kPlayer));
    player->SetLayer(engine::Layers::kPlayer);
    player->transform().SetPosition(position);
    // A radius of 0.5 with the centre 0.5 up puts the bottom of the sphere exactly at the given
    // position.
    player->AddComponent<engine::SphereCollider>(0.5f, glm::vec3(0, 0.5f, 0)).SetTrigger(true);
    player->AddComponent<game::PlayerStates>();
    player->AddComponent<game::PlayerController>();
    return *player;
  }
  // Dereferences `player`, so AddPlayer must have been called first.
  game::PlayerStates& Health() { return *player->GetComponent<game::PlayerStates>(); }

  // A trap: tag and layer "Trap", a box, its health and controller.
  engine::GameObject& AddTrap(glm::vec3 position, const std::string& name = "Trap") {
    engine::GameObject& trap = scene().CreateObject(name);
    trap.SetTag(std::string(engine::Tags::kTrap));
    trap.SetLayer(engine::Layers::kTrap);
    trap.transform().SetPosition(position);
    // The unit box is raised by half its height, so it stands on the given position instead of
    // being sunk into the ground.
    trap.AddComponent<engine::BoxCollider>(glm::vec3(1.0f), glm::vec3(0, 0.5f, 0));
    trap.AddComponent<game::TrapHealth>();
    trap.AddComponent<game::TrapController>();
    return trap;
  }

  // Steps until `done` holds (true) or `seconds` of game time have passed (false).
  template <class F>
  bool RunUntil(F done, double seconds) {
    // The limit is a point in game time: starting at 2.0 with 1.5 seconds, stepping stops once the
    // clock reaches 3.5.
    const double end = scene().time().time + seconds;
    while (scene().time().time < end) {
      // Tested before each step, so a condition that already holds costs no step. `done` runs many
      // times and should therefore have no side effects.
      if (done()) return true;
      scene().Step();
    }
    // The last step may have made the condition true just as time ran out, so it is asked once
    // more. With `seconds` at 0 this is the only test.
    return done();
  }

 private:
  void LoadAnimator() {
    const auto doc = engine::content::ContentDocument::Load(std::string(RAILGUARD_CONTENT_DIR) + "/enemy_templates.json",
                                                             diagnostics, "content/enemy_templates.json");
    // If the file doesn't load, the animations stay empty and construction carries on;
    // `diagnostics` is the member to look at when an animation test fails unexpectedly.
    if (doc.Loaded()) content.animations.Load(doc.Root()["animator"]);
  }
};

}  // namespace enemytest
