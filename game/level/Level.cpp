/*
 * Resolves a level's track, falling back to a path component on the level's own object, and passes
 * the waves on only while an EnemySpawner instance exists.
 */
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
  if (EnemySpawner* spawner = EnemySpawner::Instance()) spawner->InitializeWaves(_AllWaveData);
}

}  // namespace game
