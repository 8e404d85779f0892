/*
 * Checks the perk data below the screens: how often a perk may be used, how the catalogue looks
 * records up, how a draw turns weights into a rarity and a rarity into candidates, and how content
 * files are read and their problems reported. Usage counts and unlock flags live in the
 * preferences store and not in the records, so tests that touch them put a memory store in place
 * first. The content tests load the shipped files, faulty text, or a copy of the shipped folder
 * with a few files replaced, and compare the reported messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/random/Random.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/perks/PerkContent.h"
#include "game/perks/PerkDraw.h"
#include "game/perks/PerksData.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameContent.h"
#include "game/scene/TemplateRegistry.h"
#include "tests/game/GameTestSupport.h"

using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;
using game::PerkData;
using game::PerkDraw;
using game::PerkRarity;
using game::PerksData;
using game::PerkType;
using game::PerkUsageType;

namespace {

// Builds only what the usage and draw rules need. The icon and the description keep their
// defaults, so such a record is not one to use in content checks.
PerkData Record(std::string name, PerkUsageType usage, int max, PerkRarity rarity = PerkRarity::Common) {
  PerkData p;
  p.name = std::move(name);
  p.usageType = usage;
  p.maxUsageCount = max;
  p.rarity = rarity;
  return p;
}

// Turns the issues into text in the order they were reported, so that a test can compare whole
// lists or search for a field's path.
std::vector<std::string> Issues(const ContentDiagnostics& d) {
  std::vector<std::string> out;
  for (const auto& i : d.Issues()) out.push_back(i.ToString());
  return out;
}

}  // namespace

// How often a perk may be taken: (usage type, limit, count, unlocked) → can it be used, what is
// left, and the count after one more AddUsage.
TEST(PerkData, UsesFollowTheUsageTypeTheLimitAndTheUnlockFlag) {
  // The store has to outlive the scope that makes it the current preferences, hence this order of
  // declaration.
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs(store);
  // `remaining` is read before any use, and `afterAdd` is the count after AddUsage(1) starting
  // from `count`, not after the TryUsePerk in between.
  struct Case {
    PerkUsageType usage;
    int max, count;
    bool unlocked;
    bool canUse;
    int remaining, afterAdd;
  };
  // For example, three uses allowed and two made leave 3 - 2 = 1, and one more brings the count to
  // 3. At 3 of 3 an added use changes nothing, because the count stops at the limit. A OneTime
  // perk stops at 1 even when its record says 5.
  const Case cases[] = {
      {PerkUsageType::OneTime, 1, 0, true, true, 1, 1},
      {PerkUsageType::OneTime, 1, 1, true, false, 0, 1},
      {PerkUsageType::OneTime, 5, 0, false, false, 0, 1},  // locked: nothing left, whatever the limit
      {PerkUsageType::Multiple, 3, 0, true, true, 3, 1},
      {PerkUsageType::Multiple, 3, 2, true, true, 1, 3},
      {PerkUsageType::Multiple, 3, 3, true, false, 0, 3},
      {PerkUsageType::Multiple, 3, 1, false, false, 2, 2},  // remaining uses ignore the lock
      {PerkUsageType::Multiple, 0, 0, true, false, 0, 0},   // a limit of 0 keeps it out of every offer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.usage == PerkUsageType::OneTime ? "OneTime" : "Multiple") + " max " +
                 std::to_string(c.max) + " count " + std::to_string(c.count) + (c.unlocked ? "" : " locked"));
    // Every case uses the name FireBullet and so the same saved keys. Without this the count and
    // the lock of one case would carry over to the next.
    store.DeleteAll();
    // The record can be const although its usage changes, because the count and the flag are
    // written to the preferences.
    const PerkData p = Record("FireBullet", c.usage, c.max);
    p.SetUsage(c.count);
    // Only locked cases write the flag. The others rely on a flag that was never written counting
    // as unlocked.
    if (!c.unlocked) p.setUnlocked(false);
    EXPECT_EQ(p.canUse(), c.canUse);
    EXPECT_EQ(p.GetRemainingUses(), c.remaining);
    EXPECT_EQ(p.TryUsePerk(), c.canUse);
    // TryUsePerk counts a use only when it succeeds; a refused try leaves the count as it was.
    EXPECT_EQ(p.currentUsageCount(), c.count + (c.canUse ? 1 : 0));
    // Puts the starting count back, as the try above may have raised it.
    p.SetUsage(c.count);
    // AddUsage does not ask for the unlock flag: the locked case with a count of 1 still goes to
    // 2. Only the limit holds it back.
    p.AddUsage(1);
    EXPECT_EQ(p.currentUsageCount(), c.afterAdd);
  }
  store.DeleteAll();
  const PerkData p = Record("FireBullet", PerkUsageType::Multiple, 3);
  // Removing more than was used stops at 0 and does not go negative.
  p.RemoveUsage(2);
  EXPECT_EQ(p.currentUsageCount(), 0);
  // Written as anything but 1, the flag reads as locked; never written, as unlocked.
  store.SetInt("PerkUnlocked_FireBullet", 2);
  EXPECT_FALSE(p.isUnlocked());
}

TEST(PerksData, LookupsGoByTheMembersNameAndAPerkWithoutARecordCountsAsUnavailable) {
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs(store);
  PerksData perks;
  // "Fire Bullet", with its space, does not match the member name FireBullet, so that perk has no
  // record as far as lookups go. The second "Revive" differs from the first in type and limit, so
  // the checks below can tell which of the two is used.
  perks.allPerks = {Record("Fire Bullet", PerkUsageType::OneTime, 1), Record("Revive", PerkUsageType::OneTime, 1),
                    Record("Revive", PerkUsageType::Multiple, 9)};
  // A name that is no member is never found by type, and maps back to member 0.
  EXPECT_EQ(perks.GetPerkIndexFromType(PerkType::FireBullet), -1);
  EXPECT_EQ(PerksData::GetPerkType(&perks.allPerks[0]), PerkType::BetterShoes);
  // A null record gives member 0 as well, so a caller cannot tell BetterShoes from "not found" by
  // this result.
  EXPECT_EQ(PerksData::GetPerkType(nullptr), PerkType::BetterShoes);
  EXPECT_FALSE(perks.IsPerkAvailable(PerkType::FireBullet));
  EXPECT_EQ(perks.GetRemainingUses(PerkType::FireBullet), 0);
  EXPECT_FALSE(perks.ActivatePerk(PerkType::FireBullet));
  // Adding a use to a perk without a record does nothing, and reading its count gives 0.
  perks.AddPerkUsage(PerkType::FireBullet, 1);
  EXPECT_EQ(perks.GetCurrentUsage(PerkType::FireBullet), 0);
  EXPECT_EQ(perks.GetPerkSoundFX(PerkType::FireBullet), game::eSounds::Collectible2);
  // The first record of a name stands for the perk.
  EXPECT_EQ(perks.GetPerkIndexFromType(PerkType::Revive), 1);
  // The first record is OneTime, so a second activation fails. Had the later record with its limit
  // of 9 been used, it would have succeeded.
  EXPECT_TRUE(perks.ActivatePerk(PerkType::Revive));
  EXPECT_FALSE(perks.ActivatePerk(PerkType::Revive));
  EXPECT_EQ(perks.GetCurrentUsage(PerkType::Revive), 1);
  EXPECT_FALSE(perks.CheckMultiplePerksAvailable({{PerkType::Revive, 1}}));
  perks.ResetAllPerkUsage();
  // After the reset Revive has its single use again, which covers a need of 1 but not the need of
  // 2 on the next line.
  EXPECT_TRUE(perks.CheckMultiplePerksAvailable({{PerkType::Revive, 1}}));
  EXPECT_FALSE(perks.CheckMultiplePerksAvailable({{PerkType::Revive, 2}}));
}

TEST(PerkDraw, TheRarityIsTheFirstWeightWhoseRunningSumReachesTheDraw) {
  const std::vector<game::PerkRarityProbability> defaults = game::DefaultOfferRarities();
  const struct {
    float r;
    PerkRarity rarity;
  } cases[] = {{0.0f, PerkRarity::Legendary}, {1.0f, PerkRarity::Legendary}, {1.01f, PerkRarity::Epic},
               {5.0f, PerkRarity::Epic},      {20.0f, PerkRarity::Rare},     {49.9f, PerkRarity::Fine},
               {50.0f, PerkRarity::Fine},     {50.1f, PerkRarity::Common},   {100.0f, PerkRarity::Common}};
  // The bounds are inclusive: a draw of 1.0 is still Legendary and 1.01 is already Epic, just as
  // 50.0 is Fine and 50.1 is Common. The rarest come first in the running sum, so low draws give
  // the rare perks.
  for (const auto& c : cases) EXPECT_EQ(PerkDraw::RarityFor(defaults, c.r), c.rarity) << "r = " << c.r;
  // Equal weights keep their order; nothing reached gives Common.
  const std::vector<game::PerkRarityProbability> equal{{PerkRarity::Epic, 10.0f}, {PerkRarity::Rare, 10.0f}};
  EXPECT_EQ(PerkDraw::RarityFor(equal, 10.0f), PerkRarity::Epic);
  // The running sums here are 10 and 20. A draw of 10.5 passes the first and is reached by the
  // second, while 30 lies beyond both.
  EXPECT_EQ(PerkDraw::RarityFor(equal, 10.5f), PerkRarity::Rare);
  EXPECT_EQ(PerkDraw::RarityFor(equal, 30.0f), PerkRarity::Common);
  EXPECT_EQ(PerkDraw::RarityFor({}, 0.0f), PerkRarity::Common);
}

TEST(PerkDraw, AnEmptyRarityFallsToTheNextLowerOneAndThenToEveryCandidate) {
  const PerkData common = Record("BetterShoes", PerkUsageType::Multiple, 3, PerkRarity::Common);
  const PerkData rare = Record("FireBullet", PerkUsageType::OneTime, 1, PerkRarity::Rare);
  const PerkData legendary = Record("Revive", PerkUsageType::OneTime, 1, PerkRarity::Legendary);
  using Pool = std::vector<const PerkData*>;
  // No candidate is Epic, so the search goes down to Rare. It does not go up, and the Legendary
  // candidate is left out.
  EXPECT_EQ(PerkDraw::PoolFor({&common, &rare, &legendary}, PerkRarity::Epic), Pool{&rare});
  EXPECT_EQ(PerkDraw::PoolFor({&common, &legendary}, PerkRarity::Fine), Pool{&common});
  // Nothing is at Common and nothing lies below it, so the whole candidate list becomes the pool.
  // A draw with any candidate left can therefore still offer something.
  EXPECT_EQ(PerkDraw::PoolFor({&legendary}, PerkRarity::Common), Pool{&legendary});

  // A fixed seed makes the 4000 draws below the same on every run, so the tolerances cannot fail
  // now and then.
  engine::Random random(7);
  // Without candidates there is no perk to return, so callers have to expect null.
  EXPECT_EQ(PerkDraw::Draw({}, game::DefaultOfferRarities(), random), nullptr);
  // Draws follow the weights: with every rarity present, commons come about half the time.
  const PerkData fine = Record("BetterGun", PerkUsageType::Multiple, 3, PerkRarity::Fine);
  const PerkData epic = Record("StrongHand", PerkUsageType::Multiple, 3, PerkRarity::Epic);
  int commons = 0, legendaries = 0;
  for (int i = 0; i < 4000; ++i) {
    const PerkData* p =
        PerkDraw::Draw({&common, &fine, &rare, &epic, &legendary}, game::DefaultOfferRarities(), random);
    // Draw hands back one of the pointers it was given, so comparing addresses is enough to count
    // a record.
    commons += p == &common ? 1 : 0;
    legendaries += p == &legendary ? 1 : 0;
  }
  // Commons take the draws above 50, about 2000 of 4000; the tolerance of 0.03 allows 120 more or
  // fewer.
  EXPECT_NEAR(commons / 4000.0, 0.50, 0.03);
  // Legendaries take the draws up to 1, about 40 of 4000, with 24 more or fewer allowed.
  EXPECT_NEAR(legendaries / 4000.0, 0.01, 0.006);
}

TEST(PerksContent, TheShippedCatalogueHasEveryPerkWithAnIconAndADescription) {
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs(store);
  game::GameContent content;
  ContentDiagnostics d;
  content.Load(game::DefaultContentDir(), d);
  // Each issue becomes a failure of its own, so one run shows everything that is wrong with the
  // shipped content.
  for (const std::string& issue : Issues(d)) ADD_FAILURE() << issue;
  // As many records as there are members, together with a record found for each member below,
  // leaves no room for a duplicate or a stray name.
  ASSERT_EQ(content.perks.allPerks.size(), game::EnumCount<PerkType>());
  for (std::size_t i = 0; i < game::EnumCount<PerkType>(); ++i) {
    const auto type = static_cast<PerkType>(i);
    const PerkData* p = content.perks.Find(type);
    ASSERT_NE(p, nullptr) << game::EnumName(type);
    EXPECT_FALSE(p->icon.empty());
    EXPECT_FALSE(p->description.empty());
  }
  EXPECT_EQ(content.perks.offers.numberOfPerksToShow, 3);
  EXPECT_EQ(content.perks.checkpoint.dealProbabilities.size(), 4u);
  EXPECT_EQ(content.perkOffers.deals.size(), 4u);
  for (const char* name : {"PerkCard", "ChestReward", "PerkChest"}) {
    // A name may be registered as a mere placeholder, so finding a template is not enough: it has
    // to be a real one as well.
    EXPECT_FALSE(content.templates.IsPlaceholder(name)) << name;
    EXPECT_NE(content.templates.FindTemplate(name), nullptr) << name;
  }
}

TEST(PerksContent, EveryProblemIsReportedWithItsField) {
  // The text breaks many rules at once, because loading has to go on after a bad value and report
  // the later ones too. The second BetterShoes is a repeated name and Jetpack is no perk.
  const char* text = R"({
    "offers": {"numberOfPerksToShow": 0, "rarityProbabilities": [{"rarity": "Mythic", "probability": 5},
                                                                  {"rarity": "Rare", "probability": -1}]},
    "checkpoint": {"dealProbabilities": [{"dealType": "Casino", "probability": 25}],
                   "devilDeal": {"healthCost": -3, "excludedPerks": ["Nope"]}, "speedy": 1},
    "allPerks": [
      {"name": "BetterShoes", "description": "Fast", "icon": "PerkBetterShoes", "rarity": "Common",
       "usageType": "Multiple", "maxUsageCount": -1},
      {"name": "BetterShoes", "description": "Again", "icon": "PerkBetterShoes", "rarity": "Common", "usageType": "OneTime"},
      {"name": "Jetpack", "description": "", "icon": "", "rarity": "Fine", "usageType": "Sometimes", "colour": 1}
    ]
  })";
  ContentDiagnostics d;
  const ContentDocument doc = ContentDocument::Parse(text, "content/perks.json", d);
  PerksData perks;
  perks.Load(doc.Root());
  const std::vector<std::string> issues = Issues(d);
  // These are the beginnings of messages. The test requires that each is present, but fixes
  // neither their order nor their full wording. The last entry stands for the problem with the
  // list as a whole, which names the perks that have no record.
  const std::vector<std::string> expected = {"offers.numberOfPerksToShow",
                                             "offers.rarityProbabilities[0].rarity",
                                             "offers.rarityProbabilities[1].probability",
                                             "checkpoint.speedy",
                                             "checkpoint.dealProbabilities[0].dealType",
                                             "checkpoint.devilDeal.healthCost",
                                             "checkpoint.devilDeal.excludedPerks[0]",
                                             "allPerks[0].maxUsageCount",
                                             "allPerks[1].name",
                                             "allPerks[2].name",
                                             "allPerks[2].description",
                                             "allPerks[2].icon",
                                             "allPerks[2].usageType",
                                             "allPerks[2].colour",
                                             "allPerks:"};
  for (const std::string& path : expected) {
    bool found = false;
    for (const std::string& issue : issues)
      found = found || issue.find("content/perks.json: " + path) != std::string::npos;
    EXPECT_TRUE(found) << "no issue at " << path;
  }
  bool listsMissing = false;
  // BetterGun is one of the perks the text leaves out, and is looked for as the first name in that
  // message.
  for (const std::string& issue : issues)
    listsMissing = listsMissing || issue.find("missing: BetterGun") != std::string::npos;
  EXPECT_TRUE(listsMissing);
  // Bad values leave the defaults in place.
  EXPECT_EQ(perks.offers.numberOfPerksToShow, 3);
  // The cost of -3 was refused, so the default stays.
  EXPECT_EQ(perks.checkpoint.devilHealthCost, 20.0f);
  // The record itself is kept although its limit of -1 was refused, and the limit falls back to 1.
  EXPECT_EQ(perks.allPerks[0].maxUsageCount, 1);
}

TEST(PerksContent, ProblemsInThePerkScreensAreReportedWithTheirFileAndField) {
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs(store);
  gametest::TempFolder temp;
  // Starting from a full copy of the shipped content means that only the three files replaced
  // below can cause issues.
  std::filesystem::copy(game::DefaultContentDir(), temp.path(), std::filesystem::copy_options::recursive);
  // The stream is a temporary that closes at the end of the statement, so each file is complete on
  // disk before Install reads it.
  auto write = [&](const char* name, const char* text) { std::ofstream(temp.path() / "ui" / name) << text; };
  // "Card" has an image but no text, and "Text" has a text but no button. So the same two elements
  // are right for some fields and wrong for others.
  write("perk_card.json", R"({
    "card": {"cardBG": "Card", "perkIcon": "Card", "perkTitle": "Card", "perkRarity": "Missing",
             "perkDescription": "Text", "selectButton": "Text", "sparkle": "Card"},
    "layout": {"name": "Card", "image": {}, "children": [{"name": "Text", "text": {"text": ""}}]}
  })");
  write("perk_selection.json", R"({
    "screen": {"type": "PauseScreen", "m_Screen": "CheckPointScreen", "refs": {"m_ResumeButton": "A", "m_QuitButton": "A"}},
    "cards": {"parent": "Nowhere", "step": 0},
    "layout": {"name": "Choice", "children": [{"name": "A", "button": {}}]}
  })");
  // The faults differ per entry: an unknown reference, a deal listed a second time, a deal type
  // that does not exist, and a panel that is not in the layout.
  write("checkpoint.json", R"({
    "screen": {"type": "ScreenBase", "m_Screen": "CheckPointScreen"},
    "deals": [{"dealType": "RepairDeal", "panel": "Repair", "refs": {"perkCardsParent": "Slot", "extra": "Slot"}},
              {"dealType": "RepairDeal", "panel": "Repair", "refs": {"perkCardsParent": "Slot"}},
              {"dealType": "Lottery", "panel": "Repair"},
              {"dealType": "DevilDeal", "panel": "Devil", "refs": {"perkCardParent": "Slot"}}],
    "layout": {"name": "Checkpoint", "children": [{"name": "Repair", "children": [{"name": "Slot"}]}]}
  })");
  game::TemplateRegistry registry;
  PerksData catalogue;
  game::PerkContent perks;
  ContentDiagnostics d;
  // Install fails, yet it goes through all three files first, so that one run reports the problems
  // of each.
  EXPECT_FALSE(perks.Install(temp.path(), d, registry, catalogue));
  // The whole list is compared, so both the order and the absence of follow-up messages count. The
  // fourth deal, for example, reports its missing panel but says nothing about the reference
  // inside it.
  EXPECT_EQ(
      Issues(d),
      (std::vector<std::string>{
          "content/ui/perk_card.json: card.sparkle: unknown reference (no such field)",
          "content/ui/perk_card.json: card.perkTitle: element \"Card\" has no text",
          "content/ui/perk_card.json: card.perkRarity: no element named \"Missing\" in \"Card\"",
          "content/ui/perk_card.json: card.selectButton: element \"Text\" has no button",
          "content/ui/perk_selection.json: screen.type: must be ScreenBase (the perk subsystem adds its own component)",
          "content/ui/perk_selection.json: screen.m_Screen: must be PerkSelectionScreen",
          "content/ui/perk_selection.json: cards.parent: no element named \"Nowhere\" in \"Choice\"",
          "content/ui/perk_selection.json: cards.step: must be greater than 0 (is 0)",
          "content/ui/checkpoint.json: deals[0].refs.extra: unknown reference (no such field)",
          "content/ui/checkpoint.json: deals[1].dealType: deal RepairDeal is listed twice",
          "content/ui/checkpoint.json: deals[2].dealType: unknown value \"Lottery\" (expected one of DevilDeal, "
          "ExchangeRoom, RepairDeal, TressureDeal)",
          "content/ui/checkpoint.json: deals[3].panel: no element named \"Devil\" in \"Checkpoint\"",
      }));
}
