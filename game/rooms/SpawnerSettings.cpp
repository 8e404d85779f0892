/*
 * Overlays the spawner's content object onto the settings already held, one field after another.
 * Each value is read into a temporary and stored only once it passes its check, so a rejected
 * field keeps what it held and the fields after it are still read. Problems are reported through
 * the fields themselves and nothing is returned.
 */
#include "game/rooms/SpawnerSettings.h"

#include "engine/content/Field.h"
#include "game/enemies/KnownFields.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

void SpawnerSettings::Load(const engine::content::Field& root, const TemplateRegistry* templates) {
  if (!root.IsObject()) {
    root.Error("expected an object with the enemy spawner's settings");
    return;
  }
  RejectUnknownFields(root, {"enemyTemplate", "firstWaveDelay", "nextWaveDelay", "offScreenMargin",
                             "eliteXpMultiplier", "bossXpMultiplier"});
  if (root.Has("enemyTemplate")) {
    const std::string name = root["enemyTemplate"].String(enemyTemplate);
    if (name.empty()) {
      if (root["enemyTemplate"].IsString()) root["enemyTemplate"].Error("must name the generic enemy template");
    } else if (templates && !templates->FindTemplate(name)) {
      root["enemyTemplate"].Error("no template named \"" + name + "\"");
    } else {
      enemyTemplate = name;
    }
  }
  // Stores a number of 0 or more: 0 is accepted, while -1 or a value that is not a number leaves
  // the setting alone.
  auto atLeastZero = [&](std::string_view key, float& value) {
    if (!root.Has(key)) return;
    const float read = root[key].Float(value);
    if (root[key].IsNumber() && root[key].AtLeast(0.0)) value = read;
  };
  atLeastZero("firstWaveDelay", firstWaveDelay);
  atLeastZero("nextWaveDelay", nextWaveDelay);
  atLeastZero("eliteXpMultiplier", eliteXpMultiplier);
  atLeastZero("bossXpMultiplier", bossXpMultiplier);
  if (root.Has("offScreenMargin")) {
    const glm::vec2 margin = root["offScreenMargin"].Vec2(offScreenMargin);
    // Equal bounds such as [3, 3] pass; [8, 2] fails because 2 < 8.
    if (margin.x < 0.0f || margin.y < margin.x) {
      root["offScreenMargin"].Error("expected [min, max] with 0 <= min <= max");
    } else {
      offScreenMargin = margin;
    }
  }
}

}  // namespace game
