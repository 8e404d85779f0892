/*
 * Tests the upgrade sheets of player, train and weapons: looking up a property by kind, moving its
 * level, reading rounded values and costs, and loading or filling the list of properties. A sheet
 * is built by pushing pairs of kind and property, after which its methods are called by kind, or
 * by int through the weapon adapter. Tests that read levels, values or unlock flags first create
 * gametest::Services, which must outlive the calls. Its store also holds the resource amounts that
 * weapon prices are checked against.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "game/core/Guid.h"
#include "game/progression/PlayerData.h"
#include "game/progression/TrainData.h"
#include "game/progression/Weapon.h"
#include "game/progression/WeaponUpgradeableAdapter.h"
#include "tests/game/GameTestSupport.h"

using game::FormulaType;
using game::PlayerData;
using game::PlayerPropertyType;
using game::UpgradeProperty;
using game::WeaponPropertyType;

namespace {

// Builds a property worth initial + step × (level − 1). Its cost fields stay at their defaults, so
// tests that ask for a cost set them afterwards.
UpgradeProperty Stat(const char* id, float initial, float step) {
  UpgradeProperty p;
  p.uniqueID = id;
  p.valueFormulaType = FormulaType::ValueAdditioner;
  p.initialValue = initial;
  p.valueAdditioner = step;
  return p;
}

// Turns the issues into text so that one comparison covers wording, field path, number and order.
std::vector<std::string> Issues(const engine::content::ContentDiagnostics& d) {
  std::vector<std::string> out;
  for (const auto& i : d.Issues()) out.push_back(i.ToString());
  return out;
}

}  // namespace

TEST(UpgradeSheet, AMissingKindAnswersWithTheFirstEntry) {
  gametest::Services services;
  PlayerData sheet;
  sheet.properties.push_back({PlayerPropertyType::PlayerHealth, Stat("health", 100, 10)});
  sheet.properties.push_back({PlayerPropertyType::PlayerSpeed, Stat("speed", 5, 1)});
  // Compares addresses: the fallback is the entry inside the sheet, not a copy, so changes through
  // it reach the first property.
  EXPECT_EQ(sheet.GetProperty(PlayerPropertyType::PlayerMaxTargets), &sheet.properties[0].property);
  EXPECT_FLOAT_EQ(sheet.GetPropertyCurrentValue(PlayerPropertyType::PlayerMaxTargets), 100.0f);
  // The fallback holds for writes too: raising the missing kind moves health from level 1 to 2 and
  // leaves speed alone.
  sheet.IncreasePropertyLevel(PlayerPropertyType::PlayerMaxTargets);
  EXPECT_EQ(sheet.GetPropertyCurrentLevel(PlayerPropertyType::PlayerHealth), 2);
  EXPECT_FLOAT_EQ(sheet.GetPropertyCurrentValue(PlayerPropertyType::PlayerSpeed), 5.0f);
  EXPECT_EQ(sheet.properties[1].Label(), "PlayerSpeed");
  // An empty sheet answers nothing rather than failing.
  PlayerData empty;
  EXPECT_EQ(empty.GetProperty(PlayerPropertyType::PlayerHealth), nullptr);
  // With no first entry to fall back on, this must do nothing rather than follow a null pointer.
  empty.IncreasePropertyLevel(PlayerPropertyType::PlayerHealth);
  EXPECT_EQ(empty.GetPropertyCurrentValue(PlayerPropertyType::PlayerHealth), 0.0f);
}

TEST(UpgradeSheet, LevelsMoveByOneWithoutBoundsAndValuesFollow) {
  gametest::Services services;
  game::TrainData train;
  UpgradeProperty shield;
  shield.uniqueID = "shield";
  shield.valueFormulaType = FormulaType::ValueSubtractor;
  shield.initialValue = 10.0f;
  shield.valueSubtractor = 2.0f;
  shield.minValueRequired = 0.0f;
  train.properties.push_back({game::TrainPropertyType::TrainShield, shield});
  const auto kind = game::TrainPropertyType::TrainShield;
  train.DecreasePropertyLevel(kind);
  train.DecreasePropertyLevel(kind);
  // Two steps down from level 1; the stored level is not held at 0.
  EXPECT_EQ(train.GetPropertyCurrentLevel(kind), -1);
  // The effective level is 0, one step below the default: more than the initial value.
  EXPECT_FLOAT_EQ(train.GetPropertyCurrentValue(kind), 12.0f);
  // Twenty steps up from −1 reach 19, so nothing between was clamped or lost.
  for (int i = 0; i < 20; ++i) train.IncreasePropertyLevel(kind);
  EXPECT_EQ(train.GetPropertyCurrentLevel(kind), 19);  // past the maximum of 10, unchecked
  // The check must mean "at or past the maximum"; comparing for equality would miss 19.
  EXPECT_TRUE(train.IsPropertyMaxLevel(kind));
  EXPECT_EQ(train.GetPropertyMaxLevel(kind), 10);
}

TEST(UpgradeSheet, TwoWeaponsLevelTheSameKindApart) {
  gametest::Services services;
  game::Weapon gun, shotgun;
  gun.weaponData.weaponUpgradeData.properties.push_back({WeaponPropertyType::Damage, Stat("gun-damage", 10, 1)});
  shotgun.weaponData.weaponUpgradeData.properties.push_back({WeaponPropertyType::Damage, Stat("shotgun-damage", 6, 2)});
  // The adapters work on the weapons they point to, so the weapons must outlive them and the
  // changes can be read from the weapon directly.
  game::WeaponUpgradeableAdapter gunUp(&gun), shotgunUp(&shotgun);
  gunUp.IncreasePropertyLevel(static_cast<int>(WeaponPropertyType::Damage));
  gunUp.IncreasePropertyLevel(static_cast<int>(WeaponPropertyType::Damage));
  EXPECT_EQ(gun.weaponData.weaponUpgradeData.GetPropertyCurrentLevel(WeaponPropertyType::Damage), 3);
  EXPECT_EQ(shotgun.weaponData.weaponUpgradeData.GetPropertyCurrentLevel(WeaponPropertyType::Damage), 1);
  // Level 3 gives 10 + 2 × 1 = 12.
  EXPECT_FLOAT_EQ(gunUp.GetProperty(static_cast<int>(WeaponPropertyType::Damage))->currentValue(), 12.0f);
  // Reload is not on the sheet, so the adapter passes on the sheet's fallback: the address of the
  // shotgun's own first entry.
  EXPECT_EQ(shotgunUp.GetProperty(static_cast<int>(WeaponPropertyType::Reload)),
            &shotgun.weaponData.weaponUpgradeData.properties[0].property);
  // Each kind from 0 to 5 reports Damage, though the sheet lists no other kind.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(gunUp.GetStatType(k), game::eStat::Damage);
  // An adapter without a weapon must answer null instead of following the pointer.
  game::WeaponUpgradeableAdapter nothing(nullptr);
  EXPECT_EQ(nothing.GetProperty(0), nullptr);
}

TEST(UpgradeSheet, NextLevelValueRoundsWhileItsTextDoesNot) {
  gametest::Services services;
  PlayerData sheet;
  UpgradeProperty p = Stat("p", 10.0f, 2.3f);
  p.costFormulaType = FormulaType::ValueAdditioner;
  // With a step of 0 the next cost stays 99.6, so the 100 below can only come from rounding.
  p.initialCost = 99.6f;
  p.costAdditioner = 0.0f;
  sheet.properties.push_back({PlayerPropertyType::PlayerHealth, p});
  const auto k = PlayerPropertyType::PlayerHealth;
  EXPECT_FLOAT_EQ(sheet.GetNextLevelValue(k), 12.0f);     // 12.3 rounded
  EXPECT_EQ(sheet.GetNextLevelValueString(k), "12");      // 12.3 written with no decimals
  EXPECT_FLOAT_EQ(sheet.GetNextLevelCost(k), 100.0f);
  EXPECT_EQ(sheet.GetNextLevelCostString(k), "100");
  // Two increases bring the level to 3, and the "next" methods look one further, at level 4.
  sheet.IncreasePropertyLevel(k);
  sheet.IncreasePropertyLevel(k);  // next: 10 + 2.3 × 3 = 16.9
  EXPECT_FLOAT_EQ(sheet.GetNextLevelValue(k), 17.0f);
  EXPECT_EQ(sheet.GetNextLevelValueString(k), "17");
}

TEST(UpgradeSheet, AuthoringTools) {
  PlayerData sheet;
  EXPECT_TRUE(sheet.ShowResetButton());  // empty list
  // Fills the list with the names of the kinds; the order is part of what is compared.
  sheet.ResetToEnumValues();
  EXPECT_EQ(sheet.propertiesToAdd,
            (std::vector<std::string>{"PlayerHealth", "PlayerHealthRegeneration", "PlayerShield",
                                      "PlayerShieldRegeneration", "PlayerSpeed", "PlayerMaxTargets"}));
  EXPECT_FALSE(sheet.ShowResetButton());
  struct Case {
    std::vector<std::string> list;
    bool show;
  };
  // The button is hidden only when every kind is listed, in whatever order. The second and third
  // lists have the right length of six, so counting alone would pass them: one holds an unknown
  // name, the other a duplicate in place of a missing kind.
  for (const Case& c : std::vector<Case>{
           {{"PlayerHealth"}, true},
           {{"PlayerHealth", "PlayerHealthRegeneration", "PlayerShield", "PlayerShieldRegeneration", "PlayerSpeed",
             "Bogus"},
            true},
           {{"PlayerHealth", "PlayerHealth", "PlayerShield", "PlayerShieldRegeneration", "PlayerSpeed",
             "PlayerMaxTargets"},
            true},
           {{"PlayerMaxTargets", "PlayerSpeed", "PlayerShieldRegeneration", "PlayerShield", "PlayerHealthRegeneration",
             "PlayerHealth"},
            false},
       }) {
    sheet.propertiesToAdd = c.list;
    EXPECT_EQ(sheet.ShowResetButton(), c.show);
  }

  sheet.properties.clear();
  UpgradeProperty kept = Stat("kept", 1, 1);
  sheet.properties.push_back({PlayerPropertyType::PlayerSpeed, kept});
  // Speed already has an entry, so it is kept and only the other two names are added behind it.
  sheet.propertiesToAdd = {"PlayerHealth", "PlayerSpeed", "Bogus"};
  sheet.UpdatePropertiesList();
  // Stops here on a wrong size, since the checks below index up to 2.
  ASSERT_EQ(sheet.properties.size(), 3u);
  EXPECT_EQ(sheet.properties[0].property.uniqueID, "kept");  // never changed
  EXPECT_EQ(sheet.properties[1].type, PlayerPropertyType::PlayerHealth);
  // New entries get a fresh GUID as their id, while the kept one retains "kept", which is not a
  // GUID.
  EXPECT_TRUE(game::IsGuid(sheet.properties[1].property.uniqueID));
  EXPECT_EQ(sheet.properties[1].property.defaultLevel, 1);
  EXPECT_EQ(sheet.properties[1].property.defaultMaxLevel, 10);
  EXPECT_FLOAT_EQ(sheet.properties[1].property.minValueRequired, 0.2f);
  EXPECT_FLOAT_EQ(sheet.properties[1].property.costMaxValue, 1000.0f);
  EXPECT_EQ(sheet.properties[2].type, PlayerPropertyType::PlayerHealth);  // "Bogus" reads as kind 0
  // Both new entries are of the same kind, so the ids must be made per entry, not derived from the
  // kind.
  EXPECT_NE(sheet.properties[1].property.uniqueID, sheet.properties[2].property.uniqueID);
}

TEST(UpgradeSheet, LoadingReportsBadPropertiesAtTheirFields) {
  const std::string file = "content/player_data.json";
  // Each entry after the first carries its own mistakes. The second repeats a kind but has a
  // different GUID (its last digit differs), so only the kind is reported. The fourth combines a
  // wrong type with three faults that show only when fields are checked against each other or
  // against the chosen formula.
  const char* json = R"({
    "properties": [
      {"type": "PlayerHealth", "property": {"uniqueID": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "valueFormulaType": "ValueMultiplier", "initialValue": 100, "valueMultiplier": 1.1}},
      {"type": "PlayerHealth", "property": {"uniqueID": "0f8fad5b-d9cb-469f-a165-70867728950f"}},
      {"type": "PlayerSped", "property": {"uniqueID": "not-a-guid", "initalValue": 3}},
      {"type": "PlayerShield", "property": {"uniqueID": "1f8fad5b-d9cb-469f-a165-70867728950e",
        "valueFormulaType": "StepFunction", "costFormulaType": "Logarithmic", "costLogBase": 1,
        "valueAdditioner": "two", "defaultLevel": 5, "defaultMaxLevel": 3}},
      {"type": "PlayerSpeed", "property": {"uniqueID": "2f8fad5b-d9cb-469f-a165-70867728950e",
        "valueFormulaType": "Custom", "valueFormulaTypeCustom": "Speedy"}}
    ]})";
  engine::content::ContentDiagnostics d;
  auto doc = engine::content::ContentDocument::Parse(json, file, d);
  PlayerData sheet;
  sheet.Load(doc.Root());
  // Loading carries on after an error, so one pass reports everything. The order is fixed as well:
  // entries in sequence, and in the fourth the unreadable number comes before the checks on its
  // levels and formulas.
  const std::vector<std::string> expected{
      file + ": properties[1].type: stat kind \"PlayerHealth\" is listed twice (only the first entry is used)",
      file + ": properties[2].type: unknown value \"PlayerSped\" (expected one of PlayerHealth, PlayerHealthRegeneration, "
             "PlayerShield, PlayerShieldRegeneration, PlayerSpeed, PlayerMaxTargets)",
      file + ": properties[2].property.initalValue: unknown field \"initalValue\"",
      file + ": properties[2].property.uniqueID: expected a GUID such as \"0f8fad5b-d9cb-469f-a165-70867728950e\" (is "
             "\"not-a-guid\")",
      file + ": properties[3].property.valueAdditioner: expected a number, found a string",
      file + ": properties[3].property.defaultMaxLevel: must not be below defaultLevel",
      file + ": properties[3].property.valueFormulaType: a StepFunction needs a step width (X2) other than 0",
      file + ": properties[3].property.costLogBase: a Logarithmic formula needs a base (costLogBase) above 0 and other "
             "than 1",
      file + ": properties[4].property.valueFormulaTypeCustom: unknown value \"Speedy\" (expected one of MoveSpeed, "
             "CathingSpeed, Cargo, CatchingRadius, HP, CacthingTentacle, GroupAttack, Energy, Durability, "
             "CriticalChance, ResourceGathering, Farm_Chip_1_Income, Farm_Chip_1_Capacity)",
  };
  EXPECT_EQ(Issues(d), expected);
  // Faulty entries stay in the sheet, so the positions still match the indexes in the messages.
  ASSERT_EQ(sheet.properties.size(), 5u);
  EXPECT_FLOAT_EQ(sheet.properties[0].property.valueMultiplier, 1.1f);
  EXPECT_FLOAT_EQ(sheet.properties[0].property.logBase, 10.0f);  // absent: the default of a new property

  engine::content::ContentDiagnostics empty;
  auto emptyDoc = engine::content::ContentDocument::Parse(R"({"properties": []})", file, empty);
  PlayerData none;
  none.Load(emptyDoc.Root());
  EXPECT_EQ(Issues(empty), (std::vector<std::string>{file + ": properties: a sheet needs at least one property"}));
}

TEST(Weapon, UnlockFlagAndPrice) {
  gametest::Services services;
  gametest::Assets assets;
  assets.Register();
  game::Weapon gun, shotgun;
  shotgun.weaponData.weapon = game::eWeapon::Shotgun;
  shotgun.weaponData.requiredResources = {{game::ResourceType::Coins, 500}, {game::ResourceType::Gems, 2}};
  // The gun needs no setup, and after this read the store holds its flag as 1 under the weapon's
  // name followed by "isUnlocked".
  EXPECT_TRUE(gun.weaponData.isUnlocked());  // the gun is always unlocked
  EXPECT_EQ(services.store.GetInt("GunisUnlocked"), 1);
  EXPECT_FALSE(shotgun.weaponData.isUnlocked());
  EXPECT_FALSE(shotgun.CanUnlockWeapon());
  services.store.SetFloat("ResourceAmountCoins", 500.0f);
  // The coins suffice but the gems are missing: each listed resource must be covered.
  EXPECT_FALSE(shotgun.CanUnlockWeapon());
  services.store.SetFloat("ResourceAmountGems", 2.0f);
  // Amounts equal to the price are enough.
  EXPECT_TRUE(shotgun.CanUnlockWeapon());
  const int saves = services.store.SaveCount();
  shotgun.weaponData.setUnlocked(true);
  // Unlocking writes the store out exactly once, so the flag does not wait for a later save.
  EXPECT_EQ(services.store.SaveCount(), saves + 1);
  EXPECT_TRUE(shotgun.weaponData.isUnlocked());
  EXPECT_TRUE(gun.CanUnlockWeapon());  // no price
}

TEST(UpgradeSheet, NextLevelValueAndCostRoundHalvesToEven) {
  gametest::Services services;
  struct Case {
    float valueStep;
    float costStep;
    float nextValue;  // 10 + step at the next level
    float nextCost;   // 100 + step
  };
  // The first two cases hit exact halves: 12.5 goes down to 12 but 13.5 up to 14, and 100.5 down
  // to 100 but 101.5 up to 102. Rounding halves away from zero would give 13 and 101 in the first
  // case. The third lies just beside the half, where the nearest number wins.
  for (const Case& c : {Case{2.5f, 0.5f, 12.0f, 100.0f}, Case{3.5f, 1.5f, 14.0f, 102.0f},
                        Case{2.49f, 0.51f, 12.0f, 101.0f}}) {
    SCOPED_TRACE(testing::Message() << c.valueStep << " / " << c.costStep);
    // Each pass uses the same id "half", so the store is emptied first to start from the default
    // level.
    services.store.DeleteAll();
    PlayerData sheet;
    UpgradeProperty p = Stat("half", 10.0f, c.valueStep);
    p.costFormulaType = FormulaType::ValueAdditioner;
    p.initialCost = 100.0f;
    p.costAdditioner = c.costStep;
    sheet.properties.push_back({PlayerPropertyType::PlayerSpeed, p});
    EXPECT_FLOAT_EQ(sheet.GetNextLevelValue(PlayerPropertyType::PlayerSpeed), c.nextValue);
    EXPECT_FLOAT_EQ(sheet.GetNextLevelCost(PlayerPropertyType::PlayerSpeed), c.nextCost);
  }
}
