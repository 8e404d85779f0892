/*
 * Reads one authored level from its content fields and checks it on the way. Problems are reported
 * to the shared diagnostics and reading goes on, so one pass can show several; only a root that is
 * not an object stops it at once. The track is read first because the length check, the camera
 * turns and the scenery are all measured on its sampled vertices.
 */
#include "game/level/TrackLevelAsset.h"

#include <cmath>
#include <sstream>

#include "engine/content/Field.h"
#include "engine/path/PathLoader.h"

namespace game {

bool TrackLevelAsset::Load(const engine::content::Field& root, const PropCatalogue& catalogue,
                           const EnemiesData* enemies) {
  // The result compares against this count, so problems reported before this call do not fail the
  // level.
  const std::size_t before = root.Diagnostics().Count();
  if (!root.IsObject()) {
    root.Error("expected a level object");
    return false;
  }
  levelName = root["levelName"].String();
  if (levelName.empty() && root["levelName"].IsString()) root["levelName"].Error("must not be empty");

  const engine::content::Field trackField = root["track"];
  std::optional<engine::BezierPath> path = engine::PathLoader::Load(trackField);
  if (path) {
    // The track may be an object with "anchors" or the anchor list itself; either way anchor i of
    // the path matches entry i here.
    const engine::content::Field anchors = trackField.IsObject() ? trackField["anchors"] : trackField;
    for (std::size_t i = 0; i < path->AnchorCount(); ++i) {
      const float y = path->GetAnchor(i).y;
      if (y != 0.0f) {
        std::ostringstream m;
        m << "must lie in the XZ plane (height 0, is " << y << ")";
        anchors[i].Error(m.str());
      }
    }
    track = std::move(*path);
  }
  vertices = engine::VertexPath(track);
  // path still tells whether the track loaded: moving its content out does not empty the optional.
  if (path && vertices.Length() < kMinTrackLength) {
    std::ostringstream m;
    m << "is " << vertices.Length() << " units long; a track needs at least " << kMinTrackLength;
    trackField.Error(m.str());
  }

  waves.clear();
  for (const engine::content::Field& w : root["waves"].Items()) {
    waves.push_back(WaveData::Load(w, enemies, WaveData::PlayedBy::LevelSpawner));
  }

  cameraTurns.clear();
  if (root.Has("cameraTurns")) {
    for (const engine::content::Field& t : root["cameraTurns"].Items()) {
      CameraTurn turn;
      const engine::content::Field distance = t["distance"];
      turn.distance = distance.Float(0.0f);
      if (distance.IsNumber() && path && (turn.distance < 0.0f || turn.distance > vertices.Length())) {
        std::ostringstream m;
        // Rounded to one decimal for the message only: 123.46 becomes 1234.6, then 1235, then
        // 123.5.
        m << "must lie on the track, from 0 to " << std::round(vertices.Length() * 10.0f) / 10.0f << " (is "
          << turn.distance << ")";
        distance.Error(m.str());
      }
      turn.rotateOpposite = t.Bool("rotateOpposite", false);
      cameraTurns.push_back(turn);
    }
  }

  if (path) scenery.Load(root["scenery"], catalogue, vertices);
  lookSpec.Load(root["look"]);
  return root.Diagnostics().Count() == before;
}

}  // namespace game
