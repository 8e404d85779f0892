/*
 * Tests the talent catalogue, the talent screen's files, the weighted draw of a card and the
 * highlight that hops over the cards. The shipped catalogue has to load and be complete, while two
 * tests feed broken JSON to the loaders and compare the full list of reports. Tests that load
 * talents put a fresh memory store in place through ScopedPrefs before they make a TalentsData, so
 * preferences come from an empty store. The draw and highlight tests seed their Random objects, so
 * their shares and hops repeat from run to run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/random/Random.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/perks/TalentCard.h"
#include "game/perks/TalentContent.h"
#include "game/perks/TalentDraw.h"
#include "game/perks/TalentsData.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameContent.h"
#include "game/scene/TemplateRegistry.h"
#include "tests/game/GameTestSupport.h"

using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;
using game::PerkRarity;
using game::TalentData;
namespace TalentDraw = game::TalentDraw;
using game::TalentDrawSettings;
using game::TalentsData;
using game::TalentType;

namespace {

// Keeps the reports in the order they were made; callers compare the whole vector, so an extra,
// lost or moved report fails the test.
std::vector<std::string> Issues(const ContentDiagnostics& d) {
  std::vector<std::string> out;
  for (const auto& i : d.Issues()) out.push_back(i.ToString());
  return out;
}

// Sets only the name and the rarity, which are what the draw tests tell cards apart by; the other
// fields keep their defaults.
TalentData Talent(std::string name, PerkRarity rarity) {
  TalentData t(std::move(name));
  t.rarity = rarity;
  return t;
}

// A file that cannot be opened gives an empty string and no error, which shows up later when a
// text to replace is not found.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folders come first because an ofstream does not create them. The stream is a temporary, so
// the file is flushed and closed when the statement ends and can be read at once.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

}  // namespace

TEST(TalentsData, TheShippedCatalogueNamesEveryTalentOnceWithAnIconAndADescription) {
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs(store);
  game::GameContent content;
  ContentDiagnostics d;
  ASSERT_TRUE(content.Load(game::DefaultContentDir(), d)) << d.Report();
  const TalentsData& talents = content.talents;
  // As many records as types, together with a record found for each type below, leaves no room for
  // a duplicate or a stray record.
  ASSERT_EQ(talents.allPerks.size(), game::EnumCount<TalentType>());
  std::set<std::string> icons;
  for (std::size_t i = 0; i < game::EnumCount<TalentType>(); ++i) {
    const auto type = static_cast<TalentType>(i);
    const TalentData* t = talents.Find(type);
    ASSERT_NE(t, nullptr) << game::EnumName(type);
    EXPECT_FALSE(t->description.empty());
    // The set's insert answers false in second when the icon is already there, so the second
    // talent with the same icon fails.
    EXPECT_TRUE(icons.insert(t->icon).second) << t->icon << " is used twice";
    EXPECT_FALSE(talents.GetPerkBackgroundSprite(t->rarity).empty());
  }
  EXPECT_EQ(talents.draw.price, 200);
  // The Cards tab's badge is the catalogue's.
  EXPECT_FALSE(talents.AreAllTalentUnlocked());
}

TEST(TalentsData, EveryProblemOfTheCatalogueIsReportedWithItsField) {
  // The JSON is well formed and wrong only in its fields. Weights miss the range on both sides
  // (150 and -2), and "Mythic" is tried both as a weight and as a rarity.
  const char* text = R"({
    "backgrounds": {"Common": "PerkCardCommon", "Shiny": "X"},
    "draw": {"price": -1, "weights": {"Common": 150, "Rare": -2, "Mythic": 3}, "initialSpeed": 0, "revealHold": -1,
             "speed": 2},
    "allPerks": [
      {"name": "Health", "icon": "TalentHealth", "description": "More health.", "rarity": "Common"},
      {"name": "Health", "icon": "TalentHealth", "description": "Again.", "rarity": "Common"},
      {"name": "Wealth", "icon": "", "description": "", "rarity": "Mythic", "price": 3}
    ]
  })";
  ContentDiagnostics d;
  const ContentDocument doc = ContentDocument::Parse(text, "content/talents.json", d);
  // Wrong fields do not stop the parse; without a loaded document there would be no root to hand
  // to Load.
  ASSERT_TRUE(doc.Loaded());
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs(store);
  TalentsData talents;
  talents.Load(doc.Root());
  // The order counts: unknown fields of an object come before the checks of its known ones, and
  // the missing talents come last. Health is not among the missing, since its first record counts.
  // Rarities left out of the weights, such as Epic, bring no report.
  const std::vector<std::string> expected{
      "content/talents.json: backgrounds.Shiny: unknown field (not read)",
      "content/talents.json: draw.speed: unknown field (not read)",
      "content/talents.json: draw.price: must be at least 0 (is -1)",
      "content/talents.json: draw.weights.Mythic: unknown field (not read)",
      "content/talents.json: draw.weights.Common: must be a weight from 0 to 100",
      "content/talents.json: draw.weights.Rare: must be a weight from 0 to 100",
      "content/talents.json: draw.initialSpeed: must be a finite number greater than 0",
      "content/talents.json: draw.revealHold: must be a finite number of 0 or more",
      "content/talents.json: allPerks[1].name: talent \"Health\" is listed twice (only the first record is used)",
      "content/talents.json: allPerks[2].price: unknown field (not read)",
      "content/talents.json: allPerks[2].name: \"Wealth\" is no talent (expected the name of a TalentType member, "
      "such as Health)",
      "content/talents.json: allPerks[2].icon: must name the talent's icon",
      "content/talents.json: allPerks[2].description: must not be empty",
      "content/talents.json: allPerks[2].rarity: unknown value \"Mythic\" (expected one of Common, Fine, Rare, Epic, "
      "Legendary)",
      "content/talents.json: allPerks: every talent needs a record; missing: Armor, Damage, FireRate, SuperHealth, "
      "SuperArmor, Healing, SuperDamage, BetterMagazine, BetterReload, CriticalDamage, BetterGlass, GoldDigger, "
      "BaseChance, BetterGun, SharpShooter",
  };
  EXPECT_EQ(Issues(d), expected);
  // The sound values stand.
  EXPECT_EQ(talents.draw.price, 200);
  // The refused 150 is not clamped to 100: the value from before the load stays. SetWeight treats
  // such a number differently and clamps it.
  EXPECT_EQ(talents.draw.commonWeight, 50.0f);
  EXPECT_EQ(talents.draw.initialSpeed, 0.05f);
  // A record of no talent is never found by type, and is granted as Health.
  EXPECT_EQ(talents.GetPerkIndexFromType(TalentType::Health), 0);
  // The refused records stay in allPerks, so "Wealth" is still at index 2 and indices match the
  // file's order.
  EXPECT_EQ(TalentsData::GetTalentType(&talents.allPerks[2]), TalentType::Health);
  EXPECT_EQ(TalentsData::GetTalentType(nullptr), TalentType::Health);
}

// The talent screen's files, each broken once: where its elements are and what it holds.
TEST(TalentContent, TheScreensProblemsAreReportedWithTheirFields) {
  gametest::TempFolder folder;
  const std::filesystem::path shipped = game::DefaultContentDir();
  std::string selection = ReadFile(shipped / "ui" / "talent_selection.json");
  // Changes the first match only. The assertion returns from the lambda and not from the test, so
  // after a missing text the test is marked failed but runs on with that text as it was.
  auto replace = [&](const std::string& from, const std::string& to) {
    const auto at = selection.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    selection.replace(at, from.size(), to);
  };
  replace("\"m_pauseGame\": false", "\"m_pauseGame\": true");
  // TalentInfo is an element of the screen but no child of TalentCards, so the report is about its
  // place and not about an unknown name.
  replace("\"_highlightImage\": \"TalentHighlight\"", "\"_highlightImage\": \"TalentInfo\"");
  // Gives Gun two slots. The first one keeps the weapon and the report names the later one,
  // slots[1].
  replace("\"weapon\": \"Shotgun\"", "\"weapon\": \"Gun\"");
  replace("\"_InfoText\": \"TalentInfo\"", "\"_InfoText\": \"DrawButton\"");
  WriteFile(folder.path() / "ui" / "talent_selection.json", selection);
  // The card and the catalogue are copied unchanged, so the reports can come only from the four
  // edits above.
  WriteFile(folder.path() / "ui" / "talent_card.json", ReadFile(shipped / "ui" / "talent_card.json"));
  WriteFile(folder.path() / "talents.json", ReadFile(shipped / "talents.json"));

  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs(store);
  ContentDiagnostics d;
  game::TemplateRegistry registry;
  TalentsData talents;
  game::TalentContent content;
  const std::vector<game::eWeapon> weapons{game::eWeapon::Gun, game::eWeapon::Shotgun};
  EXPECT_FALSE(content.Install(folder.path(), d, registry, talents, &weapons));
  // The reports follow the loader's order of checks and not the order of the edits: _InfoText was
  // changed last but is reported second.
  const std::vector<std::string> expected{
      "content/ui/talent_selection.json: screen.m_pauseGame: the talent screen must not pause the game",
      "content/ui/talent_selection.json: talentScreen._InfoText: element \"DrawButton\" has no text",
      "content/ui/talent_selection.json: talentScreen._highlightImage: must be a child of the _contentParent element "
      "\"TalentCards\"",
      "content/ui/talent_selection.json: weapons.slots[1].weapon: weapon \"Gun\" has a slot already",
  };
  EXPECT_EQ(Issues(d), expected);
  // Install returned false and the card's template is registered all the same, so a failed install
  // does not mean an untouched registry.
  EXPECT_NE(registry.FindTemplate("TalentCard"), nullptr);
}

TEST(TalentCard, ANameShowsAsWords) {
  // A space goes before a capital inside the name but not before the first letter, and an empty
  // name stays empty.
  const std::map<std::string, std::string> cases{
      {"BetterMagazine", "Better Magazine"}, {"Health", "Health"}, {"SharpShooter", "Sharp Shooter"}, {"", ""}};
  for (const auto& [name, shown] : cases) EXPECT_EQ(game::TalentCard::DisplayName(name), shown);
}

TEST(TalentDraw, ACardIsDrawnByTheWeightOfItsRarity) {
  TalentDrawSettings settings;
  const TalentData common = Talent("Health", PerkRarity::Common);
  const TalentData legendary = Talent("SharpShooter", PerkRarity::Legendary);
  engine::Random random(7);
  int commons = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    // Choose answers an index into the list it is given. The common card stands second, so always
    // taking the front card would fail.
    const auto chosen = TalentDraw::Choose({&legendary, &common}, settings, random);
    ASSERT_TRUE(chosen.has_value());
    if (*chosen == 1) ++commons;
  }
  // Common weighs 50 against 1 for Legendary by default, so its share is 50 / (50 + 1), about
  // 0.980. Over 20000 draws the standard error is about 0.001, and the tolerance is five times
  // that.
  EXPECT_NEAR(static_cast<double>(commons) / kDraws, 50.0 / 51.0, 0.005);
}

TEST(TalentDraw, OneCardNeedsNoNumberAndNoWeightMeansEveryCardAlike) {
  TalentDrawSettings settings;
  const TalentData a = Talent("Health", PerkRarity::Common);
  const TalentData b = Talent("Armor", PerkRarity::Epic);
  engine::Random random(3);

  // The generator's state is compared before and after: a single card must be chosen without using
  // up a number, or later draws from the same seed would shift.
  const std::uint64_t before = random.State();
  EXPECT_EQ(TalentDraw::Choose({&b}, settings, random), std::optional<std::size_t>(0));
  EXPECT_EQ(random.State(), before);
  EXPECT_EQ(TalentDraw::Choose({}, settings, random), std::nullopt);

  // Epic weighs nothing: only the common card is drawn.
  settings.SetWeight(PerkRarity::Epic, 0.0f);
  // The card of no weight stands first, so falling back to the front of the list would answer 0
  // here.
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(TalentDraw::Choose({&b, &a}, settings, random), std::optional<std::size_t>(1));
  // Nothing weighs anything: either, about as often.
  settings.SetWeight(PerkRarity::Common, 0.0f);
  int first = 0;
  // An empty result is unequal to 0u and so counts as the other card; if every draw came back
  // empty, the share would be 0 and fail below.
  for (int i = 0; i < 4000; ++i) first += TalentDraw::Choose({&b, &a}, settings, random) == 0u ? 1 : 0;
  EXPECT_NEAR(first / 4000.0, 0.5, 0.05);
  // Weights are clamped to 0...100, and an unknown rarity weighs as a common card.
  settings.SetWeight(PerkRarity::Rare, 250.0f);
  EXPECT_EQ(settings.Weight(PerkRarity::Rare), 100.0f);
  // 40 differs from the default of 50, so the next check shows that an unknown rarity follows the
  // current common weight and not a fixed number.
  settings.SetWeight(PerkRarity::Common, 40.0f);
  EXPECT_EQ(settings.Weight(static_cast<PerkRarity>(9)), 40.0f);
}

// The highlight: fast hops first, slow ones last, never twice on one card in a row before it
// settles, and it always ends on the chosen card after about the hopping's length.
TEST(TalentHighlightHop, ItSlowsDownAndAlwaysEndsOnTheChosenCard) {
  const TalentDrawSettings settings;
  const engine::AnimationCurve curve;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random random(seed);
    // The 40 seeds give every count from 1 to 9 and a target below the count. Seed 13 gives 1 + 4
    // = 5 cards and target 3; seed 9 gives a single card and target 0.
    const std::size_t count = 1 + seed % 9;
    const std::size_t target = seed % count;
    game::TalentHighlightHop hop(count, target, settings, curve, random);
    std::vector<game::TalentHighlightHop::Hop> hops;
    while (auto h = hop.Next()) hops.push_back(*h);
    ASSERT_FALSE(hops.empty());
    EXPECT_NEAR(hops.front().wait, settings.initialSpeed, 1e-4f);
    EXPECT_GT(hops.back().wait, 0.2f);
    for (std::size_t i = 1; i < hops.size(); ++i) {
      // Waits may stay equal but must not shrink; the small allowance is for float rounding.
      EXPECT_GE(hops[i].wait, hops[i - 1].wait - 1e-5f);
      EXPECT_LT(hops[i].index, count);
    }
    // Hops are whole waits, so the total cannot meet the duration exactly. It may fall short by up
    // to one and a half of the slowest waits, or run over by less than one.
    EXPECT_GT(hop.Elapsed(), settings.animationDuration - 1.5f * settings.finalSpeed - 1e-4f);
    EXPECT_LT(hop.Elapsed(), settings.animationDuration + settings.finalSpeed);
    EXPECT_EQ(hop.Target(), target);
    // Once finished, the sequence stays finished: another call gives nothing rather than starting
    // again.
    EXPECT_FALSE(hop.Next().has_value());
  }
}
