/*
 * Condenses the running game into one 64-bit number, so that a replay can be compared with its
 * recording. HashGameState walks the scene in a fixed order and feeds each value to a Hasher,
 * whose running hash depends on everything mixed before. A part whose object is absent adds only
 * its tag. Adding, removing or reordering a value changes the results, so hashes recorded earlier
 * no longer match.
 */
#include "game/scene/StateHash.h"

#include <bit>
#include <cstdio>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/economy/ResourcesData.h"
#include "game/economy/ResourcesTypes.h"
#include "game/enemies/EnemyAIController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStates.h"
#include "game/rooms/EnemySpawner.h"
#include "game/rooms/RoomManager.h"
#include "game/train/TrainController.h"
#include "game/train/TrainStates.h"

namespace game {

namespace {

// FNV-1a over the bytes of each value, with floats taken by their bits: a replay must agree
// bit for bit, so no rounding hides a divergence.
class Hasher {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= p[i];
      hash_ *= 0x100000001b3ull;
    }
  }
  // Integers, flags and float bits all pass through here as eight bytes in the machine's own byte
  // order.
  void Int(std::int64_t v) { Bytes(&v, sizeof v); }
  // Taking the bits means that 0.0f and -0.0f, which compare equal, still hash apart.
  void Float(float v) { Int(std::bit_cast<std::int32_t>(v)); }
  void Bool(bool v) { Int(v ? 1 : 0); }
  void Vec(glm::vec3 v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  // Separates the parts, so two lists of different lengths never read alike.
  void Tag(std::string_view tag) { Bytes(tag.data(), tag.size()); }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t HashGameState(engine::Scene& scene) {
  Hasher h;
  h.Tag("step");
  h.Int(scene.time().frameCount);
  h.Tag("random");
  // The cast to signed keeps all 64 bits of a 64-bit state; only its type changes to suit Int.
  h.Int(static_cast<std::int64_t>(scene.random().State()));

  h.Tag("game");
  if (const GameManager* game = scene.FindObjectOfType<GameManager>(true)) {
    h.Int(static_cast<int>(game->GameState()));
    h.Bool(GameManager::isGamePause);
  }
  h.Tag("level");
  h.Int(GameData::CurrentGameLevel());
  h.Int(GameData::HighestGameLevel());
  h.Int(GameData::CurrentLevel());
  h.Int(static_cast<int>(GameData::CurrentWeapon()));

  h.Tag("resources");
  if (const ResourcesData* resources = DataManager::GetResourcesData()) {
    // Amounts are mixed in list order without their names, so reordering the resources changes the
    // hash.
    for (const ResourcesTypes& r : resources->Ressources) h.Float(r.amount());
  }

  h.Tag("train");
  if (const TrainController* train = scene.FindObjectOfType<TrainController>(true)) {
    const TrainMovement& m = train->Movement();
    h.Int(static_cast<int>(m.State()));
    h.Float(m.DistanceTravelled());
    h.Float(m.CurrentSpeed());
    h.Int(train->TrainUnitHandler().CargoCount());
  }
  if (const TrainStates* states = scene.FindObjectOfType<TrainStates>(true)) {
    h.Float(states->currentHealth);
    h.Float(states->currentShield);
  }

  h.Tag("player");
  if (const PlayerController* player = scene.FindObjectOfType<PlayerController>(true)) {
    h.Vec(player->transform().Position());
  }
  if (const PlayerStates* states = scene.FindObjectOfType<PlayerStates>(true)) h.Float(states->currentHealth);

  h.Tag("enemies");
  // Enemies are mixed in the order the scene returns them, so the same enemies listed in another
  // order give another hash.
  for (const EnemyAIController* enemy : scene.FindObjectsOfType<EnemyAIController>()) {
    h.Vec(enemy->transform().Position());
    h.Float(enemy->currentHealth);
  }

  h.Tag("spawner");
  if (EnemySpawner* spawner = scene.FindObjectOfType<EnemySpawner>(true)) {
    h.Int(spawner->CurrentWaveIndex());
    h.Bool(spawner->isSpawning);
    h.Int(spawner->ActiveEnemyCount());
    h.Int(spawner->TotalEnemiesInWaveKilled());
  }
  h.Tag("room");
  if (const RoomManager* rooms = scene.FindObjectOfType<RoomManager>(true)) {
    h.Int(static_cast<int>(rooms->GetCurrentRoomType()));
    h.Bool(rooms->IsRoomActive());
    h.Bool(rooms->IsRoomCompleted());
    h.Int(rooms->GetCurrentWave());
    h.Int(rooms->GetEnemiesAlive());
    h.Int(rooms->GetEnemiesSpawned());
  }
  return h.Value();
}

std::string FormatStateHash(std::uint64_t hash) {
  // Sixteen digits and the terminator; zero padding keeps the width fixed, so 255 prints as
  // fourteen zeros and "ff".
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace game
