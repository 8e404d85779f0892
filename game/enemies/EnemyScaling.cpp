/*
 * Merges an enemy's own values with its catalogue entry, multiplies the result by the factors of
 * rank, variant and difficulty, and reads those factors from content. Load overwrites the built-in
 * tables in place, so it has to run before the first Apply that should see the retuned numbers.
 * Apply changes neither the tables nor its inputs; it works on a copy, and the copying steps come
 * before the scaling steps because a later copy would wipe out a factor.
 */
#include "game/enemies/EnemyScaling.h"

#include <cstddef>

#include "engine/content/Field.h"
#include "game/enemies/KnownFields.h"

namespace game {

namespace {

// Returns a pointer so that a value outside the table can be told from a real factor. The sign is
// tested before the cast to size_t, since a negative value would turn into a huge index.
template <class E, std::size_t N>
const float* Factor(const std::array<float, N>& table, E value) {
  const auto i = static_cast<std::int32_t>(value);
  return i >= 0 && static_cast<std::size_t>(i) < N ? &table[static_cast<std::size_t>(i)] : nullptr;
}

// Replaces the value only with a number above 0. An absent key, a wrong type, 0 or a negative
// number leaves the factor at its current value.
void ReadFactor(const engine::content::Field& parent, std::string_view key, float& value) {
  if (!parent.Has(key)) return;
  const engine::content::Field f = parent[key];
  const float v = f.Float(value);
  if (f.IsNumber() && f.Positive()) value = v;
}

// A map from enumeration names to factors: {"Easy": 1, "Medium": 1.5, ...}.
template <class E, std::size_t N>
void ReadFactorTable(const engine::content::Field& parent, std::string_view key, std::array<float, N>& table) {
  if (!parent.Has(key)) return;
  for (const auto& [name, f] : parent[key].Members(true)) {
    // An unknown name is reported and skipped, and the remaining entries are still read.
    const auto value = EnumFromName<E>(name);
    if (!value) {
      f.Error("unknown " + std::string(key == "variantHealth" ? "enemy variant" : "difficulty") + " \"" + name + "\"");
      continue;
    }
    // The enumeration value indexes the table without a range check, so the table needs an entry
    // for each name of its enumeration. Entries not named in the content keep their defaults.
    const float v = f.Float(table[static_cast<std::size_t>(*value)]);
    if (f.IsNumber() && f.Positive()) table[static_cast<std::size_t>(*value)] = v;
  }
}

}  // namespace

// The fallback is static because the method returns a reference, which must outlive the call.
const EnemyTypeScaling& EnemyScaling::ForType(EnemyType type) const {
  static const EnemyTypeScaling identity{};
  const auto i = static_cast<std::int32_t>(type);
  return i >= 0 && static_cast<std::size_t>(i) < byType.size() ? byType[static_cast<std::size_t>(i)] : identity;
}

float EnemyScaling::VariantHealth(EnemyVariant variant) const {
  const float* f = Factor(variantHealth, variant);
  return f ? *f : 1.0f;
}

float EnemyScaling::DifficultyHealth(eDifficulty difficulty) const {
  const float* f = Factor(difficultyHealth, difficulty);
  return f ? *f : 1.0f;
}

// Example for an elite with 100 health, a variant factor of 2 and a difficulty factor of 1.5: 100
// × 2.5 × 2 × 1.5 = 750.
EnemyValues EnemyScaling::Apply(const EnemyValues& own, const EnemyProperties& entry, EnemyType type,
                                EnemyVariant variant, eDifficulty difficulty) const {
  EnemyValues out = own;
  EnemyProperties& p = out.properties;

  // 1. Every behaviour.
  p.behavior = entry.behavior;
  p.moveSpeed = entry.moveSpeed;
  p.playerDetectedSpeedMultiplier = entry.playerDetectedSpeedMultiplier;
  p.wanderRadius = entry.wanderRadius;
  p.detectionRadius = entry.detectionRadius;
  p.attackRange = entry.attackRange;
  p.attackDamage = entry.attackDamage;
  p.timeBetweenAttacks = entry.timeBetweenAttacks;

  // 2. By behaviour.
  const EnemyBehavior b = entry.behavior;
  if (IsDistantCombatBehavior(b)) {
    p.projectileSpeed = entry.projectileSpeed;
    // An empty name means the entry gives no launch point, so the enemy keeps its own.
    if (!entry.projectileSpawnPoint.empty()) p.projectileSpawnPoint = entry.projectileSpawnPoint;
  }
  switch (b) {
    case EnemyBehavior::Shooting:
      p.projectileTemplate = entry.projectileTemplate;
      p.projectileHoming = entry.projectileHoming;
      // Without homing, the duration and speed stay at the enemy's own values.
      if (entry.projectileHoming) {
        p.projectileHomingDuration = entry.projectileHomingDuration;
        p.projectileHomingSpeed = entry.projectileHomingSpeed;
      }
      break;
    case EnemyBehavior::AcidSpitter:
      p.acidDuration = entry.acidDuration;
      p.acidDamagePerSecond = entry.acidDamagePerSecond;
      p.acidPoolTemplate = entry.acidPoolTemplate;
      p.projectileTemplate = entry.projectileTemplate;
      break;
    case EnemyBehavior::Summoner:
      p.summonedEnemyTemplate = entry.summonedEnemyTemplate;
      p.maxSummonCount = entry.maxSummonCount;
      p.summonCooldown = entry.summonCooldown;
      p.summonVFX = entry.summonVFX;
      break;
    case EnemyBehavior::Leaper:
      p.leapDistance = entry.leapDistance;
      p.leapCooldown = entry.leapCooldown;
      p.leapHeight = entry.leapHeight;
      break;
    case EnemyBehavior::Screamer:
      p.screamRadius = entry.screamRadius;
      p.trapDisableDuration = entry.trapDisableDuration;
      p.screamFX = entry.screamFX;
      // The scream's own pause and the minions an elite or boss screamer calls.
      p.summonCooldown = entry.summonCooldown;
      // A screamer without minions in its entry keeps its own template, whereas a summoner takes
      // the entry's value even when that is null.
      if (entry.summonedEnemyTemplate) p.summonedEnemyTemplate = entry.summonedEnemyTemplate;
      break;
    case EnemyBehavior::Boss:
      // A boss fights in the style its template names (melee, shooting or summoning): it takes
      // the values of all three that its entry gives.
      if (!entry.projectileSpawnPoint.empty()) p.projectileSpawnPoint = entry.projectileSpawnPoint;
      p.projectileSpeed = entry.projectileSpeed;
      p.projectileTemplate = entry.projectileTemplate;
      p.projectileHoming = entry.projectileHoming;
      if (entry.projectileHoming) {
        p.projectileHomingDuration = entry.projectileHomingDuration;
        p.projectileHomingSpeed = entry.projectileHomingSpeed;
      }
      p.summonedEnemyTemplate = entry.summonedEnemyTemplate;
      p.maxSummonCount = entry.maxSummonCount;
      p.summonCooldown = entry.summonCooldown;
      p.summonVFX = entry.summonVFX;
      break;
    case EnemyBehavior::Brute:
      p.armorMultiplier = entry.armorMultiplier;
      p.knockbackForce = entry.knockbackForce;
      break;
    default:
      break;
  }
  // Kept outside the switch because this test can hold for several behaviours, including those
  // that have a case above.
  if (HasExplosiveObject(b)) p.throwableTemplate = entry.throwableTemplate;
  if (b == EnemyBehavior::Exploding) {
    p.explosionRadius = entry.explosionRadius;
    p.explosionDamage = entry.explosionDamage;
    p.explosionFX = entry.explosionFX;
  }

  // 3. By rank.
  const EnemyTypeScaling& t = ForType(type);
  out.maxHealth *= t.health;
  p.attackDamage *= t.damage;
  p.moveSpeed *= t.moveSpeed;
  out.modelScale *= t.modelScale;
  // These extras depend on behaviour as well as rank: an enemy of boss rank gets them when it
  // behaves as Shooting or Summoner, not when its behaviour is Boss.
  if (b == EnemyBehavior::Shooting) {
    p.projectileSpeed *= t.shootingProjectileSpeed;
    if (p.projectileHoming) p.projectileHomingDuration *= t.shootingHomingDuration;
  }
  if (b == EnemyBehavior::Summoner) {
    // The count is raised by addition and the pause is multiplied: at boss rank 3 summons become
    // 5, and a pause of 10 becomes 7.
    p.maxSummonCount += t.summonerExtraSummons;
    p.summonCooldown *= t.summonerCooldown;
  }

  // 4, 5. By variant and difficulty (health only).
  out.maxHealth *= VariantHealth(variant);
  out.maxHealth *= DifficultyHealth(difficulty);

  // Tests the rank, so an enemy with Boss behaviour but another rank does not grow.
  if (type == EnemyType::Boss) out.modelScale *= bossModelScaleAfterSetup;
  return out;
}

// Reads over the current tables, so content may name just the factors it changes. A bad entry is
// reported through its field and reading goes on with the next.
void EnemyScaling::Load(const engine::content::Field& field) {
  RejectUnknownFields(field, {"byType", "variantHealth", "difficultyHealth", "bossModelScaleAfterSetup",
                              "bruteCapsuleRadius", "bruteCapsuleHeight", "leaperAgentHeight", "leaperAgentRadius"});
  if (field.Has("byType")) {
    for (const auto& [name, f] : field["byType"].Members(true)) {
      const auto type = EnumFromName<EnemyType>(name);
      if (!type) {
        f.Error("unknown enemy type \"" + name + "\" (expected Normal, Special, Elite or Boss)");
        continue;
      }
      // A reference into the table, so the reads below change the rank's factors in place.
      EnemyTypeScaling& s = byType[static_cast<std::size_t>(*type)];
      if (!f.IsObject()) {
        f.Members(true);  // reports what it is instead
        continue;
      }
      RejectUnknownFields(f, {"health", "damage", "moveSpeed", "modelScale", "shootingProjectileSpeed",
                              "shootingHomingDuration", "summonerExtraSummons", "summonerCooldown"});
      ReadFactor(f, "health", s.health);
      ReadFactor(f, "damage", s.damage);
      ReadFactor(f, "moveSpeed", s.moveSpeed);
      ReadFactor(f, "modelScale", s.modelScale);
      ReadFactor(f, "shootingProjectileSpeed", s.shootingProjectileSpeed);
      ReadFactor(f, "shootingHomingDuration", s.shootingHomingDuration);
      ReadFactor(f, "summonerCooldown", s.summonerCooldown);
      // Read apart from the factors because it is a whole number that gets added, so 0 is a valid
      // value here.
      if (f.Has("summonerExtraSummons")) {
        const engine::content::Field extra = f["summonerExtraSummons"];
        const int v = extra.Int(s.summonerExtraSummons);
        if (extra.AtLeast(0.0)) s.summonerExtraSummons = v;
      }
    }
  }
  // The enumeration has to be spelled out, as no argument reveals it; the table size is deduced.
  ReadFactorTable<EnemyVariant>(field, "variantHealth", variantHealth);
  ReadFactorTable<eDifficulty>(field, "difficultyHealth", difficultyHealth);
  ReadFactor(field, "bossModelScaleAfterSetup", bossModelScaleAfterSetup);
  ReadFactor(field, "bruteCapsuleRadius", bruteCapsuleRadius);
  ReadFactor(field, "bruteCapsuleHeight", bruteCapsuleHeight);
  ReadFactor(field, "leaperAgentHeight", leaperAgentHeight);
  ReadFactor(field, "leaperAgentRadius", leaperAgentRadius);
}

}  // namespace game
