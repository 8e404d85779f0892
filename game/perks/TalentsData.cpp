/*
 * Reads the talent catalogue from its content field and answers lookups over it. Load starts from
 * defaults, reports a problem on the field concerned and carries on, so one bad record does not
 * cost the others. Lookups by TalentType turn the member into its name and search the records for
 * it; the unlocked state is not held here but goes through the record to the saved values.
 * Pointers handed out lead into allPerks, so they hold only until that list changes.
 */
#include "game/perks/TalentsData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/content/Field.h"
#include "game/core/ContentEnums.h"
#include "game/enemies/KnownFields.h"

namespace game {

namespace {

using engine::content::Field;

constexpr float kMaxWeight = 100.0f;

// A finite number of 0 or more; anything else is reported and the default kept.
void ReadNonNegative(const Field& object, std::string_view key, float& value) {
  // An absent key, or a value that is no number, leaves `value` as it was.
  if (!object.Has(key)) return;
  const Field f = object[key];
  const float read = f.Float(value);
  if (!f.IsNumber()) return;
  if (!std::isfinite(read) || read < 0.0f) {
    f.Error("must be a finite number of 0 or more");
    return;
  }
  value = read;
}

// Like ReadNonNegative, but 0 is refused too, for lengths of time that must not vanish.
void ReadPositiveFinite(const Field& object, std::string_view key, float& value) {
  if (!object.Has(key)) return;
  const Field f = object[key];
  const float read = f.Float(value);
  if (!f.IsNumber()) return;
  if (!std::isfinite(read) || read <= 0.0f) {
    f.Error("must be a finite number greater than 0");
    return;
  }
  value = read;
}

// `d` arrives holding its defaults and an absent key leaves its setting alone, so a block with
// only a price changes nothing else.
void LoadDraw(const Field& f, TalentDrawSettings& d) {
  if (!f.Exists()) return;
  RejectUnknownFields(f, {"price", "weights", "animationDuration", "initialSpeed", "finalSpeed", "revealHold",
                          "revealDuration", "baseChanceDelay"});
  f.ReadAtLeast("price", d.price, 0.0);
  const Field weights = f["weights"];
  if (weights.Exists()) {
    RejectUnknownFields(weights, {"Common", "Fine", "Rare", "Epic", "Legendary"});
    // The members' names serve as the keys. The cast from a running index needs PerkRarity to be
    // numbered from 0 without gaps.
    for (std::size_t i = 0; i < EnumCount<PerkRarity>(); ++i) {
      const auto rarity = static_cast<PerkRarity>(i);
      const std::string name = EnumName(rarity);
      if (!weights.Has(name)) continue;
      const Field w = weights[name];
      const float value = w.Float(0.0f);
      if (!w.IsNumber()) continue;
      // Checked here so that the author hears of it: SetWeight on its own would turn 150 into 100
      // without a word.
      if (!std::isfinite(value) || value < 0.0f || value > kMaxWeight) {
        w.Error("must be a weight from 0 to 100");
        continue;
      }
      d.SetWeight(rarity, value);
    }
  }
  ReadPositiveFinite(f, "animationDuration", d.animationDuration);
  // A hop of no length would never give the screen back a frame.
  ReadPositiveFinite(f, "initialSpeed", d.initialSpeed);
  ReadPositiveFinite(f, "finalSpeed", d.finalSpeed);
  ReadNonNegative(f, "revealHold", d.revealHold);
  ReadNonNegative(f, "revealDuration", d.revealDuration);
  ReadNonNegative(f, "baseChanceDelay", d.baseChanceDelay);
}

// Hands back a record even when parts of it are bad, with defaults in place of an unreadable
// rarity or sound. A name that is no TalentType member is reported but kept; lookups by type then
// never reach that record.
TalentData LoadRecord(const Field& e) {
  TalentData t;
  if (!e.IsObject()) {
    e.Error("expected a talent object");
    return t;
  }
  RejectUnknownFields(e, {"name", "icon", "description", "rarity", "activationSoundFX"});
  const Field name = e["name"];
  t.name = name.String();
  if (name.IsString() && !EnumFromName<TalentType>(t.name)) {
    name.Error("\"" + t.name + "\" is no talent (expected the name of a TalentType member, such as Health)");
  }
  t.icon = e["icon"].String();
  if (e["icon"].IsString()) e["icon"].Require(!t.icon.empty(), "must name the talent's icon");
  t.description = e["description"].String();
  if (e["description"].IsString()) e["description"].Require(!t.description.empty(), "must not be empty");
  if (auto rarity = ReadKnownEnum<PerkRarity>(e["rarity"])) t.rarity = *rarity;
  // The sound is optional: without the key nothing is read and the record keeps its default.
  if (e.Has("activationSoundFX")) {
    if (auto sound = ReadKnownEnum<eSounds>(e["activationSoundFX"])) t.activationSoundFX = *sound;
  }
  return t;
}

}  // namespace

float TalentDrawSettings::Weight(PerkRarity rarity) const {
  switch (rarity) {
    case PerkRarity::Common:
      return commonWeight;
    case PerkRarity::Fine:
      return fineWeight;
    case PerkRarity::Rare:
      return rareWeight;
    case PerkRarity::Epic:
      return epicWeight;
    case PerkRarity::Legendary:
      return legendaryWeight;
  }
  return commonWeight;
}

void TalentDrawSettings::SetWeight(PerkRarity rarity, float weight) {
  // This must come before the clamp: std::clamp hands NaN straight through, and it would turn
  // infinity into a valid-looking 100.
  if (!std::isfinite(weight)) return;
  const float w = std::clamp(weight, 0.0f, kMaxWeight);
  switch (rarity) {
    case PerkRarity::Common:
      commonWeight = w;
      break;
    case PerkRarity::Fine:
      fineWeight = w;
      break;
    case PerkRarity::Rare:
      rareWeight = w;
      break;
    case PerkRarity::Epic:
      epicWeight = w;
      break;
    case PerkRarity::Legendary:
      legendaryWeight = w;
      break;
  }
}

// Rebuilds the catalogue from nothing. Without the reset a second Load would append to the records
// of the first; with it, a root that is no object leaves an empty list and default draw settings.
// Pointers taken from an earlier lookup are dead afterwards.
void TalentsData::Load(const Field& root) {
  *this = TalentsData{};
  if (!root.IsObject()) {
    root.Error("expected an object with \"allPerks\"");
    return;
  }
  RejectUnknownFields(root, {"backgrounds", "draw", "allPerks"});

  const Field backgrounds = root["backgrounds"];
  if (backgrounds.Exists()) {
    RejectUnknownFields(backgrounds, {"Common", "Fine", "Rare", "Epic", "Legendary"});
    commonPerkBackgroundImage = backgrounds.String("Common", "");
    finePerkBackgroundImage = backgrounds.String("Fine", "");
    rarePerkBackgroundImage = backgrounds.String("Rare", "");
    epicPerkBackgroundImage = backgrounds.String("Epic", "");
    legendaryPerkBackgroundImage = backgrounds.String("Legendary", "");
  }
  LoadDraw(root["draw"], draw);

  const Field list = root["allPerks"];
  // Two records of one name would share one saved flag, and the run reset keeps the flags by
  // name.
  std::set<std::string> names;
  for (const Field& e : list.Items(true)) {
    TalentData t = LoadRecord(e);
    // Nameless records skip this check, so two of them are not reported as copies of each other. A
    // duplicate is still appended below, but lookups by type stop at the first.
    if (!t.name.empty() && !names.insert(t.name).second) {
      e["name"].Error("talent \"" + t.name + "\" is listed twice (only the first record is used)");
    }
    allPerks.push_back(std::move(t));
  }
  // Asked only of a real array; otherwise a missing list would also be reported as lacking every
  // talent by name.
  if (list.IsArray()) {
    std::string missing;
    for (std::string_view name : EnumTraits<TalentType>::names) {
      if (!names.count(std::string(name))) missing += (missing.empty() ? "" : ", ") + std::string(name);
    }
    list.Require(missing.empty(), "every talent needs a record; missing: " + missing);
  }
}

const TalentData* TalentsData::Find(TalentType type) const {
  const int i = GetPerkIndexFromType(type);
  return i < 0 ? nullptr : &allPerks[static_cast<std::size_t>(i)];
}

// The result is a place in allPerks, which follows the file's order, and not the member's number:
// BetterGun is 14 but gives 0 when its record comes first. It is -1 for a number outside the
// enumeration or a talent without a record, which Find tests before indexing.
int TalentsData::GetPerkIndexFromType(TalentType type) const {
  if (!IsEnumMember(type)) return -1;
  const std::string name = EnumName(type);
  for (std::size_t i = 0; i < allPerks.size(); ++i) {
    if (allPerks[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void TalentsData::SetTalentUnlocked(TalentType type, bool unlocked) const {
  if (const TalentData* t = Find(type)) t->setUnlocked(unlocked);
}

// The result tells whether a record was found, not whether anything changed: unlocking the same
// talent twice returns true both times.
bool TalentsData::UnlockTalent(TalentType type) const {
  const TalentData* t = Find(type);
  if (!t) return false;
  t->setUnlocked(true);
  return true;
}

bool TalentsData::IsTalentUnlocked(TalentType type) const {
  const TalentData* t = Find(type);
  return t && t->isUnlocked();
}

std::string TalentsData::GetPerkIcon(TalentType type) const {
  const TalentData* t = Find(type);
  return t ? t->icon : std::string();
}

eSounds TalentsData::GetPerkSoundFX(TalentType type) const {
  const TalentData* t = Find(type);
  return t ? t->activationSoundFX : eSounds::Collectible2;
}

PerkRarity TalentsData::GetPerkRarity(TalentType type) const {
  const TalentData* t = Find(type);
  return t ? t->rarity : PerkRarity::Common;
}

// The fallback looks the same as a genuine Health record, so the result alone does not prove that
// the name was known.
TalentType TalentsData::GetTalentType(const TalentData* talent) {
  if (!talent) return TalentType::Health;
  return EnumFromName<TalentType>(talent->name).value_or(TalentType::Health);
}

// Goes by the records, not by the enumeration, so a talent without a record does not hold the
// answer back.
bool TalentsData::AreAllTalentUnlocked() const {
  return std::all_of(allPerks.begin(), allPerks.end(), [](const TalentData& t) { return t.isUnlocked(); });
}

// Tests each record by itself, so a talent listed twice can appear twice here, although Find knows
// only its first record.
std::vector<const TalentData*> TalentsData::GetTalentsByRarity(PerkRarity rarity) const {
  std::vector<const TalentData*> out;
  for (const TalentData& t : allPerks) {
    if (t.rarity == rarity) out.push_back(&t);
  }
  return out;
}

std::vector<const TalentData*> TalentsData::GetUnlockedTalents() const {
  std::vector<const TalentData*> out;
  for (const TalentData& t : allPerks) {
    if (t.isUnlocked()) out.push_back(&t);
  }
  return out;
}

std::string TalentsData::GetPerkBackgroundSprite(PerkRarity rarity) const {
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

// Compares plain text, so it also finds a record whose name is no TalentType member.
const TalentData* TalentsData::FindPerkByName(std::string_view name) const {
  for (const TalentData& t : allPerks) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

}  // namespace game
