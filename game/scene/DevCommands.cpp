#include "game/scene/DevCommands.h"

#include <charconv>
#include <cmath>

#include "engine/core/Scene.h"
#include "game/core/EnumNames.h"
#include "game/core/GameManager.h"
#include "game/economy/ResourceType.h"
#include "game/economy/ResourcesManager.h"

namespace game {

namespace {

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

bool Number(std::string_view text, float& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
}

bool Refuse(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

std::vector<std::string> DevCommands::Usage() {
  return {"give <Coins|Gems|XP> <amount>", "timescale <factor>", "pause", "resume"};
}

bool DevCommands::Apply(engine::Scene& scene, std::string_view command, std::string* error) {
  const std::vector<std::string_view> w = Words(command);
  if (w.empty()) return Refuse(error, "an empty command");
  const std::string name(w[0]);

  if (name == "give") {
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
  return Refuse(error, "unknown command \"" + name + "\"");
}

}  // namespace game
