/*
 * Checks how the enemy catalogue is read from JSON, both what a sound document yields and how
 * faults are reported. Each test starts from one valid document, changes it as needed, and passes
 * it as text through the parser into the catalogue while problems gather in a shared diagnostics
 * object. Template names resolve against a registry of placeholders, which must be filled before
 * loading. A fault has to be reported with the file name and the exact path of its field, because
 * that is what leads a content author to the mistake.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "game/enemies/EnemiesData.h"
#include "game/scene/TemplateRegistry.h"

using namespace game;
using nlohmann::json;

namespace {

// A sound catalogue: every variant with its own behaviour and the templates that behaviour needs.
json ValidCatalogue() {
  json enemies = json::array();
  // Variant and behaviour are paired by position, so the list of behaviour names must be at least
  // as long as that of the variants. The same position is the entry's index in the document; the
  // tests use it, for example 3 for Zombie_Shooter and 9 for Zombie_Brute.
  for (std::size_t i = 0; i < EnumCount<EnemyVariant>(); ++i) {
    const std::string behaviour(EnumTraits<EnemyBehavior>::names[i]);
    json props = {{"behavior", behaviour}};
    // AcidSpitter appears in both this line and the next, as it needs a projectile and a pool.
    // Leaving out a needed template would make the basic document itself faulty and blur every
    // case built on it.
    if (behaviour == "Shooting" || behaviour == "AcidSpitter") props["projectileTemplate"] = "Bullet";
    if (behaviour == "AcidSpitter") props["acidPoolTemplate"] = "Pool";
    if (behaviour == "ThrowingProjectile" || behaviour == "Exploding") props["throwableTemplate"] = "Bomb";
    if (behaviour == "Summoner") props["summonedEnemyTemplate"] = "Minion";
    // An entry holds only what is needed; the fields left out are what the test of defaults relies
    // on.
    enemies.push_back({{"name", EnumTraits<EnemyVariant>::names[i]},
                       {"modelTemplate", "Model"},
                       {"enemyProperties", props},
                       {"enemyDefinition", json::array({{{"ColorType", "Type1"}}})}});
  }
  // Gold names an effect because its trail is switched on; one of the fault cases removes that
  // name.
  return {{"DefaultEnemyMaterial", "EnemyLit"},
          {"EnemyTypePropertiesDefinition",
           json::array({{{"enemyColorType", "Gold"}, {"hasTrail", true}, {"LighteningTrailFX", "Trail"}}})},
          {"Enemies", enemies}};
}

class EnemyContent : public ::testing::Test {
 protected:
  // The catalogue keeps pointers to templates in this registry, so the registry is declared first
  // and destroyed last.
  TemplateRegistry templates;
  engine::content::ContentDiagnostics diagnostics;
  EnemiesData data;

  void SetUp() override {
    // Each template name used by the valid document must be listed here, or loading reports it as
    // unknown. "Puddle" is absent because a fault case needs a name that does not resolve.
    for (const char* name : {"Model", "Bullet", "Pool", "Bomb", "Minion", "Trail"}) templates.RegisterPlaceholder(name);
  }

  void Load(const json& doc) {
    // Turning the document into text and parsing it again takes the same way as a real file. The
    // path given here is the file name that each issue must carry. The parsed document is gone
    // when this function returns, so the catalogue is read later without it.
    const auto parsed = engine::content::ContentDocument::Parse(doc.dump(), "content/enemies.json", diagnostics);
    data.Load(parsed.Root(), &templates);
  }
};

}  // namespace

TEST_F(EnemyContent, ASoundCatalogueLoadsEveryEntry) {
  json doc = ValidCatalogue();
  doc["Enemies"][3]["enemyProperties"]["moveSpeed"] = 2.5;
  doc["Enemies"][3]["enemyProperties"]["projectileHoming"] = true;
  // This replaces the whole colour list, so Type1 no longer exists for the shooter. The Gold
  // definition sets its texture and material types to Custom and therefore supplies both names.
  doc["Enemies"][3]["enemyDefinition"] =
      json::array({{{"ColorType", "Type2"}, {"enemyColor", "#FF000080"}, {"enemySprite", "s2"}},
                   {{"ColorType", "Gold"},
                    {"TextureType", "Custom"},
                    {"texture", "gold"},
                    {"MaterialType", "Custom"},
                    {"customMaterial", "Shiny"}}});
  // The attack clip carries its hit event, without which an entry like this one is reported. The
  // other clips are left out to show that a set may be partial.
  doc["Enemies"][2]["animationSet"] = {
      {"attackAnimation",
       {{"length", 0.8}, {"events", json::array({{{"time", 0.3}, {"function", "OnAttackAnimationHit"}}})}}},
      {"runAnimation", {{"length", 0.6}, {"loop", true}}}};
  doc["Enemies"][9]["loot"] = {{"XPToGive", 10},
                               {"ResourcesToGive", json::array({{{"type", "Coins"}, {"amount", 5}}})}};
  Load(doc);
  // A failed load stops the test here and prints the report, instead of failing later on values
  // that were never read.
  ASSERT_TRUE(diagnostics.Ok()) << diagnostics.Report();

  ASSERT_EQ(data.Enemies.size(), 12u);
  const EnemyProperties* shooter = data.GetEnemyProperties(EnemyVariant::Zombie_Shooter);
  ASSERT_NE(shooter, nullptr);
  EXPECT_EQ(shooter->behavior, EnemyBehavior::Shooting);
  EXPECT_FLOAT_EQ(shooter->moveSpeed, 2.5f);
  EXPECT_FLOAT_EQ(shooter->attackRange, 7.0f);  // left out: the default
  EXPECT_TRUE(shooter->projectileHoming);
  // The name in the document has become the registry's own pointer, so the two compare equal by
  // address.
  EXPECT_EQ(shooter->projectileTemplate, templates.FindTemplate("Bullet"));
  const EnemyDefinition* gold = data.GetEnemyDefinition(EnemyVariant::Zombie_Shooter, EnemyColorType::Gold);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->TextureType, EnemyTextureType::Custom);
  EXPECT_EQ(gold->customMaterial, "Shiny");
  // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_FLOAT_EQ(data.GetEnemyDefinition(EnemyVariant::Zombie_Shooter, EnemyColorType::Type2)->enemyColor.a,
                  128.0f / 255.0f);

  const EnemyAnimationSet* runner = data.GetEnemyAnimations(EnemyVariant::Zombie_Runner);
  ASSERT_NE(runner, nullptr);
  ASSERT_NE(runner->attackAnimation, nullptr);
  // The document gives clips no name; it is put together from the variant and the clip's role.
  EXPECT_EQ(runner->attackAnimation->Name(), "Zombie_Runner_Attack");
  EXPECT_TRUE(runner->runAnimation->Loop());
  // A clip that is left out stays null, so users of the set have to check for it.
  EXPECT_EQ(runner->idleAnimation, nullptr);

  ASSERT_TRUE(data.GetEnemyData(EnemyVariant::Zombie_Brute)->loot.has_value());
  EXPECT_FLOAT_EQ(data.GetEnemyData(EnemyVariant::Zombie_Brute)->loot->XPToGive, 10.0f);
  // Loot that is absent from the document stays an empty optional, which is different from loot
  // with zero amounts.
  EXPECT_FALSE(data.GetEnemyData(EnemyVariant::Zombie_Basic)->loot.has_value());
  ASSERT_NE(data.GetColorTypeProperties(EnemyColorType::Gold), nullptr);
  EXPECT_EQ(data.GetColorTypeProperties(EnemyColorType::Gold)->LighteningTrailFX, templates.FindTemplate("Trail"));
}

// Every problem is reported at its field.
TEST_F(EnemyContent, ProblemsAreReportedWhereTheyAre) {
  // Each case changes a fresh valid document in one place and names the field to be blamed. The
  // path must match exactly, the message only in part, so wording around that part may change.
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* path;
    const char* message;  // a part of the message
  };
  // Where a fault has no field of its own, the nearest parent is blamed: a variant without an
  // entry is reported at "Enemies". For a duplicate the later one is blamed, so a copy of entry 1
  // added to the twelve is reported at index 12.
  const Case cases[] = {
      {"misnamed entry", [](json& d) { d["Enemies"][0]["name"] = "Zombie_basic"; }, "Enemies[0].name",
       "unknown enemy variant \"Zombie_basic\""},
      {"variant without entry", [](json& d) { d["Enemies"].erase(4); }, "Enemies",
       "no entry for enemy variant \"Zombie_Thrower\""},
      {"second entry of a variant", [](json& d) { d["Enemies"].push_back(d["Enemies"][1]); }, "Enemies[12].name",
       "has an entry already"},
      {"no colours", [](json& d) { d["Enemies"][1]["enemyDefinition"] = json::array(); }, "Enemies[1].enemyDefinition",
       "at least one colour definition"},
      {"colour twice",
       [](json& d) {
         // The entry already has Type1 at index 0, so the added one is index 1 and takes the
         // blame.
         d["Enemies"][1]["enemyDefinition"].push_back({{"ColorType", "Type1"}});
       },
       "Enemies[1].enemyDefinition[1].ColorType", "defined twice"},
      {"custom texture without texture",
       [](json& d) { d["Enemies"][1]["enemyDefinition"][0]["TextureType"] = "Custom"; },
       "Enemies[1].enemyDefinition[0].texture", "texture type Custom"},
      {"shooter without projectile", [](json& d) { d["Enemies"][3]["enemyProperties"].erase("projectileTemplate"); },
       "Enemies[3].enemyProperties.projectileTemplate", "a Shooting enemy launches it"},
      {"summoner without minion", [](json& d) { d["Enemies"][6]["enemyProperties"].erase("summonedEnemyTemplate"); },
       "Enemies[6].enemyProperties.summonedEnemyTemplate", "Summoner"},
      {"unknown template", [](json& d) { d["Enemies"][10]["enemyProperties"]["acidPoolTemplate"] = "Puddle"; },
       "Enemies[10].enemyProperties.acidPoolTemplate", "no object template named \"Puddle\""},
      {"model missing", [](json& d) { d["Enemies"][0].erase("modelTemplate"); }, "Enemies[0].modelTemplate", "missing"},
      {"speed of zero", [](json& d) { d["Enemies"][2]["enemyProperties"]["moveSpeed"] = 0; },
       "Enemies[2].enemyProperties.moveSpeed", "greater than 0"},
      {"armour of zero divides by zero", [](json& d) { d["Enemies"][9]["enemyProperties"]["armorMultiplier"] = 0; },
       "Enemies[9].enemyProperties.armorMultiplier", "greater than 0"},
      {"negative damage", [](json& d) { d["Enemies"][1]["enemyProperties"]["attackDamage"] = -3; },
       "Enemies[1].enemyProperties.attackDamage", "at least 0"},
      {"speed as text", [](json& d) { d["Enemies"][1]["enemyProperties"]["moveSpeed"] = "fast"; },
       "Enemies[1].enemyProperties.moveSpeed", "expected a number"},
      {"misspelt field", [](json& d) { d["Enemies"][1]["enemyProperties"]["atackRange"] = 3; },
       "Enemies[1].enemyProperties.atackRange", "unknown field"},
      {"unknown behaviour", [](json& d) { d["Enemies"][1]["enemyProperties"]["behavior"] = "Sneaky"; },
       "Enemies[1].enemyProperties.behavior", "unknown value \"Sneaky\""},
      {"blast too small to exist", [](json& d) { d["Enemies"][5]["enemyProperties"]["explosionRadius"] = 0.5; },
       "Enemies[5].enemyProperties.explosionRadius", "at least 1"},
      {"summoner that may keep no minion", [](json& d) { d["Enemies"][6]["enemyProperties"]["maxSummonCount"] = 0; },
       "Enemies[6].enemyProperties.maxSummonCount", "at least 1"},
      {"melee attack clip without its hit moment",
       [](json& d) {
         // The length is present, so the missing hit event is the fault. An event that does not
         // exist has no path, hence the report at the clip.
         d["Enemies"][2]["animationSet"] = {{"attackAnimation", {{"length", 1.0}}}};
       },
       "Enemies[2].animationSet.attackAnimation", "OnAttackAnimationHit"},
      {"clip without length",
       [](json& d) {
         d["Enemies"][3]["animationSet"] = {{"idleAnimation", {{"loop", true}}}};
       },
       "Enemies[3].animationSet.idleAnimation.length", "missing"},
      {"experience as loot",
       [](json& d) {
         // XP is given through its own loot field, and the expected message points the author
         // there.
         d["Enemies"][0]["loot"] = {{"ResourcesToGive", json::array({{{"type", "XP"}, {"amount", 1}}})}};
       },
       "Enemies[0].loot.ResourcesToGive[0].type", "XPToGive"},
      {"trail without effect", [](json& d) { d["EnemyTypePropertiesDefinition"][0].erase("LighteningTrailFX"); },
       "EnemyTypePropertiesDefinition[0].LighteningTrailFX", "hasTrail"},
      {"colour type twice",
       [](json& d) {
         // The added entry has no trail, so it brings no complaint about a missing effect and the
         // repeated colour stands alone.
         d["EnemyTypePropertiesDefinition"].push_back({{"enemyColorType", "Gold"}});
       },
       "EnemyTypePropertiesDefinition[1].enemyColorType", "listed twice"},
      {"scaling factor of zero",
       [](json& d) {
         // The valid document has no Scaling section, so this creates one with a single factor in
         // it.
         d["Scaling"] = {{"byType", {{"Boss", {{"health", 0}}}}}};
       },
       "Scaling.byType.Boss.health", "greater than 0"},
      {"scaling of an unknown difficulty",
       [](json& d) {
         // The difficulty is a key here, not a value, so the unknown name itself forms the end of
         // the reported path.
         d["Scaling"] = {{"difficultyHealth", {{"Nightmare", 3}}}};
       },
       "Scaling.difficultyHealth.Nightmare", "unknown difficulty"},
      {"scaling of an unknown rank",
       [](json& d) {
         d["Scaling"] = {{"byType", {{"Champion", {{"health", 3}}}}}};
       },
       "Scaling.byType.Champion", "unknown enemy type"},
      {"entries not a list",
       [](json& d) {
         // In this JSON library a single braced pair of name and value becomes an object, which is
         // how the list is replaced by something that is not an array.
         d["Enemies"] = {{"name", "Boss"}};
       },
       "Enemies", "expected an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The diagnostics belong to the fixture and are shared by all cases; without this, an issue
    // from an earlier case could satisfy a later one.
    diagnostics.Clear();
    json doc = ValidCatalogue();
    c.change(doc);
    Load(doc);
    bool found = false;
    // One fault may raise further issues, so the search accepts the expected one anywhere in the
    // list, while every issue must name the right file.
    for (const auto& issue : diagnostics.Issues()) {
      EXPECT_EQ(issue.file, "content/enemies.json");
      found = found || (issue.path == c.path && issue.message.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected at " << c.path << ": " << c.message << "\ngot:\n" << diagnostics.Report();
  }
}

TEST_F(EnemyContent, AMissingFieldKeepsItsDefault) {
  Load(ValidCatalogue());
  ASSERT_TRUE(diagnostics.Ok()) << diagnostics.Report();
  const EnemyProperties* p = data.GetEnemyProperties(EnemyVariant::Zombie_Melee);
  ASSERT_NE(p, nullptr);
  // Comparing with a freshly made object, not with numbers, keeps the test valid when a default is
  // changed.
  const EnemyProperties defaults;
  EXPECT_FLOAT_EQ(p->moveSpeed, defaults.moveSpeed);
  EXPECT_FLOAT_EQ(p->timeBetweenAttacks, defaults.timeBetweenAttacks);
  EXPECT_EQ(p->maxSummonCount, defaults.maxSummonCount);
  // The document has no Scaling section, so this factor is the built-in one. It is written as a
  // number here and has to follow if that default changes.
  EXPECT_FLOAT_EQ(data.scaling.DifficultyHealth(eDifficulty::Hard), 2.5f);
}
