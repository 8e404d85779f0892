/*
 * Builds scenery along the level's track on the first enable that finds a description, a catalogue
 * and a track; an enable that lacks one of them leaves the build open for a later try.
 */
#include "game/level/LevelScenery.h"

#include "engine/core/GameObject.h"
#include "engine/path/PathCreator.h"
#include "game/level/Level.h"
#include "game/level/SceneryBuilder.h"

namespace game {

void LevelScenery::OnEnable() {
  if (built_ || !scenery || !catalogue) return;
  const Level* level = gameObject().GetComponent<Level>();
  const engine::PathCreator* track = level ? level->Track() : gameObject().GetComponent<engine::PathCreator>();
  if (!track) return;
  built_ = true;
  root_ = &SceneryBuilder::Build(gameObject(), track->vertexPath(), *scenery, *catalogue);
}

}  // namespace game
