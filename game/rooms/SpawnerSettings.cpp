/*
 * Turns a JSON object into the spawner's tuning, reporting each problem at the field it concerns.
 * Load refuses a root that is not an object, names unknown keys, then takes the values one at a
 * time, so one bad entry does not keep the others from being read. The nested recovery block goes
 * through LoadRecovery, which also compares two of its distances with each other.
 */
#include "game/rooms/SpawnerSettings.h"

#include "engine/content/Field.h"
#include "game/enemies/KnownFields.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

namespace {

void LoadRecovery(const engine::content::Field& f, EnemyRecoverySettings& r) {
  if (!f.IsObject()) {
    f.Error("expected an object with the recovery of stranded enemies");
    return;
  }
  RejectUnknownFields(f, {"checkInterval", "leftBehindDistance", "offMeshSeconds", "engagedDistance", "stuckSeconds",
                          "stuckProgress", "placementRadius", "maxRecoveries"});
  f.ReadPositive("checkInterval", r.checkInterval);
  f.ReadPositive("leftBehindDistance", r.leftBehindDistance);
  f.ReadPositive("offMeshSeconds", r.offMeshSeconds);
  f.ReadAtLeast("engagedDistance", r.engagedDistance, 0.0);
  f.ReadPositive("stuckSeconds", r.stuckSeconds);
  f.ReadAtLeast("stuckProgress", r.stuckProgress, 0.0);
  f.ReadPositive("placementRadius", r.placementRadius);
  f.ReadAtLeast("maxRecoveries", r.maxRecoveries, 0);
  // Compared after both are read, so a lowered leftBehindDistance is checked against an
  // engagedDistance left at its default too: 10 against 14 is reported and engagedDistance becomes
  // 10. With the two equal, StrandedEnemyWatch never answers Stuck, since an enemy that is not
  // left behind then counts as engaged.
  if (r.engagedDistance > r.leftBehindDistance) {
    f["engagedDistance"].Error("must not exceed leftBehindDistance");
    r.engagedDistance = r.leftBehindDistance;
  }
}

}  // namespace

void SpawnerSettings::Load(const engine::content::Field& root, const TemplateRegistry* templates) {
  if (!root.IsObject()) {
    root.Error("expected an object with the enemy spawner's settings");
    return;
  }
  RejectUnknownFields(root, {"enemyTemplate", "firstWaveDelay", "nextWaveDelay", "offScreenMargin", "eliteXpMultiplier",
                             "bossXpMultiplier", "recovery"});
  if (root.Has("enemyTemplate")) {
    const std::string name = root["enemyTemplate"].String(enemyTemplate);
    if (name.empty()) {
      // An empty name is reported here only if the field holds a string; for another type this
      // line adds no message.
      if (root["enemyTemplate"].IsString()) root["enemyTemplate"].Error("must name the generic enemy template");
    } else if (templates && !templates->FindTemplate(name)) {
      root["enemyTemplate"].Error("no template named \"" + name + "\"");
    } else {
      // Without a registry any name that is not empty gets here unchecked.
      enemyTemplate = name;
    }
  }
  // The present value doubles as the fallback and is replaced only by a number of at least 0: -1
  // for nextWaveDelay leaves 2, while 0 is accepted.
  auto atLeastZero = [&](std::string_view key, float& value) {
    if (!root.Has(key)) return;
    const float read = root[key].Float(value);
    if (root[key].IsNumber() && root[key].AtLeast(0.0)) value = read;
  };
  atLeastZero("firstWaveDelay", firstWaveDelay);
  atLeastZero("nextWaveDelay", nextWaveDelay);
  atLeastZero("eliteXpMultiplier", eliteXpMultiplier);
  atLeastZero("bossXpMultiplier", bossXpMultiplier);
  if (root.Has("recovery")) LoadRecovery(root["recovery"], recovery);
  if (root.Has("offScreenMargin")) {
    const glm::vec2 margin = root["offScreenMargin"].Vec2(offScreenMargin);
    // Two tests cover three rules, as y >= x and x >= 0 imply y >= 0. The pair is taken or left
    // whole: [8, 2] keeps both old values.
    if (margin.x < 0.0f || margin.y < margin.x) {
      root["offScreenMargin"].Error("expected [min, max] with 0 <= min <= max");
    } else {
      offScreenMargin = margin;
    }
  }
}

}  // namespace game
