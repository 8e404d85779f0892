/*
 * Builds the perk catalogue from a content tree and answers questions about it. Load goes back to
 * the defaults, then passes each section to a helper that checks its keys, writes the values over
 * those defaults and reports problems on the field concerned, so one bad value does not stop the
 * rest from loading. Queries by PerkType go through Find and choose a fallback when it gives null.
 * Usage and unlock state are changed through the record found, and two static events announce an
 * unlock or an activation.
 */
#include "game/perks/PerksData.h"

#include <cmath>
#include <set>

#include "engine/content/Field.h"
#include "game/core/ContentEnums.h"
#include "game/enemies/KnownFields.h"

namespace game {

namespace {

using engine::content::Field;

// Returns byDefault when the field is absent or is no list. A list replaces the default as a
// whole, so an empty one gives an empty table, and rows keep their order and any repeated rarity.
// A row whose rarity cannot be read still gets an entry, with the rarity PerkRarityProbability
// starts with.
std::vector<PerkRarityProbability> ReadRarityTable(const Field& field, std::vector<PerkRarityProbability> byDefault) {
  if (!field.Exists()) return byDefault;
  if (!field.IsArray()) {
    field.Error("expected a list of {\"rarity\", \"probability\"}");
    return byDefault;
  }
  std::vector<PerkRarityProbability> table;
  for (const Field& row : field.Items()) {
    RejectUnknownFields(row, {"rarity", "probability"});
    PerkRarityProbability p;
    if (auto rarity = ReadKnownEnum<PerkRarity>(row["rarity"])) p.rarity = *rarity;
    const Field weight = row["probability"];
    p.probability = weight.Float(0.0f);
    // The range error is kept for values that are numbers. The isfinite test is needed because
    // infinity would pass the comparison with 0. A weight of -5 is reported and stored as 0, so
    // its row stays in the table without weight.
    if (weight.IsNumber() && !(std::isfinite(p.probability) && p.probability >= 0.0f)) {
      weight.Error("must be a weight of 0 or more (percent)");
      p.probability = 0.0f;
    }
    table.push_back(p);
  }
  return table;
}

// A list that is present replaces the default even if nothing in it is readable: entries that name
// no PerkType are left out, and the others keep their order and duplicates.
std::vector<PerkType> ReadPerkList(const Field& field, std::vector<PerkType> byDefault) {
  if (!field.Exists()) return byDefault;
  std::vector<PerkType> out;
  for (const Field& item : field.Items()) {
    if (auto type = ReadKnownEnum<PerkType>(item)) out.push_back(*type);
  }
  return out;
}

void ReadNonNegative(const Field& object, std::string_view key, float& value) { object.ReadAtLeast(key, value, 0.0); }

// Without an offers section the settings stay as they are. The rarity table is handed its own
// current value as the default, so leaving out that key keeps the table.
void LoadOffers(const Field& f, PerkOfferSettings& o) {
  if (!f.Exists()) return;
  RejectUnknownFields(f, {"numberOfPerksToShow", "rarityProbabilities", "selectDelay", "hoverScale", "hoverDuration",
                          "selectScale", "selectDuration", "flashDuration"});
  f.ReadAtLeast("numberOfPerksToShow", o.numberOfPerksToShow, 1.0);
  o.rarityProbabilities = ReadRarityTable(f["rarityProbabilities"], o.rarityProbabilities);
  ReadNonNegative(f, "selectDelay", o.selectDelay);
  f.ReadPositive("hoverScale", o.hoverScale);
  ReadNonNegative(f, "hoverDuration", o.hoverDuration);
  f.ReadPositive("selectScale", o.selectScale);
  ReadNonNegative(f, "selectDuration", o.selectDuration);
  ReadNonNegative(f, "flashDuration", o.flashDuration);
}

// Each deal has its own optional section, and a missing one leaves that deal's settings alone.
// Within a section, a missing table or perk list likewise falls back to the value already in c.
void LoadCheckpoint(const Field& f, CheckPointDealSettings& c) {
  if (!f.Exists()) return;
  RejectUnknownFields(f,
                      {"dealProbabilities", "devilDeal", "exchange", "repairDeal", "closeDelay", "repairCardsDelay"});
  if (f.Has("dealProbabilities")) {
    // Cleared before reading so that authored rows do not pile up behind the default ones. With
    // the key present but its list empty, no deal has a probability entry.
    c.dealProbabilities.clear();
    for (const Field& row : f["dealProbabilities"].Items()) {
      RejectUnknownFields(row, {"dealType", "probability"});
      CheckPointDealSettings::DealProbability p;
      if (auto deal = ReadKnownEnum<CheckPointDealType>(row["dealType"])) p.dealType = *deal;
      const Field weight = row["probability"];
      p.probability = weight.Float(0.0f);
      if (weight.IsNumber() && !(std::isfinite(p.probability) && p.probability >= 0.0f)) {
        weight.Error("must be a weight of 0 or more (percent)");
        p.probability = 0.0f;
      }
      c.dealProbabilities.push_back(p);
    }
  }
  const Field devil = f["devilDeal"];
  if (devil.Exists()) {
    RejectUnknownFields(devil, {"rarityProbabilities", "healthCost", "excludedPerks"});
    c.devilRarityProbabilities = ReadRarityTable(devil["rarityProbabilities"], c.devilRarityProbabilities);
    ReadNonNegative(devil, "healthCost", c.devilHealthCost);
    c.devilExcludedPerks = ReadPerkList(devil["excludedPerks"], c.devilExcludedPerks);
  }
  const Field exchange = f["exchange"];
  if (exchange.Exists()) {
    RejectUnknownFields(exchange, {"usedPerkRarityProbabilities", "newPerkRarityProbabilities"});
    c.usedPerkRarityProbabilities =
        ReadRarityTable(exchange["usedPerkRarityProbabilities"], c.usedPerkRarityProbabilities);
    c.newPerkRarityProbabilities =
        ReadRarityTable(exchange["newPerkRarityProbabilities"], c.newPerkRarityProbabilities);
  }
  const Field repair = f["repairDeal"];
  if (repair.Exists()) {
    RejectUnknownFields(repair, {"desiredPerks"});
    c.repairDesiredPerks = ReadPerkList(repair["desiredPerks"], c.repairDesiredPerks);
  }
  ReadNonNegative(f, "closeDelay", c.closeDelay);
  ReadNonNegative(f, "repairCardsDelay", c.repairCardsDelay);
}

// Always returns a record, however many problems it reports: something that is no object gives a
// default record with an empty name. Load therefore adds one record per list entry, and positions
// in allPerks match those in the content.
PerkData LoadRecord(const Field& e) {
  PerkData p;
  if (!e.IsObject()) {
    e.Error("expected a perk object");
    return p;
  }
  RejectUnknownFields(
      e, {"name", "description", "icon", "rarity", "usageType", "taregtType", "maxUsageCount", "activationSoundFX"});
  const Field name = e["name"];
  p.name = name.String();
  // A name that matches no PerkType is reported but kept in the record. Lookups by type cannot
  // reach such a record, while FindPerkByName and the list queries still can.
  if (name.IsString() && !EnumFromName<PerkType>(p.name)) {
    name.Error("\"" + p.name + "\" is no perk (expected the name of a PerkType member, such as BetterShoes)");
  }
  p.description = e["description"].String();
  if (e["description"].IsString()) e["description"].Require(!p.description.empty(), "must not be empty");
  p.icon = e["icon"].String();
  if (e["icon"].IsString()) e["icon"].Require(!p.icon.empty(), "must name the perk's icon");
  if (auto rarity = ReadKnownEnum<PerkRarity>(e["rarity"])) p.rarity = *rarity;
  if (auto usage = ReadKnownEnum<PerkUsageType>(e["usageType"])) p.usageType = *usage;
  // The Has test makes this key optional: without it the record keeps its default. The sound below
  // is treated the same way, whereas rarity and usageType are read without such a test.
  if (e.Has("taregtType")) {
    if (auto target = ReadKnownEnum<PerkTargetType>(e["taregtType"])) p.taregtType = *target;
  }
  // 0 keeps a Multiple perk out of every offer.
  e.ReadAtLeast("maxUsageCount", p.maxUsageCount, 0.0);
  if (e.Has("activationSoundFX")) {
    if (auto sound = ReadKnownEnum<eSounds>(e["activationSoundFX"])) p.activationSoundFX = *sound;
  }
  return p;
}

}  // namespace

// Assigning a fresh PerksData first means a second Load keeps nothing of the first, and a root
// that is no object leaves an empty catalogue with default settings. It also ends the life of the
// old records, so pointers obtained earlier from Find or the list queries must not be used after a
// reload.
void PerksData::Load(const Field& root) {
  *this = PerksData{};
  if (!root.IsObject()) {
    root.Error("expected an object with \"allPerks\"");
    return;
  }
  // The two chest sections are accepted here only so that they are not reported as unknown;
  // nothing below reads them.
  RejectUnknownFields(root, {"backgrounds", "offers", "checkpoint", "rewardChest", "perkChest", "allPerks"});

  const Field backgrounds = root["backgrounds"];
  if (backgrounds.Exists()) {
    RejectUnknownFields(backgrounds, {"Common", "Fine", "Rare", "Epic", "Legendary"});
    commonPerkBackgroundImage = backgrounds.String("Common", "");
    finePerkBackgroundImage = backgrounds.String("Fine", "");
    rarePerkBackgroundImage = backgrounds.String("Rare", "");
    epicPerkBackgroundImage = backgrounds.String("Epic", "");
    legendaryPerkBackgroundImage = backgrounds.String("Legendary", "");
  }
  LoadOffers(root["offers"], offers);
  LoadCheckpoint(root["checkpoint"], checkpoint);

  const Field list = root["allPerks"];
  std::set<std::string> names;
  for (const Field& e : list.Items(true)) {
    PerkData p = LoadRecord(e);
    // A repeated record is reported yet still added. If MoreBullets stands at positions 3 and 7,
    // lookups by type stop at 3, but the list queries and the counts by rarity see both. Nameless
    // records skip this test, so they are not reported as copies of one another. The name must be
    // used before the record is moved into allPerks.
    if (!p.name.empty() && !names.insert(p.name).second) {
      e["name"].Error("perk \"" + p.name + "\" is listed twice (only the first record is used)");
    }
    allPerks.push_back(std::move(p));
  }
  // Collects the PerkType names that no record carries into a single message, in enumeration
  // order, such as "MoreBullets, FastReload". When allPerks is no list the check is skipped, as it
  // would only name every perk.
  if (list.IsArray()) {
    std::string missing;
    for (std::string_view name : EnumTraits<PerkType>::names) {
      if (!names.count(std::string(name))) missing += (missing.empty() ? "" : ", ") + std::string(name);
    }
    list.Require(missing.empty(), "every perk needs a record; missing: " + missing);
  }
}

// The pointer leads into allPerks, so it holds only until that vector is changed or reloaded.
const PerkData* PerksData::Find(PerkType type) const {
  const int i = GetPerkIndexFromType(type);
  return i < 0 ? nullptr : &allPerks[static_cast<std::size_t>(i)];
}

// Gives -1 both for a number outside the enumeration and for a perk without a record. The scan
// runs from the front, which is what makes the first of several records with one name count.
int PerksData::GetPerkIndexFromType(PerkType type) const {
  if (!IsEnumMember(type)) return -1;
  const std::string name = EnumName(type);
  for (std::size_t i = 0; i < allPerks.size(); ++i) {
    if (allPerks[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// A perk without a record is passed over silently, here and in the two methods below.
void PerksData::AddPerkUsage(PerkType type, int n) const {
  if (const PerkData* p = Find(type)) p->AddUsage(n);
}

void PerksData::RemovePerkUsage(PerkType type, int n) const {
  if (const PerkData* p = Find(type)) p->RemoveUsage(n);
}

void PerksData::SetPerkUsage(PerkType type, int n) const {
  if (const PerkData* p = Find(type)) p->SetUsage(n);
}

// The event is raised after the state is written, so listeners that ask the catalogue see the perk
// unlocked. It is raised on every call with true, even if the perk was unlocked before; locking
// raises nothing.
void PerksData::SetPerkUnlocked(PerkType type, bool unlocked) const {
  const PerkData* p = Find(type);
  if (!p) return;
  p->setUnlocked(unlocked);
  if (unlocked) OnPerkUnlocked.Raise(type);
}

// The result tells whether a record exists, not whether the perk had been locked until now.
bool PerksData::UnlockPerk(PerkType type) const {
  if (!Find(type)) return false;
  SetPerkUnlocked(type, true);
  return true;
}

bool PerksData::IsPerkAvailable(PerkType type) const {
  const PerkData* p = Find(type);
  return p && p->canUse();
}

bool PerksData::IsPerkUnlocked(PerkType type) const {
  const PerkData* p = Find(type);
  return p && p->isUnlocked();
}

int PerksData::GetRemainingUses(PerkType type) const {
  const PerkData* p = Find(type);
  return p ? p->GetRemainingUses() : 0;
}

int PerksData::GetCurrentUsage(PerkType type) const {
  const PerkData* p = Find(type);
  return p ? p->currentUsageCount() : 0;
}

// Common is also the answer for a perk without a record; a caller that must tell the two apart
// should use Find. The same goes for the fallbacks of the getters below.
PerkRarity PerksData::GetPerkRarity(PerkType type) const {
  const PerkData* p = Find(type);
  return p ? p->rarity : PerkRarity::Common;
}

PerkTargetType PerksData::GetPerkTargetType(PerkType type) const {
  const PerkData* p = Find(type);
  return p ? p->taregtType : PerkTargetType::Player;
}

eSounds PerksData::GetPerkSoundFX(PerkType type) const {
  const PerkData* p = Find(type);
  return p ? p->activationSoundFX : eSounds::Collectible2;
}

std::string PerksData::GetPerkIcon(PerkType type) const {
  const PerkData* p = Find(type);
  return p ? p->icon : std::string();
}

// TryUsePerk both tests and counts the use, so a refusal returns before the event and listeners
// hear only of uses that went through.
bool PerksData::ActivatePerk(PerkType type) const {
  const PerkData* p = Find(type);
  if (!p || !p->TryUsePerk()) return false;
  OnPerkActivated.Raise(type);
  return true;
}

// Changes no counts. With 1 use left, a request for 2 of that perk fails the whole check; an empty
// map passes.
bool PerksData::CheckMultiplePerksAvailable(const std::map<PerkType, int>& perks) const {
  for (const auto& [type, count] : perks) {
    if (!IsPerkAvailable(type) || GetRemainingUses(type) < count) return false;
  }
  return true;
}

// BetterShoes also stands in for a record whose name is no PerkType, so that result alone does not
// prove the record is BetterShoes.
PerkType PerksData::GetPerkType(const PerkData* perk) {
  if (!perk) return PerkType::BetterShoes;
  return EnumFromName<PerkType>(perk->name).value_or(PerkType::BetterShoes);
}

const PerkData* PerksData::FindPerkByName(std::string_view name) const {
  for (const PerkData& p : allPerks) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Goes by rarity alone, so locked and used-up perks are included. Here and in the two queries
// below, the pointers follow the order of allPerks and lead into it.
std::vector<const PerkData*> PerksData::GetPerksByRarity(PerkRarity rarity) const {
  std::vector<const PerkData*> out;
  for (const PerkData& p : allPerks) {
    if (p.rarity == rarity) out.push_back(&p);
  }
  return out;
}

std::vector<const PerkData*> PerksData::GetUnlockedPerks() const {
  std::vector<const PerkData*> out;
  for (const PerkData& p : allPerks) {
    if (p.isUnlocked()) out.push_back(&p);
  }
  return out;
}

std::vector<const PerkData*> PerksData::GetAvailablePerks() const {
  std::vector<const PerkData*> out;
  for (const PerkData& p : allPerks) {
    if (p.canUse()) out.push_back(&p);
  }
  return out;
}

int PerksData::GetPerkCountByRarity(PerkRarity rarity) const {
  return static_cast<int>(GetPerksByRarity(rarity).size());
}

int PerksData::GetUnlockedPerkCountByRarity(PerkRarity rarity) const {
  int n = 0;
  // The conditional takes the whole "rarity matches and unlocked" test as its condition, so each
  // record adds 1 or 0.
  for (const PerkData& p : allPerks) n += p.rarity == rarity && p.isUnlocked() ? 1 : 0;
  return n;
}

// A new rarity needs a case here, a background member, and its key both allowed and read in Load.
std::string PerksData::GetPerkBackgroundSprite(PerkRarity rarity) const {
  switch (rarity) {
    case PerkRarity::Common:
      return commonPerkBackgroundImage;
    case PerkRarity::Fine:
      return finePerkBackgroundImage;
    case PerkRarity::Rare:
      return rarePerkBackgroundImage;
    case PerkRarity::Epic:
      return epicPerkBackgroundImage;
    case PerkRarity::Legendary:
      return legendaryPerkBackgroundImage;
  }
  return {};
}

void PerksData::ResetAllPerkUsage() const {
  for (const PerkData& p : allPerks) p.ResetUsage();
}

}  // namespace game
