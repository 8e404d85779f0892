/*
 * Draws a Dear ImGui window over the game and turns its buttons into text commands queued on the
 * game. Init has to succeed first: until it sets ready_, event handling and drawing return at
 * once. Handle feeds SDL events to ImGui and tells the caller which ones to keep from the game,
 * Measure collects the timings, and Draw rebuilds the window, reading the game's figures from the
 * live scene. Holding and single steps are not commands: the window only changes holding_ and
 * singleSteps_, which the caller reads through the class's accessors.
 */
#include "frontend/debug/DevOverlay.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "frontend/platform/Log.h"
#include "frontend/platform/Window.h"
#include "game/core/EnumNames.h"
#include "game/core/GameManager.h"
#include "game/economy/ResourceType.h"
#include "game/economy/ResourcesManager.h"
#include "game/enemies/EnemyVariant.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStates.h"
#include "game/rooms/EnemySpawner.h"
#include "game/rooms/RoomManager.h"
#include "game/scene/DevCommands.h"
#include "game/scene/GameApp.h"
#include "game/services/RunTally.h"
#include "game/train/TrainController.h"
#include "game/train/TrainStates.h"

namespace frontend {

namespace {

constexpr std::size_t kSamples = 120;  // two seconds of frames for the averages

// Keeps a sliding window: once 120 values are stored, the 121st pushes out the first, so old
// spikes leave the average and the worst figure.
void Push(std::deque<double>& samples, double value) {
  samples.push_back(value);
  while (samples.size() > kSamples) samples.pop_front();
}

// An empty deque gives 0 instead of a division by zero. The 0.0 start value makes accumulate add
// in double.
double Average(const std::deque<double>& samples) {
  return samples.empty() ? 0.0 : std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size();
}

// On an empty range max_element returns end(), which must not be dereferenced, hence the test.
double Worst(const std::deque<double>& samples) {
  return samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end());
}

}  // namespace

