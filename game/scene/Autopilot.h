#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "game/scene/AutopilotSteering.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace game {

// What the autopilot would press on the screen in front of it: a button, and the kind of press
// it counts in its report ("play", "next", "retry", ...).
struct AutopilotPress {
  engine::Button* button = nullptr;
  std::string kind;
};

// The autopilot's eye for one screen: the button a player would press there now, or none. When
// there is a choice to make (which card, which lane), `choice` decides it: it is seeded anew
// for every decision, so asking again before the press gives the same answer.
using AutopilotScreen = std::function<AutopilotPress(engine::Scene& scene, std::uint64_t choice)>;

// Plays the game the way a person would, for demos, screenshots and headless runs. Call
// BeforeStep before every step of the scene: it looks at the game and writes that step's input
// into the scene's Input, through the same paths a front end uses.
//
//   home screen (Idle)           buys a talent or a weapon on the Cards tab when the coins pay
//                                for one (AutopilotTalentScreens), then clicks the play button
//   win screen (GameComplete)    clicks the next-level button
//   fail screen (GameOver)       clicks the retry button
//   perk choice, checkpoint      taps a card, takes or refuses the deal (AutopilotPerkScreens)
//   other screens                the eyes added with AddScreen (the constructor adds the three
//                                above, then the node flow's: lanes, start and the choice rooms'
//                                buttons, AddNodeScreens)
//   Playing                      tilts the gamepad stick to take the character about the train
//                                as a competent player would (AutopilotSteering): toward the
//                                enemies, away from acid and blasts, across the gaps between
//                                wagons; with no enemy about, a stroll set by the seed
//
// A click is the pointer pressed at the button's centre for one step and lifted the next, so
// the engine's UI routing delivers it (a button under another screen, not interactable, or not
// laid out yet gets nothing and is tried again later). It waits a moment after a button
// becomes clickable, as a player looks before pressing, and after every click, so the screens
// can change. Every other state leaves the stick at rest. Nothing here reads the clock: the
// same seed and game give the same input.
class Autopilot {
 public:
  // Steps (at 60 per second) between seeing a clickable button and pressing it, and after a
  // click before the next one.
  static constexpr int kReactionSteps = 30;
  static constexpr int kCooldownSteps = 45;
  // Length of the stick's tilt at most (a stroll tilts it less).
  static constexpr float kMaxTilt = AutopilotSteering::kRunTilt;

  explicit Autopilot(std::uint64_t seed = 1);

  // Screens are asked in the order they were added; the first that names a button wins. The
  // constructor adds the talent screen, the home, win and fail screens, the node flow's and the
  // perk offers.
  void AddScreen(AutopilotScreen screen) { screens_.push_back(std::move(screen)); }

  void BeforeStep(engine::Scene& scene);

  int Clicks() const { return clicks_; }
  // The number of clicks on each kind of button, and the steps driven.
  nlohmann::json Report() const;
  // The stick value written last (zero outside Playing).
  glm::vec2 Stick() const { return stick_; }
  const AutopilotSteering& Steering() const { return steering_; }

 private:
  AutopilotPress WantedButton(engine::Scene& scene) const;
  // The button's centre on screen when a press there would reach it; false otherwise.
  static bool ClickPoint(engine::Scene& scene, const engine::Button& button, glm::vec2& point);
  glm::vec2 Steer(engine::Scene& scene);

  std::int64_t steps_ = 0;
  AutopilotSteering steering_;

  engine::Ref<engine::Button> seen_;  // the button being looked at before the press
  int seenFor_ = 0;
  std::string pressingKind_;  // the kind of button pressed last step: lift the finger now
  glm::vec2 pressPoint_{0.0f};
  int cooldown_ = 0;
  glm::vec2 stick_{0.0f};

  std::uint64_t seed_ = 1;
  std::vector<AutopilotScreen> screens_;
  int clicks_ = 0;
  std::map<std::string, int> clicksByKind_;
  std::int64_t playingSteps_ = 0;
};

}  // namespace game
