#include "game/level/Level.h"

#include "engine/core/GameObject.h"
#include "engine/path/PathCreator.h"
#include "game/rooms/EnemySpawner.h"

namespace game {

engine::PathCreator* Level::Track() const {
  if (engine::PathCreator* set = track.Get()) return set;
  return gameObject().GetComponent<engine::PathCreator>();
}

void Level::SetTrack(engine::PathCreator* path) { track = path; }

void Level::StartLevel() {
  // A lookup that never creates: a scene without a spawner (the node flow, whose rooms play
  // their own waves) has no track waves to play.
  if (EnemySpawner::IsInstanceNull()) return;
  EnemySpawner::Instance()->InitializeWaves(_AllWaveData);
}

}  // namespace game
