/*
 * Reads the authored sound rows in order, reporting bad values on their fields.
 */
#include "game/services/SoundTable.h"

#include "engine/content/Field.h"
#include "game/core/ContentEnums.h"

namespace game {

void SoundTable::Load(const engine::content::Field& root) {
  rows.clear();
  for (const engine::content::Field& e : root["SoundEffects"].Items(true)) {
    Row row;
    const std::optional<eSounds> sound = ReadKnownEnum<eSounds>(e["sound"]);
    // A row without a known sound is dropped before its clip and volume are looked at.
    if (!sound) continue;
    row.sound = *sound;
    bool listed = false;
    for (const Row& r : rows) listed = listed || r.sound == row.sound;
    if (listed) e["sound"].Error("sound \"" + EnumName(row.sound) + "\" is listed twice (the later row would win)");
    row.data.AudioClip = e["AudioClip"].String();
    if (e["AudioClip"].IsString()) e["AudioClip"].Require(!row.data.AudioClip.empty(), "must name a clip");
    row.data.Volume = e.Float("Volume", 0.5f);
    // The upper bound is tested after the lower one has passed, so a volume of -1 is reported
    // once.
    if (e.Has("Volume") && e["Volume"].AtLeast(0.0)) e["Volume"].Require(row.data.Volume <= 1.0f, "must be at most 1");
    rows.push_back(std::move(row));
  }
}

}  // namespace game