DevOverlay::~DevOverlay() {
  // ready_ is set only at the end of a successful Init, so otherwise there is nothing here to shut
  // down. The two backends go before the context because their shutdown still uses it.
  if (!ready_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool DevOverlay::Init(Window& window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing written beside the game
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Alpha = 0.92f;
  // The renderer backend is started only if the SDL one succeeded. Both need the current ImGui
  // context created above, and the window's OpenGL context.
  if (!ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext()) ||
      !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    Log::Warn("developer overlay: ImGui's renderer did not start; the overlay is off");
    ImGui::DestroyContext();
    return false;
  }
  ready_ = true;
  return true;
}

bool DevOverlay::Handle(const SDL_Event& event) {
  if (!ready_) return false;
  // Tested before visibility, so F1 can also bring a hidden overlay back. Ignoring repeats makes
  // one long press toggle once instead of flickering.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
    visible_ = !visible_;
    return true;
  }
  if (!visible_) return false;
  // ImGui gets the event even when the game will get it too. The Want flags read below are worked
  // out in ImGui::NewFrame, so they describe the overlay as it was last drawn.
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_MOUSEMOTION:
      // The game still learns where the pointer is, unless a drag on the overlay holds it.
      return io.WantCaptureMouse && ImGui::IsAnyItemActive();
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

// Reading clears the count, so each requested step is handed out once. Two clicks on "step" and
// one on "step 60" before a call give 62, and the next call gives 0.
int DevOverlay::TakeSingleSteps() {
  const int steps = singleSteps_;
  singleSteps_ = 0;
  return steps;
}

void DevOverlay::Measure(double frameMs, double stepMs, int steps) {
  Push(frameMs_, frameMs);
  // Stores the time per step: 6 ms over 3 steps adds 2 ms. A frame without steps adds nothing,
  // which avoids dividing by zero and keeps idle frames from pulling the average down.
  if (steps > 0) Push(stepMs_, stepMs / steps);
  stepsLastFrame_ = steps;
}

void DevOverlay::Draw(game::GameApp& game, int pixelWidth, int pixelHeight) {
  if (!ready_ || !visible_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // Screenshots draw offscreen at their own size, not the hidden window's.
  ImGuiIO& io = ImGui::GetIO();
  // Has to come after the SDL backend's NewFrame, which writes the window's size into these
  // fields, and before ImGui::NewFrame, which lays out with them.
  io.DisplaySize = ImVec2(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  // A small target shrinks the window: 300 by 800 pixels gives 284 by 480. FirstUseEver leaves
  // later moves and resizes by hand alone.
  ImGui::SetNextWindowSize(ImVec2(std::min(360.0f, pixelWidth - 16.0f), std::min(520.0f, pixelHeight * 0.6f)),
                           ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Developer (F1)")) {
    // Two lines: on one, the steps count ran past the window's right edge.
    ImGui::Text("frame %.2f ms (worst %.2f)", Average(frameMs_), Worst(frameMs_));
    ImGui::Text("step %.3f ms, %d in the last frame", Average(stepMs_), stepsLastFrame_);
    DrawGame(game);
    DrawActions(game);
  }
  // End pairs with Begin even when Begin returns false for a collapsed window, so it stays outside
  // the if.
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DevOverlay::DrawGame(game::GameApp& app) {
  engine::Scene& scene = app.scene();
  if (ImGui::CollapsingHeader("Game", ImGuiTreeNodeFlags_DefaultOpen)) {
    // Each lookup may find nothing, for instance in a scene without a game manager; its lines are
    // then left out and the rest still shows.
    if (const auto* gm = scene.FindObjectOfType<game::GameManager>(true)) {
      // The temporary string gives Text a terminated C string and lives until the call is over.
      ImGui::Text("state %s%s  step %lld", std::string(game::EnumName(gm->GameState())).c_str(),
                  game::GameManager::isGamePause ? " (paused)" : "", static_cast<long long>(scene.time().frameCount));
    }
    ImGui::Text("time scale %.2f  state hash %016llx", scene.time().timeScale,
                static_cast<unsigned long long>(app.StateHash()));
    if (auto* spawner = scene.FindObjectOfType<game::EnemySpawner>(true)) {
      ImGui::Text("wave %d/%d %s  alive %d  killed %d of %d", spawner->CurrentWaveIndex(), spawner->GetTotalWave(),
                  spawner->isSpawning ? "spawning" : "", spawner->ActiveEnemyCount(),
                  spawner->TotalEnemiesInWaveKilled(), spawner->TotalEnemiesInWave());
      for (std::size_t i = 0; i < spawner->activeSpawnTrackers.size(); ++i) {
        ImGui::BulletText("queue %zu: spawned %d", i, spawner->activeSpawnTrackers[i].spawnedCount);
      }
    }
    if (const auto* rooms = scene.FindObjectOfType<game::RoomManager>(true)) {
      ImGui::Text("room %s  wave %d/%d  alive %d", std::string(game::EnumName(rooms->GetCurrentRoomType())).c_str(),
                  rooms->GetCurrentWave(), rooms->GetTotalWaves(), rooms->GetEnemiesAlive());
    }
  }
  if (ImGui::CollapsingHeader("Character and train", ImGuiTreeNodeFlags_DefaultOpen)) {
    if (const auto* player = scene.FindObjectOfType<game::PlayerStates>(true)) {
      ImGui::Text("character health %.0f/%.0f  shield %.0f/%.0f  speed %.2f", player->currentHealth, player->maxHealth,
                  player->currentShield, player->maxShield, player->maxSpeed);
    }
    if (const auto* pc = scene.FindObjectOfType<game::PlayerController>(true)) {
      const glm::vec3 p = pc->transform().Position();
      ImGui::Text("character at %.1f, %.1f, %.1f", p.x, p.y, p.z);
    }
    if (const auto* train = scene.FindObjectOfType<game::TrainStates>(true)) {
      ImGui::Text("train health %.0f/%.0f  shield %.0f/%.0f", train->currentHealth, train->maxHealth,
                  train->currentShield, train->maxShield);
    }
    if (const auto* train = scene.FindObjectOfType<game::TrainController>(true)) {
      ImGui::Text("train %.1f of %.1f at %.2f, %d wagons", train->Movement().DistanceTravelled(),
                  train->Movement().TrackLength(), train->Movement().CurrentSpeed(),
                  train->TrainUnitHandler().CargoCount());
    }
    ImGui::Text("coins %.0f  gems %.0f  xp %.0f", game::ResourcesManager::AvailableAmount(game::ResourceType::Coins),
                game::ResourcesManager::AvailableAmount(game::ResourceType::Gems),
                game::ResourcesManager::AvailableAmount(game::ResourceType::XP));
  }
  if (ImGui::CollapsingHeader("Tally")) {
    if (const game::RunTally* tally = game::RunTally::Current()) {
      const nlohmann::json report = tally->Report();
      for (auto it = report.begin(); it != report.end(); ++it) {
        // Entries that are not numbers, such as nested objects, are skipped. A fractional value
        // loses its fraction: 2.7 shows as 2.
        if (it->is_number()) ImGui::Text("%s %lld", it.key().c_str(), it->get<long long>());
      }
    } else {
      ImGui::TextDisabled("(counted in headless runs)");
    }
  }
}

void DevOverlay::DrawActions(game::GameApp& game) {
  if (!ImGui::CollapsingHeader("Actions", ImGuiTreeNodeFlags_DefaultOpen)) return;
  // The text is copied into lastCommand_ before it is moved into the queue; the other way round
  // the copy could be empty.
  const auto send = [&](std::string command) {
    lastCommand_ = command;
    game.QueueCommand(std::move(command));
  };
  ImGui::Checkbox("hold the simulation", &holding_);
  ImGui::SameLine();
  // The step buttons are greyed out unless the simulation is held. EndDisabled must be reached on
  // both paths, so neither call is conditional.
  ImGui::BeginDisabled(!holding_);
  if (ImGui::Button("step")) ++singleSteps_;
  ImGui::SameLine();
  if (ImGui::Button("step 60")) singleSteps_ += 60;
  ImGui::EndDisabled();
  if (ImGui::Button("pause game")) send("pause");
  ImGui::SameLine();
  if (ImGui::Button("resume game")) send("resume");
  // A command goes out only in frames where the slider changes, so 1.5 sends "timescale 1.50"
  // once. The slider keeps its own value and does not follow a time scale set elsewhere.
  if (ImGui::SliderFloat("time scale", &timeScale_, 0.0f, 4.0f, "%.2f")) {
    char text[48];
    std::snprintf(text, sizeof text, "timescale %.2f", timeScale_);
    send(text);
  }
  if (ImGui::Button("+100 coins")) send("give Coins 100");
  ImGui::SameLine();
  if (ImGui::Button("+50 XP")) send("give XP 50");
  ImGui::SameLine();
  if (ImGui::Button("+10 gems")) send("give Gems 10");
  if (ImGui::Button("offer a perk")) send("perk");
  ImGui::SameLine();
  if (ImGui::Button("next wave")) send("wave next");
  // Read back from the game on every draw, so the box shows the game's real state; a click flips
  // only this local copy and sends the matching command.
  bool invulnerable = game.Commands().Invulnerable();
  if (ImGui::Checkbox("invulnerable", &invulnerable)) send(invulnerable ? "invulnerable on" : "invulnerable off");
  const auto& variants = game::EnumTraits<game::EnemyVariant>::names;
  // Taken before the combo runs, so a variant picked in this draw is what "spawn" sends from the
  // next draw on. spawnChoice_ must stay a valid index into the names.
  const std::string current(variants[static_cast<std::size_t>(spawnChoice_)]);
  ImGui::SetNextItemWidth(180.0f);
  if (ImGui::BeginCombo("##variant", current.c_str())) {
    for (std::size_t i = 0; i < variants.size(); ++i) {
      const std::string name(variants[i]);
      if (ImGui::Selectable(name.c_str(), static_cast<int>(i) == spawnChoice_)) spawnChoice_ = static_cast<int>(i);
    }
    ImGui::EndCombo();
  }
  ImGui::SameLine();
  if (ImGui::Button("spawn")) send("spawn " + current);
  if (!lastCommand_.empty()) ImGui::TextDisabled("last: %s", lastCommand_.c_str());
}

}  // namespace frontend
