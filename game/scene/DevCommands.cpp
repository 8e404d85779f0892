/*
 * Turns one line of text into one action on a running scene. The line is split into words, the
 * first word picks a branch, and that branch checks its arguments and finds its game object before
 * it calls anything, so a refusal leaves the game as it was. Single actions take effect inside
 * Apply; the invulnerable flag outlives the call and acts through BeforeStep, which has to run
 * ahead of every scene step.
 */
#include "game/scene/DevCommands.h"

#include <charconv>
#include <cmath>

#include "engine/core/Scene.h"
#include "game/core/EnumNames.h"
#include "game/core/GameManager.h"
#include "game/economy/ResourceType.h"
#include "game/economy/ResourcesManager.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"
#include "game/perks/PerkManager.h"
#include "game/player/PlayerStates.h"
#include "game/rooms/EnemySpawn.h"
#include "game/rooms/EnemySpawner.h"
#include "game/rooms/RoomManager.h"

namespace game {

namespace {

// Splits at spaces alone, and runs of them count as one: "give  Coins 50" gives three words, a
// blank text none. The words are views into `text`, so they must not outlive it.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// The number must fill the whole word, so "5x" is refused. from_chars also parses "inf" and "nan",
// which the isfinite test turns away.
bool Number(std::string_view text, float& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
}

// Returns false in every case, so a caller can set the reason and leave in one statement; a null
// `error` just drops the reason.
bool Refuse(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

std::vector<std::string> DevCommands::Usage() {
  return {"give <Coins|Gems|XP> <amount>",
          "timescale <factor>",
          "pause",
          "resume",
          "perk",
          "spawn <variant> [Normal|Elite|Boss]",
          "wave next",
          "invulnerable on|off"};
}

bool DevCommands::Apply(engine::Scene& scene, std::string_view command, std::string* error) {
  const std::vector<std::string_view> w = Words(command);
  if (w.empty()) return Refuse(error, "an empty command");
  const std::string name(w[0]);

  if (name == "give") {
    // The word count is tested before w[1] is read. A set `type` therefore also proves that w[2]
    // exists for the Number call below.
    std::optional<ResourceType> type = w.size() == 3 ? EnumFromName<ResourceType>(w[1]) : std::nullopt;
    float amount = 0.0f;
    if (!type || !Number(w[2], amount) || amount <= 0.0f)
      return Refuse(error, "expected \"give <Coins|Gems|XP> <amount>\"");
    if (!ResourcesManager::resourcesData) return Refuse(error, "give: the game has no resources yet");
    ResourcesManager::AddResources(*type, amount);
    return true;
  }
  if (name == "timescale") {
    float factor = 0.0f;
    if (w.size() != 2 || !Number(w[1], factor) || factor < 0.0f || factor > 10.0f) {
      return Refuse(error, "expected \"timescale <factor from 0 to 10>\"");
    }
    scene.time().timeScale = factor;
    return true;
  }
  if (name == "pause" || name == "resume") {
    if (w.size() != 1) return Refuse(error, "expected \"" + name + "\"");
    GameManager* game = scene.FindObjectOfType<GameManager>();
    if (!game) return Refuse(error, name + ": no game is running");
    if (name == "pause") {
      game->PauseTheGame();
    } else {
      game->ResumeTheGame();
    }
    return true;
  }
  if (name == "perk") {
    if (w.size() != 1) return Refuse(error, "expected \"perk\"");
    PerkManager* perks = scene.FindObjectOfType<PerkManager>();
    if (!perks) return Refuse(error, "perk: no perk manager in the game");
    perks->ShowPerkSelection();
    return true;
  }
  if (name == "spawn") {
    // With two words the type is Normal. Four words would end up as Normal too, which is why the
    // size is tested again below.
    std::optional<EnemyVariant> variant = w.size() >= 2 ? EnumFromName<EnemyVariant>(w[1]) : std::nullopt;
    std::optional<EnemyType> type = w.size() == 3 ? EnumFromName<EnemyType>(w[2]) : std::optional(EnemyType::Normal);
    if (!variant || !type || w.size() > 3) return Refuse(error, "expected \"spawn <variant> [Normal|Elite|Boss]\"");
    EnemySpawn entry;
    entry.enemyVariant = *variant;
    entry.enemyType = *type;
    entry.count = 1;
    // A scene with a spawner never falls through to the rooms, even when the spawner refuses. A
    // room takes the enemy only during combat.
    if (EnemySpawner* spawner = scene.FindObjectOfType<EnemySpawner>()) {
      if (!spawner->SpawnOutsideWaves(entry)) return Refuse(error, "spawn: the spawner could not place one now");
      return true;
    }
    RoomManager* rooms = scene.FindObjectOfType<RoomManager>();
    if (!rooms || !rooms->IsInCombat()) return Refuse(error, "spawn: no wave is under way to add it to");
    rooms->SpawnEnemy(entry);
    return true;
  }
  if (name == "wave") {
    if (w.size() != 2 || w[1] != "next") return Refuse(error, "expected \"wave next\"");
    EnemySpawner* spawner = scene.FindObjectOfType<EnemySpawner>();
    if (!spawner) return Refuse(error, "wave next: the levels of this flow have no spawner of waves");
    spawner->SpawnNextInLineWave();
    return true;
  }
  if (name == "invulnerable") {
    if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return Refuse(error, "expected \"invulnerable on|off\"");
    // Calling BeforeStep here fills health and shield at once instead of at the next step. After
    // "off" it returns early and leaves both as they are.
    invulnerable_ = w[1] == "on";
    BeforeStep(scene);
    return true;
  }
  return Refuse(error, "unknown command \"" + name + "\"");
}

// The player is looked up anew each time, so no pointer outlives a scene change. Damage taken
// within a step is made good before the next one.
void DevCommands::BeforeStep(engine::Scene& scene) {
  if (!invulnerable_) return;
  if (PlayerStates* player = scene.FindObjectOfType<PlayerStates>()) player->RestoreHealthShieldToMax();
}

}  // namespace game
