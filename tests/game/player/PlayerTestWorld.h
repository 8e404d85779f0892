/*
 * Sets up the small world the player tests run in: data sheets held in memory, animations parsed
 * from a string, a flat nav mesh and a character built from its template. The fixture's
 * constructor loads the animations, the test then edits `assets` and `settings`, and SpawnPlayer
 * registers the data, builds the template and fills in the component pointers. The data is
 * registered by address, so the sheets a test edits are the same objects the DataManager was
 * given.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/PlaceholderAssets.h"
#include "game/economy/ResourcesData.h"
#include "game/enemies/EnemyAIController.h"
#include "game/player/AgentLinkMover.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSceneSettings.h"
#include "game/player/PlayerStates.h"
#include "game/player/PlayerTemplates.h"
#include "game/player/WeaponsManager.h"
#include "game/progression/PlayerData.h"
#include "game/progression/Weapon.h"
#include "tests/game/GameTestSupport.h"

namespace playertest {

// Builds a property whose value starts at `value` and grows by `step` per level. With the default
// step of 0 a level changes nothing by itself, so a test can raise Damage to level 10 and still
// count on a base of 30.
inline game::UpgradeProperty Stat(const std::string& id, float value, float step = 0.0f, int maxLevel = 10) {
  game::UpgradeProperty p;
  p.uniqueID = id;
  p.valueFormulaType = game::FormulaType::ValueAdditioner;
  p.initialValue = value;
  p.valueAdditioner = step;
  p.defaultMaxLevel = maxLevel;
  return p;
}

// The data the character reads: its sheet, two weapons with their sheets, the perk counts and
// the talents. Values are set per test.
struct Assets {
  game::GameData gameData;
  game::ResourcesData resources;
  game::PlayerData playerData;
  game::Weapon gun;
  game::Weapon shotgun;
  game::PerksData perks = gametest::EveryPerk();
  game::TalentsData talents;

  Assets() {
    using P = game::PlayerPropertyType;
    playerData.properties = {
        {P::PlayerHealth, Stat("p-health", 100)}, {P::PlayerHealthRegeneration, Stat("p-health-regen", 0)},
        {P::PlayerShield, Stat("p-shield", 0)},   {P::PlayerShieldRegeneration, Stat("p-shield-regen", 0)},
        {P::PlayerSpeed, Stat("p-speed", 5)},     {P::PlayerMaxTargets, Stat("p-targets", 1)}};
    SetUpWeapon(gun, game::eWeapon::Gun, "gun");
    SetUpWeapon(shotgun, game::eWeapon::Shotgun, "shotgun");
    talents.allPerks = {game::TalentData{"Health"}, game::TalentData{"Healing"}};
    for (const char* name : {"Coins", "Gems", "XP"}) {
      game::ResourcesTypes r;
      r.name = name;
      resources.Ressources.push_back(r);
    }
  }

  // Gives both weapons the same numbers, so each comes to 30 × 2 = 60 damage per second until a
  // test changes one. The id prefix keeps the sheets apart, as in "gun-damage" and
  // "shotgun-damage".
  static void SetUpWeapon(game::Weapon& w, game::eWeapon kind, const std::string& id) {
    using W = game::WeaponPropertyType;
    w.weaponData.weapon = kind;
    w.weaponData.speed = 20.0f;
    w.weaponData.canUpgradeDamage = true;  // a weapon that levels nothing counts as levelled to the top
    w.weaponData.weaponUpgradeData.properties = {
        {W::Damage, Stat(id + "-damage", 30)},        {W::Firerate, Stat(id + "-rate", 2)},
        {W::Range, Stat(id + "-range", 10)},          {W::Push, Stat(id + "-push", 0)},
        {W::PassiveDamage, Stat(id + "-passive", 0)}, {W::Reload, Stat(id + "-reload", 1.5f)}};
  }

  // Hands over pointers to the members, so this object has to stay in place for as long as
  // anything reads through the DataManager.
  void Register() {
    game::DataManager::Initialize(&gameData, &resources, &playerData, nullptr, &perks, nullptr, nullptr,
                                  {&gun, &shotgun}, {}, &talents);
  }

  // Changes the base value of the matching entry; a type the sheet doesn't hold is silently
  // ignored. After the spawn, a component that has already loaded the stat keeps its old number
  // until that stat is reloaded.
  void SetPlayer(game::PlayerPropertyType type, float value) {
    for (auto& p : playerData.properties) {
      if (p.type == type) p.property.initialValue = value;
    }
  }
  static void SetWeapon(game::Weapon& w, game::WeaponPropertyType type, float value) {
    for (auto& p : w.weaponData.weaponUpgradeData.properties) {
      if (p.type == type) p.property.initialValue = value;
    }
  }
  // Writes the count straight into the preferences under the usage key plus the perk's name. To
  // stand for a perk taken earlier, it has to be set before the spawn.
  static void SetPerkUsage(game::PerkType type, int count) {
    engine::Prefs::Store().SetInt(std::string(game::PerksData::UsageKey) + game::EnumName(type), count);
  }
};

// A controller with the character's animation parameters and one state.
inline const char* const kAnimations = R"({
  "clips": [{"name": "Idle", "length": 1, "loop": true}],
  "controllers": [{"name": "Player",
    "parameters": [{"name": "Speed", "type": "float"}, {"name": "Angle", "type": "float"},
                   {"name": "Target", "type": "float"}, {"name": "Jump", "type": "trigger"},
                   {"name": "isDead", "type": "bool"}],
    "states": [{"name": "Idle", "clip": "Idle"}]}]
})";

// A flat ground, the scene's input, and the character built from its template. Tests change
// `settings` and `assets` before SpawnPlayer.
class PlayerWorld : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the services and the assets
  // outlive the scene, and `input` can bind to a scene that already exists.
  gametest::Services services;
  Assets assets;
  engine::Scene scene;
  engine::Input& input = engine::Input::Of(scene);
  game::PlayerSceneSettings settings;
  engine::ObjectTemplate characterTemplate;
  // These pointers stay null until SpawnPlayer, and they point into the scene without owning
  // anything.
  engine::GameObject* player = nullptr;
  game::PlayerController* controller = nullptr;
  game::PlayerStates* health = nullptr;
  game::WeaponsManager* weapons = nullptr;
  game::AgentLinkMover* mover = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  engine::Animator* animator = nullptr;

  PlayerWorld() {
    engine::content::ContentDiagnostics diagnostics;
    auto doc = engine::content::ContentDocument::Parse(kAnimations, "animations", diagnostics);
    settings.animations.Load(doc.Root());
    // Checked after Load, because loading reports its problems to the same diagnostics as parsing.
    // It is an EXPECT because gtest's ASSERT macros can't be used in a constructor.
    EXPECT_TRUE(diagnostics.Ok()) << diagnostics.Report();
    settings.body.parts.clear();
  }

  engine::NavMeshSurface& AddGround(glm::vec2 size = {60, 60}, glm::vec3 at = {0, 0, 0}) {
    engine::GameObject& go = scene.CreateObject("Ground");
    // The object is moved before the surface is added, so the surface is created on an object
    // already in its final place.
    go.transform().SetPosition(at);
    return go.AddComponent<engine::NavMeshSurface>(engine::NavMeshGeometry().AddPlane({0, 0, 0}, size));
  }

  engine::GameObject& SpawnPlayer(glm::vec3 at = {0, 0, 0}) {
    // The data is registered before the template is made and instantiated, so it is in place when
    // the components come to life. Settings changed after this point don't reach the template. A
    // second call would point all the cached pointers at the newer character.
    assets.Register();
    characterTemplate = game::PlayerTemplates::MakeCharacter(settings, nullptr);
    player = &scene.Instantiate(characterTemplate, at, glm::quat(1, 0, 0, 0));
    controller = player->GetComponent<game::PlayerController>();
    health = player->GetComponent<game::PlayerStates>();
    weapons = player->GetComponent<game::WeaponsManager>();
    mover = player->GetComponent<game::AgentLinkMover>();
    agent = player->GetComponent<engine::NavMeshAgent>();
    animator = player->GetComponent<engine::Animator>();
    return *player;
  }

  // An enemy: a sphere on the enemies' layer with an enemy controller.
  engine::GameObject& AddEnemy(glm::vec3 at, const std::string& name = "Enemy") {
    engine::GameObject& go = scene.CreateObject(name);
    go.SetTag("Enemy");
    go.SetLayer(engine::Layers::kEnemy);
    go.transform().SetPosition(at);
    go.AddComponent<engine::SphereCollider>(0.5f);
    go.AddComponent<game::EnemyAIController>();
    return go;
  }

  // The deflection holds over the following frames until the next call, so a test that walks has
  // to set it back to zero.
  void Stick(float x, float y) { input.SetGamepadStick({x, y}); }

  glm::vec3 Position() const { return player->transform().Position(); }
};

// Compares axis by axis, so a failure names the axis. The tolerance applies to each axis and not
// to the distance: 0.04 off on all three passes, though the points are about 0.07 apart.
inline void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 0.05f) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}

}  // namespace playertest
