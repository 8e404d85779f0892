#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/scene/GameSceneBuilder.h"
#include "game/ui/eScreen.h"

namespace frontend {

// The command line of `railguard`:
//   railguard [--screenshot FILE --frames N [--on-screen NAME]] [--autopilot] [--seed S]
//             [--size WxH] [--flow track|node] [--demo] [--data-dir DIR] [--content DIR]
//             [--record FILE | --replay FILE] [--overlay]
struct LaunchOptions {
  std::optional<std::string> screenshotPath;
  int frames = 0;  // steps to run before the screenshot
  // With a screenshot: taken as soon as this overlay screen has shown for a moment (within
  // `frames` steps at most), so a shot of a perk choice or a deal needs no frame number.
  std::optional<game::eScreen> onScreen;
  bool autopilot = false;                         // the game's autopilot plays instead of the player
  std::optional<std::uint64_t> seed;              // the simulation's random seed
  int width = 540, height = 960;                  // window, or screenshot, size in pixels
  game::LevelFlow flow = game::LevelFlow::Track;  // how the game scene plays its levels
  bool demo = false;                              // the renderer demo even when the game has a scene to show
  std::string dataDir;                            // the user's data folder; empty: the platform's
  std::string contentDir;                         // the game's content; empty: the default
  std::string recordPath;                         // record the session's input here
  std::string replayPath;                         // play this recorded session
  bool overlay = false;                           // the developer overlay shown from the start
  bool help = false;

  // Parses argv with the engine's command-line reader; on a bad argument returns nothing and
  // says what was wrong in `error`.
  static std::optional<LaunchOptions> Parse(int argc, const char* const* argv, std::string& error);
  static const char* Usage();
};

}  // namespace frontend
