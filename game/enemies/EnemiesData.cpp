/*
 * Serves as the enemy catalogue: it finds entries by variant and colour, counts kills in the
 * preferences store, and fills itself from a content tree. Lookups start from the variant's enum
 * name, so the entry names are the link between code and content. Loading reports a problem on the
 * field concerned and carries on, so one run can list several errors and the result may hold
 * default values. Kill counts live in the store alone and are not touched by loading.
 */
#include "game/enemies/EnemiesData.h"

#include <algorithm>
#include <initializer_list>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/content/Field.h"
#include "engine/storage/KeyValueStore.h"
#include "game/enemies/KnownFields.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

// A linear search in which the first entry with the variant's name wins. A value outside the enum
// and a variant without an entry both give -1, which the getters below turn into null, an empty
// string or no value.
int EnemiesData::GetResourceIndexFromType(EnemyVariant variant) const {
  if (!IsEnumMember(variant)) return -1;
  const std::string name = EnumName(variant);
  for (std::size_t i = 0; i < Enemies.size(); ++i) {
    if (Enemies[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer leads into Enemies, as do those of the getters built on it, so it is valid only
// until that vector changes, for instance through another Load.
const EnemyData* EnemiesData::GetEnemyData(EnemyVariant variant) const {
  const int i = GetResourceIndexFromType(variant);
  return i < 0 ? nullptr : &Enemies[static_cast<std::size_t>(i)];
}

const engine::ObjectTemplate* EnemiesData::GetModelTemplate(EnemyVariant variant) const {
  const EnemyData* e = GetEnemyData(variant);
  return e ? e->modelTemplate : nullptr;
}

const EnemyProperties* EnemiesData::GetEnemyProperties(EnemyVariant variant) const {
  const EnemyData* e = GetEnemyData(variant);
  return e ? &e->enemyProperties : nullptr;
}

const EnemyAnimationSet* EnemiesData::GetEnemyAnimations(EnemyVariant variant) const {
  const EnemyData* e = GetEnemyData(variant);
  return e ? &e->animationSet : nullptr;
}

std::string EnemiesData::GetEnemyDefaultTexture(EnemyVariant variant) const {
  const EnemyData* e = GetEnemyData(variant);
  return e ? e->BaseTexture : std::string();
}

std::string EnemiesData::GetLocalisationKey(EnemyVariant variant) const {
  const EnemyData* e = GetEnemyData(variant);
  return e ? e->localisationKey : std::string();
}

// A colour without a definition of its own gets the first one of the entry. Null therefore means
// that the variant has no entry or the entry has no definitions, not that the colour is missing.
const EnemyDefinition* EnemiesData::GetEnemyDefinition(EnemyVariant variant, EnemyColorType color) const {
  const EnemyData* e = GetEnemyData(variant);
  if (!e || e->enemyDefinition.empty()) return nullptr;
  for (const EnemyDefinition& d : e->enemyDefinition) {
    if (d.ColorType == color) return &d;
  }
  return &e->enemyDefinition.front();
}

// Strict, unlike GetEnemyDefinition: with only Type1 defined, asking for another colour gives an
// empty string and not the texture of Type1.
std::string EnemiesData::GetEnemyTexture(EnemyVariant variant, EnemyColorType color) const {
  if (const EnemyData* e = GetEnemyData(variant)) {
    for (const EnemyDefinition& d : e->enemyDefinition) {
      if (d.ColorType == color) return d.texture;
    }
  }
  return {};
}

// The same strict match as for the texture, without falling back on the first definition.
std::string EnemiesData::GetEnemySprite(EnemyVariant variant, EnemyColorType color) const {
  if (const EnemyData* e = GetEnemyData(variant)) {
    for (const EnemyDefinition& d : e->enemyDefinition) {
      if (d.ColorType == color) return d.enemySprite;
    }
  }
  return {};
}

// Load calls this too, while the list is still filling, to find out whether a colour type has been
// read already.
const EnemyTypeProperties* EnemiesData::GetColorTypeProperties(EnemyColorType color) const {
  for (const EnemyTypeProperties& p : EnemyTypePropertiesDefinition) {
    if (p.enemyColorType == color) return &p;
  }
  return nullptr;
}

// Without an entry there are no properties to scale with, so the result is empty; `own` is not
// handed back unchanged, and the caller must handle that case.
std::optional<EnemyValues> EnemiesData::BuildEnemyValues(const EnemyValues& own, EnemyType type, EnemyVariant variant,
                                                         eDifficulty difficulty) const {
  const EnemyProperties* entry = GetEnemyProperties(variant);
  if (!entry) return std::nullopt;
  return scaling.Apply(own, *entry, type, variant, difficulty);
}

// An empty key marks a value outside the enum. AddOne and Read rely on that: the first then writes
// nothing and the second gives 0. Saved counts are found by these names, so renaming an enum
// member leaves its old count behind.
std::string EnemiesData::KillsKey(EnemyVariant variant) {
  if (!IsEnumMember(variant)) return {};
  return std::string(KILLS_PREFIX) + EnumName(variant);
}

// The colour's name follows the variant's after an underscore, so a key for Type1 ends in
// "_Type1". Both values must be enum members, otherwise the key is empty.
std::string EnemiesData::ColorKillsKey(EnemyVariant variant, EnemyColorType color) {
  if (!IsEnumMember(variant) || !IsEnumMember(color)) return {};
  return std::string(COLOR_KILLS_PREFIX) + EnumName(variant) + "_" + EnumName(color);
}

namespace {
// Changes the value without saving, so that a caller raising several counters can save once at the
// end.
void AddOne(engine::KeyValueStore& store, const std::string& key) {
  if (!key.empty()) store.SetInt(key, store.GetInt(key, 0) + 1);
}
int Read(const std::string& key) { return key.empty() ? 0 : engine::Prefs::Store().GetInt(key, 0); }
}  // namespace

// Raises the colour counter and the variant's total together. A bad colour stops both, which keeps
// the total from growing without its colour counter; a usable colour key also proves that the
// variant is valid.
void EnemiesData::IncrementKillsByType(EnemyVariant variant, EnemyColorType color) const {
  const std::string colorKey = ColorKillsKey(variant, color);
  if (colorKey.empty()) return;
  engine::KeyValueStore& store = engine::Prefs::Store();
  AddOne(store, colorKey);
  AddOne(store, KillsKey(variant));
  store.Save();
}

// Raises the total alone. After such a call the colour counters of the variant add up to less than
// its total.
void EnemiesData::IncrementKills(EnemyVariant variant) const {
  const std::string key = KillsKey(variant);
  if (key.empty()) return;
  engine::KeyValueStore& store = engine::Prefs::Store();
  AddOne(store, key);
  store.Save();
}

int EnemiesData::GetTotalKillsByEnemy(EnemyVariant variant) const { return Read(KillsKey(variant)); }

int EnemiesData::GetTotalKillsByEnemyByType(EnemyVariant variant, EnemyColorType color) const {
  return Read(ColorKillsKey(variant, color));
}

// Adds up the variant totals only, since the colour counters hold kills already contained in them.
// The loop casts plain numbers to variants and so expects the enum to run from 0 without gaps.
int EnemiesData::GetTotalKillsAllTypes() const {
  int total = 0;
  for (std::size_t i = 0; i < EnumCount<EnemyVariant>(); ++i)
    total += GetTotalKillsByEnemy(static_cast<EnemyVariant>(i));
  return total;
}

// Each variant gets an item, with 0 when nothing has been counted for it.
std::map<EnemyVariant, int> EnemiesData::EnemyKills() const {
  std::map<EnemyVariant, int> kills;
  for (std::size_t i = 0; i < EnumCount<EnemyVariant>(); ++i) {
    const auto v = static_cast<EnemyVariant>(i);
    kills[v] = GetTotalKillsByEnemy(v);
  }
  return kills;
}

// Lists what the catalogue defines, not what the store holds: kills of a colour without a
// definition do not appear. Labels have the form "variant (Type1)".
std::vector<std::pair<std::string, int>> EnemiesData::EnemyKillsByType() const {
  std::vector<std::pair<std::string, int>> out;
  for (std::size_t i = 0; i < EnumCount<EnemyVariant>(); ++i) {
    const auto v = static_cast<EnemyVariant>(i);
    const EnemyData* e = GetEnemyData(v);
    if (!e) continue;
    for (const EnemyDefinition& d : e->enemyDefinition) {
      std::string label = EnumName(v) + " (" + EnumName(d.ColorType) + ")";
      // A colour defined twice in an entry would read the same counter again, so its label is
      // listed once.
      const bool seen = std::any_of(out.begin(), out.end(), [&](const auto& item) { return item.first == label; });
      if (!seen) out.emplace_back(std::move(label), GetTotalKillsByEnemyByType(v, d.ColorType));
    }
  }
  return out;
}

// Goes through every colour of the enum and not just the defined ones, so counts left by a
// definition that is gone from the content are removed as well.
void EnemiesData::ResetAllKills() const {
  engine::KeyValueStore& store = engine::Prefs::Store();
  for (std::size_t i = 0; i < EnumCount<EnemyVariant>(); ++i) {
    const auto v = static_cast<EnemyVariant>(i);
    store.DeleteKey(KillsKey(v));
    for (std::size_t c = 0; c < EnumCount<EnemyColorType>(); ++c) {
      store.DeleteKey(ColorKillsKey(v, static_cast<EnemyColorType>(c)));
    }
  }
  store.Save();
}

// ---------------------------------------------------------------------------------------------
// Loading

namespace {

using engine::content::Field;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A template named by `key`: none when the key is absent (reported when `required`), an error
// when no template has that name.
const engine::ObjectTemplate* ReadTemplate(const Field& parent, std::string_view key, const TemplateRegistry* templates,
                                           bool required, std::string_view why = {}) {
  // `why` only adds to the error text, telling the content author what the template is needed for.
  if (!parent.Has(key)) {
    if (required)
      parent[key].Error("missing (expected the name of an object template" +
                        (why.empty() ? std::string() : "; " + std::string(why)) + ")");
    return nullptr;
  }
  const Field f = parent[key];
  const std::string name = f.String();
  if (!f.IsString()) return nullptr;
  // An empty name is treated like an absent key: no template, and an error only when one is
  // required.
  if (name.empty()) {
    if (required) f.Error("must name an object template" + (why.empty() ? std::string() : "; " + std::string(why)));
    return nullptr;
  }
  // Without a registry names cannot be looked up, so the result is null and no error is raised.
  // Missing required keys have been reported by this point, so content can still be checked that
  // far.
  if (!templates) return nullptr;
  const engine::ObjectTemplate* t = templates->FindTemplate(name);
  if (!t) f.Error("no object template named " + Quoted(name));
  return t;
}

EnemyProperties ReadProperties(const Field& f, const TemplateRegistry* templates) {
  EnemyProperties p;
  if (!f.IsObject()) {
    f.Members(true);  // reports a missing or mistyped record
    return p;
  }
  // A key read further down must be listed here as well, or content that uses it is treated as
  // having an unknown field.
  RejectUnknownFields(f, {"behavior",
                          "moveSpeed",
                          "playerDetectedSpeedMultiplier",
                          "wanderRadius",
                          "detectionRadius",
                          "attackRange",
                          "attackDamage",
                          "timeBetweenAttacks",
                          "projectileTemplate",
                          "throwableTemplate",
                          "projectileSpawnPoint",
                          "projectileSpeed",
                          "projectileHoming",
                          "projectileHomingDuration",
                          "projectileHomingSpeed",
                          "explosionRadius",
                          "explosionDamage",
                          "explosionFX",
                          "summonedEnemyTemplate",
                          "maxSummonCount",
                          "summonCooldown",
                          "summonVFX",
                          "screamRadius",
                          "trapDisableDuration",
                          "screamFX",
                          "leapDistance",
                          "leapCooldown",
                          "leapHeight",
                          "acidDuration",
                          "acidDamagePerSecond",
                          "acidPoolTemplate",
                          "armorMultiplier",
                          "knockbackForce"});

  // Read before the rest because the behaviour decides which templates are required and how low
  // some numbers may go.
  p.behavior = f["behavior"].Enum(EnumTraits<EnemyBehavior>::names, EnemyBehavior::Normal);
  const EnemyBehavior b = p.behavior;

  f.ReadPositive("moveSpeed", p.moveSpeed);
  f.ReadPositive("playerDetectedSpeedMultiplier", p.playerDetectedSpeedMultiplier);
  f.ReadAtLeast("wanderRadius", p.wanderRadius, 0.0);
  f.ReadPositive("detectionRadius", p.detectionRadius);
  f.ReadPositive("attackRange", p.attackRange);
  f.ReadAtLeast("attackDamage", p.attackDamage, 0.0);
  f.ReadPositive("timeBetweenAttacks", p.timeBetweenAttacks);

  const bool launches = b == EnemyBehavior::Shooting || b == EnemyBehavior::AcidSpitter;
  p.projectileTemplate =
      ReadTemplate(f, "projectileTemplate", templates, launches, "a " + EnumName(b) + " enemy launches it");
  // One field serves two behaviours, so the error text is chosen to say which use the missing
  // template has.
  p.throwableTemplate = ReadTemplate(f, "throwableTemplate", templates, HasExplosiveObject(b),
                                     b == EnemyBehavior::Exploding ? "an Exploding enemy creates it as its blast"
                                                                   : "a ThrowingProjectile enemy throws it");
  p.projectileSpawnPoint = f.String("projectileSpawnPoint", "");
  f.ReadPositive("projectileSpeed", p.projectileSpeed);
  p.projectileHoming = f.Bool("projectileHoming", p.projectileHoming);
  f.ReadAtLeast("projectileHomingDuration", p.projectileHomingDuration, 0.0);
  f.ReadAtLeast("projectileHomingSpeed", p.projectileHomingSpeed, 0.0);

  f.ReadPositive("explosionRadius", p.explosionRadius);
  // Tested only when the content gives a number, so an absent or mistyped radius does not draw
  // this error too. A radius of 0.9 would be cut to 0, while 1.5 counts as 1.
  if (b == EnemyBehavior::Exploding && f.Has("explosionRadius") && f["explosionRadius"].IsNumber() &&
      p.explosionRadius < 1.0f) {
    // The blast's size is the radius truncated to a whole number: below 1 there is no blast.
    f["explosionRadius"].Error("must be at least 1 for an Exploding enemy (the blast size is its whole part)");
  }
  f.ReadAtLeast("explosionDamage", p.explosionDamage, 0.0);
  p.explosionFX = ReadTemplate(f, "explosionFX", templates, false);

  p.summonedEnemyTemplate =
      ReadTemplate(f, "summonedEnemyTemplate", templates, b == EnemyBehavior::Summoner, "a Summoner enemy creates it");
  // The value is stored only if it passes its limit. A Summoner needs at least 1, so 0 leaves the
  // default in place there, while the other behaviours may have 0.
  if (f.Has("maxSummonCount")) {
    const Field count = f["maxSummonCount"];
    const int v = count.Int(p.maxSummonCount);
    if (count.AtLeast(b == EnemyBehavior::Summoner ? 1.0 : 0.0)) p.maxSummonCount = v;
  }
  f.ReadPositive("summonCooldown", p.summonCooldown);
  p.summonVFX = ReadTemplate(f, "summonVFX", templates, false);

  f.ReadPositive("screamRadius", p.screamRadius);
  f.ReadAtLeast("trapDisableDuration", p.trapDisableDuration, 0.0);
  p.screamFX = ReadTemplate(f, "screamFX", templates, false);

  f.ReadAtLeast("leapDistance", p.leapDistance, 0.0);
  f.ReadAtLeast("leapCooldown", p.leapCooldown, 0.0);
  f.ReadAtLeast("leapHeight", p.leapHeight, 0.0);

  f.ReadPositive("acidDuration", p.acidDuration);
  f.ReadAtLeast("acidDamagePerSecond", p.acidDamagePerSecond, 0.0);
  p.acidPoolTemplate = ReadTemplate(f, "acidPoolTemplate", templates, b == EnemyBehavior::AcidSpitter,
                                    "an AcidSpitter's shot leaves it");

  f.ReadPositive("armorMultiplier", p.armorMultiplier);
  f.ReadAtLeast("knockbackForce", p.knockbackForce, 0.0);
  return p;
}

// An absent record is allowed and gives a set without clips. The behaviour must be known already,
// since it decides whether the attack clip is checked for its hit event.
EnemyAnimationSet ReadAnimations(const Field& f, const std::string& variantName, EnemyBehavior behavior) {
  EnemyAnimationSet set;
  if (!f.Exists()) return set;
  if (!f.IsObject()) {
    f.Members(true);
    return set;
  }
  RejectUnknownFields(
      f, {"idleAnimation", "walkAnimation", "runAnimation", "attackAnimation", "hitAnimation", "deathAnimation"});
  // Ties each key to the member it fills. The pointers lead into the local `set`, so the table
  // must not outlive this call.
  const std::pair<const char*, std::shared_ptr<const engine::AnimationClip>*> clips[] = {
      {"idleAnimation", &set.idleAnimation}, {"walkAnimation", &set.walkAnimation},
      {"runAnimation", &set.runAnimation},   {"attackAnimation", &set.attackAnimation},
      {"hitAnimation", &set.hitAnimation},   {"deathAnimation", &set.deathAnimation}};
  for (const auto& [key, slot] : clips) {
    if (!f.Has(key)) continue;
    std::string role = key;
    // Cuts the ending and raises the first letter: "idleAnimation" becomes "idle", then "Idle",
    // and the clip is named after the variant with "_Idle" added. The letter arithmetic needs a
    // lower-case ASCII first letter, which all six keys have.
    role = role.substr(0, role.size() - std::string_view("Animation").size());
    role[0] = static_cast<char>(role[0] - 'a' + 'A');
    *slot = engine::AnimationLibrary::ReadClip(f[key], variantName + "_" + role);
  }
  // Without the event such an enemy would play its attack and never deal damage. An entry with no
  // attack clip at all passes this check.
  if (set.attackAnimation && HitsAtAnimationMoment(behavior)) {
    const auto& events = set.attackAnimation->Events();
    const bool hits = std::any_of(events.begin(), events.end(), [](const engine::AnimationEvent& e) {
      return e.functionName == "OnAttackAnimationHit";
    });
    if (!hits)
      f["attackAnimation"].Error("a " + EnumName(behavior) +
                                 " enemy deals its damage at the attack clip's \"OnAttackAnimationHit\" event, "
                                 "which this clip lacks");
  }
  return set;
}

EnemyDefinition ReadDefinition(const Field& f) {
  EnemyDefinition d;
  RejectUnknownFields(
      f, {"ColorType", "TextureType", "MaterialType", "texture", "customMaterial", "enemyColor", "enemySprite"});
  d.ColorType = f["ColorType"].Enum(EnumTraits<EnemyColorType>::names, EnemyColorType::Type1);
  // Texture and material type are optional: when the key is absent the default of EnemyDefinition
  // stays. The colour type is read in any case, because lookups depend on it.
  if (f.Has("TextureType")) d.TextureType = f["TextureType"].Enum(EnumTraits<EnemyTextureType>::names, d.TextureType);
  if (f.Has("MaterialType"))
    d.MaterialType = f["MaterialType"].Enum(EnumTraits<EnemyMaterialType>::names, d.MaterialType);
  d.texture = f.String("texture", "");
  d.customMaterial = f.String("customMaterial", "");
  // Whether a texture is needed depends on the type just read, so this follows both reads. Types
  // other than Custom may leave it empty; the material below follows the same rule.
  if (d.TextureType == EnemyTextureType::Custom && d.texture.empty())
    f["texture"].Error("missing (a definition of texture type Custom uses its own texture)");
  if (d.MaterialType == EnemyMaterialType::Custom && d.customMaterial.empty())
    f["customMaterial"].Error("missing (a definition of material type Custom copies its own material)");
  d.enemyColor = f.Color("enemyColor", d.enemyColor);
  d.enemySprite = f.String("enemySprite", "");
  return d;
}

// No value means that the entry has no loot record. A record that is present but empty gives a
// loot with its default experience and no resources, so the two cases stay distinct.
std::optional<EnemyLoot> ReadLoot(const Field& f) {
  if (!f.Exists()) return std::nullopt;
  if (!f.IsObject()) {
    f.Members(true);
    return std::nullopt;
  }
  RejectUnknownFields(f, {"XPToGive", "ResourcesToGive"});
  EnemyLoot loot;
  f.ReadAtLeast("XPToGive", loot.XPToGive, 0.0);
  for (const Field& s : f["ResourcesToGive"].Items()) {
    RejectUnknownFields(s, {"type", "amount"});
    EnemyLoot::Stock stock;
    stock.type = s["type"].Enum(EnumTraits<ResourceType>::names, ResourceType::Coins);
    // An error does not drop the item: it is still added to the list below.
    if (stock.type == ResourceType::XP)
      s["type"].Error("experience is given by XPToGive, not as a resource of the loot");
    stock.amount = s["amount"].Float();
    s["amount"].AtLeast(0.0);
    // Compares with the items read so far, so the new one must be added after the loop.
    // HoldsEnumName keeps a misspelt type, read as Coins, from being reported as a repeated Coins
    // too.
    for (const EnemyLoot::Stock& other : loot.ResourcesToGive) {
      if (other.type == stock.type && HoldsEnumName<ResourceType>(s["type"]))
        s["type"].Error("resource " + Quoted(EnumName(stock.type)) + " is listed twice in this loot");
    }
    loot.ResourcesToGive.push_back(stock);
  }
  return loot;
}

}  // namespace

// Starts from an empty object, so nothing of an earlier load remains, and pointers obtained from
// the getters before this call must not be used again. `templates` may be null; template members
// then stay null.
void EnemiesData::Load(const Field& root, const TemplateRegistry* templates) {
  *this = EnemiesData();
  RejectUnknownFields(root,
                      {"DefaultEnemyMaterial", "Scaling", "EnemyTypePropertiesDefinition", "Enemies", "currentType"});
  DefaultEnemyMaterial = root.String("DefaultEnemyMaterial", "");
  if (root.Has("currentType")) currentType = root["currentType"].Enum(EnumTraits<EnemyVariant>::names, currentType);
  if (root.Has("Scaling")) {
    const Field s = root["Scaling"];
    if (s.IsObject()) {
      scaling.Load(s);
    } else {
      s.Members(true);
    }
  }

  for (const Field& t : root["EnemyTypePropertiesDefinition"].Items()) {
    RejectUnknownFields(t, {"enemyColorType", "hasTrail", "LighteningTrailFX"});
    EnemyTypeProperties p;
    p.enemyColorType = t["enemyColorType"].Enum(EnumTraits<EnemyColorType>::names, EnemyColorType::Type1);
    p.hasTrail = t.Bool("hasTrail", false);
    p.LighteningTrailFX = ReadTemplate(t, "LighteningTrailFX", templates, p.hasTrail, "hasTrail attaches it");
    // Must come before the item is added, or it would find itself. A repeated colour type is still
    // stored, but GetColorTypeProperties stops at the first.
    if (HoldsEnumName<EnemyColorType>(t["enemyColorType"]) && GetColorTypeProperties(p.enemyColorType))
      t["enemyColorType"].Error("colour type " + Quoted(EnumName(p.enemyColorType)) +
                                " is listed twice (only the first is used)");
    EnemyTypePropertiesDefinition.push_back(p);
  }

  const Field list = root["Enemies"];
  // One flag for each variant, indexed by its enum value. It serves to find repeated entries
  // during the loop and missing ones after it.
  std::vector<bool> seen(EnumCount<EnemyVariant>(), false);
  for (const Field& e : list.Items(true)) {
    RejectUnknownFields(e, {"modelTemplate", "name", "localisationKey", "enemyProperties", "animationSet",
                            "BaseTexture", "enemyDefinition", "loot"});
    EnemyData entry;
    const Field nameField = e["name"];
    entry.name = nameField.String();
    if (const auto variant = EnumFromName<EnemyVariant>(entry.name)) {
      // `slot` is the proxy object of std::vector<bool>, so assigning to it sets the flag inside
      // `seen`. With another element type, or with `bool` in place of `auto`, this would be a copy
      // and the flag would stay false.
      auto slot = seen[static_cast<std::size_t>(*variant)];
      if (slot) nameField.Error("variant " + Quoted(entry.name) + " has an entry already (only the first is used)");
      slot = true;
    } else if (nameField.IsString()) {
      nameField.Error("unknown enemy variant " + Quoted(entry.name) +
                      " (an entry is found by the name of the variant it describes)");
    }
    entry.modelTemplate = ReadTemplate(e, "modelTemplate", templates, true);
    entry.localisationKey = e.String("localisationKey", "");
    entry.enemyProperties = ReadProperties(e["enemyProperties"], templates);
    // Needs the properties read first, for their behaviour, and the entry's name, which becomes
    // part of the clip names.
    entry.animationSet = ReadAnimations(e["animationSet"], entry.name, entry.enemyProperties.behavior);
    entry.BaseTexture = e.String("BaseTexture", "");

    const Field defs = e["enemyDefinition"];
    for (const Field& d : defs.Items(true)) {
      EnemyDefinition def = ReadDefinition(d);
      // The new definition is compared before it is added. A repeated colour stays in the list,
      // but the lookups stop at the first match.
      for (const EnemyDefinition& other : entry.enemyDefinition) {
        if (other.ColorType == def.ColorType && HoldsEnumName<EnemyColorType>(d["ColorType"]))
          d["ColorType"].Error("colour " + Quoted(EnumName(def.ColorType)) +
                               " is defined twice in this entry (only the first is used)");
      }
      entry.enemyDefinition.push_back(std::move(def));
    }
    // Limited to real arrays, so a value of the wrong type does not get this message as well.
    // GetEnemyDefinition returns null for an entry without definitions.
    if (defs.IsArray() && entry.enemyDefinition.empty())
      defs.Error("at least one colour definition is needed (the first is the fallback for every colour)");

    entry.loot = ReadLoot(e["loot"]);
    // Entries with errors are kept too. One with an unknown name stays in the list, but no lookup
    // by variant can reach it.
    Enemies.push_back(std::move(entry));
  }
  // If the list is not an array, each variant would be reported as missing, burying the one real
  // cause.
  if (!list.IsArray()) return;
  // Every variant of the enum needs an entry, so adding a member to EnemyVariant makes content
  // without a matching entry report an error here.
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (!seen[i]) list.Error("no entry for enemy variant " + Quoted(EnumName(static_cast<EnemyVariant>(i))));
  }
}

}  // namespace game
