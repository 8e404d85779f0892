/*
 * Reads the node flow's settings over the values the struct already holds, section by section,
 * with small helpers for the common kinds of value. A number that breaks its range is refused and
 * the held value stays, while reading goes on with the next field. Rules that tie values together,
 * such as the order of the lane ends, are checked once all of them are read. Nothing is reset at
 * the start, so a caller that wants plain defaults for absent fields must begin with a fresh
 * object, as NodeFlowContent::Load does.
 */
#include "game/level/NodeFlowSettings.h"

#include "engine/content/Field.h"
#include "game/enemies/KnownFields.h"

namespace game {

namespace {

using engine::content::Field;

// Optional readers that keep the default when the value is absent or bad.
void Positive(const Field& f, const char* key, float& value) {
  if (!f.Has(key)) return;
  const Field v = f[key];
  const float read = v.Float(value);
  // The value is replaced only after the check passes: with 8 held, a -2 in the file leaves 8.
  if (v.Positive()) value = read;
}

// Unlike Positive this accepts 0, which can be a meaningful setting: an approachLength of 0 makes
// BuildApproach lay no ground.
void NonNegative(const Field& f, const char* key, float& value) {
  if (!f.Has(key)) return;
  const Field v = f[key];
  const float read = v.Float(value);
  if (v.AtLeast(0.0)) value = read;
}

// These three pass the current value as the fallback, so an absent key writes the value back
// unchanged.
void Flag(const Field& f, const char* key, bool& value) { value = f.Bool(key, value); }
void Vector(const Field& f, const char* key, glm::vec3& value) { value = f.Vec3(key, value); }
void Colour(const Field& f, const char* key, glm::vec4& value) { value = f.Color(key, value); }

}  // namespace

void NodeFlowSettings::Load(const Field& root) {
  // Leaving the settings out altogether is allowed and is not reported.
  if (!root.Exists()) return;
  if (!root.IsObject()) {
    root.Error("expected an object");
    return;
  }
  // A misspelt name would otherwise go unnoticed, with its setting quietly left at the default.
  // Each section below makes the same check on its own fields.
  RejectUnknownFields(root, {"spawner", "lanes", "travel", "rooms", "art"});

  if (const Field f = root["spawner"]; f.Exists()) {
    RejectUnknownFields(f,
                        {"addEndLevelNode", "endLevelNodeName", "endNodeExtraSpacing", "nodeSpacing", "startPosition"});
    Flag(f, "addEndLevelNode", spawner.addEndLevelNode);
    if (f.Has("endLevelNodeName")) {
      const std::string name = f["endLevelNodeName"].String(spawner.endLevelNodeName);
      // Require hands back whether the condition held, so an empty name is reported and the held
      // one stays.
      if (f["endLevelNodeName"].Require(!name.empty(), "must not be empty (it names the closing node)"))
        spawner.endLevelNodeName = name;
    }
    NonNegative(f, "endNodeExtraSpacing", spawner.endNodeExtraSpacing);
    Positive(f, "nodeSpacing", spawner.nodeSpacing);
    Vector(f, "startPosition", spawner.startPosition);
  }

  if (const Field f = root["lanes"]; f.Exists()) {
    RejectUnknownFields(f, {"startPoint", "endPoint", "startEndSeparation", "middleSeparation", "centerRoomBoost",
                            "emissionColor", "emissionIntensity"});
    // Both points are stored unchecked at first, because whether one is acceptable depends on the
    // other, which may be a default.
    Vector(f, "startPoint", lanes.startPoint);
    Vector(f, "endPoint", lanes.endPoint);
    NonNegative(f, "startEndSeparation", lanes.startEndSeparation);
    NonNegative(f, "middleSeparation", lanes.middleSeparation);
    NonNegative(f, "centerRoomBoost", lanes.centerRoomBoost);
    Colour(f, "emissionColor", lanes.emissionColor);
    NonNegative(f, "emissionIntensity", lanes.emissionIntensity);
    // The lanes run from the start point toward the end point along the node's forward axis.
    if (f.Has("startPoint") || f.Has("endPoint")) {
      // Picks a field that is really in the file to carry the message, the end point if both are
      // there.
      const Field at = f.Has("endPoint") ? f["endPoint"] : f["startPoint"];
      if (!at.Require(lanes.endPoint.z - lanes.startPoint.z > 0.0f,
                      "the end point must lie ahead of the start point (greater z)")) {
        // Both points go back together, since keeping one of them could still leave a wrong pair.
        // A start z of 50 with an end z of 40 gives -10, so neither is kept. The values come from
        // a new Lanes, not from what was held before the call.
        lanes.startPoint = Lanes{}.startPoint;
        lanes.endPoint = Lanes{}.endPoint;
      }
    }
  }

  if (const Field f = root["travel"]; f.Exists()) {
    RejectUnknownFields(f, {"moveSpeed", "autoMoveToNextRoom", "playerStartPosition", "smokeOffset"});
    Positive(f, "moveSpeed", travel.moveSpeed);
    Flag(f, "autoMoveToNextRoom", travel.autoMoveToNextRoom);
    // BuildNodeFlowScene sets out more than the player from this point: the approach ground and
    // the train are placed by it too.
    Vector(f, "playerStartPosition", travel.playerStartPosition);
    Vector(f, "smokeOffset", travel.smokeOffset);
  }

  if (const Field f = root["rooms"]; f.Exists()) {
    RejectUnknownFields(f, {"completionDelay", "defaultWavePause", "spawnSpread", "eliteXpMultiplier",
                            "bossXpMultiplier", "repairTimerDuration", "roomEnterDelay", "waveClearPollInterval",
                            "strandedAfter", "trainFootprint", "enemySpawnPoints"});
    // The delays may be 0, which means no wait, while the wave pause, the repair timer and the
    // poll interval below must be greater than 0.
    NonNegative(f, "completionDelay", rooms.completionDelay);
    Positive(f, "defaultWavePause", rooms.defaultWavePause);
    NonNegative(f, "spawnSpread", rooms.spawnSpread);
    NonNegative(f, "eliteXpMultiplier", rooms.eliteXpMultiplier);
    NonNegative(f, "bossXpMultiplier", rooms.bossXpMultiplier);
    Positive(f, "repairTimerDuration", rooms.repairTimerDuration);
    NonNegative(f, "roomEnterDelay", rooms.roomEnterDelay);
    Positive(f, "waveClearPollInterval", rooms.waveClearPollInterval);
    NonNegative(f, "strandedAfter", rooms.strandedAfter);
    if (f.Has("trainFootprint")) {
      const Field g = f["trainFootprint"];
      const glm::vec2 size = g.Vec2(rooms.trainFootprint);
      // The two sides stand or fall together: (4, -1) is refused whole and does not become a new
      // width with the old length. A side of 0 is accepted here, unlike in groundSize.
      if (g.Require(size.x >= 0.0f && size.y >= 0.0f, "neither side may be negative")) rooms.trainFootprint = size;
    }
    if (f.Has("enemySpawnPoints")) {
      const Field list = f["enemySpawnPoints"];
      // Items are read with a zero point as fallback, so a bad one cannot be told apart by its
      // value. A rise in the number of diagnostics shows it instead.
      const std::size_t before = list.Diagnostics().Count();
      std::vector<glm::vec3> points;
      for (const Field& item : list.Items()) points.push_back(item.Vec3(glm::vec3(0.0f)));
      // Without a point every enemy would enter on the player object itself; a bad point keeps
      // the whole list at its default.
      const bool read = list.Diagnostics().Count() == before;
      // `read` is tested first so that a list already reported as bad is not called empty as well.
      if (read && list.Require(!points.empty(), "at least one spawn point is needed"))
        rooms.enemySpawnPoints = std::move(points);
    }
  }

  if (const Field f = root["art"]; f.Exists()) {
    RejectUnknownFields(f, {"groundSize", "approachLength", "markerSideOffset", "pathNodeColor", "joinedRoomNodeColor",
                            "bossRoomNodeColor", "endNodeColor", "laneWidth", "laneColor", "markerSize", "markerColor",
                            "markerLabelHeight", "explosionColor", "showDifficulty"});
    if (f.Has("groundSize")) {
      const Field g = f["groundSize"];
      const glm::vec2 size = g.Vec2(art.groundSize);
      // x is the width and y the length along z; BuildApproach takes half of y to find where the
      // first node's ground begins.
      if (g.Require(size.x > 0.0f && size.y > 0.0f, "both sides must be greater than 0")) art.groundSize = size;
    }
    NonNegative(f, "approachLength", art.approachLength);
    NonNegative(f, "markerSideOffset", art.markerSideOffset);
    Colour(f, "pathNodeColor", art.pathNodeColor);
    Colour(f, "joinedRoomNodeColor", art.joinedRoomNodeColor);
    Colour(f, "bossRoomNodeColor", art.bossRoomNodeColor);
    Colour(f, "endNodeColor", art.endNodeColor);
    // Lane width and marker size must be greater than 0, whereas the label height and the side
    // offset may be 0.
    Positive(f, "laneWidth", art.laneWidth);
    Colour(f, "laneColor", art.laneColor);
    Positive(f, "markerSize", art.markerSize);
    Colour(f, "markerColor", art.markerColor);
    NonNegative(f, "markerLabelHeight", art.markerLabelHeight);
    Colour(f, "explosionColor", art.explosionColor);
    Flag(f, "showDifficulty", art.showDifficulty);
  }
}

}  // namespace game
