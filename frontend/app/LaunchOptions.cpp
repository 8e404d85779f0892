/*
 * Turns the command line into a LaunchOptions. Declare holds the one list of options that both
 * Parse and Usage build on, so the help describes the same names that are parsed. Parse copies and
 * checks the values in turn, along with the rules between options, and stops at the first problem
 * with a message in error, which FrontendApp::Main prints above the usage text.
 */
#include "frontend/app/LaunchOptions.h"

#include <charconv>
#include <string_view>

#include "engine/app/CommandLine.h"

namespace frontend {

namespace {

engine::CommandLine Declare(int argc, const char* const* argv) {
  engine::CommandLine cli(argc, argv);
  cli.Option("screenshot", "run N fixed steps, draw one frame, write it to FILE as PNG and exit")
      .Option("frames", "steps to run before the screenshot (default 0)")
      .Option("on-screen",
              "with --screenshot: shoot once the overlay screen NAME (PerkSelectionScreen, "
              "CheckPointScreen, ...) has shown for a moment, within --frames steps (else fail)")
      .Flag("autopilot", "let the autopilot play: it presses play, next and retry and steers the character")
      .Option("seed", "seed of the game's random numbers")
      .Option("size", "window or screenshot size in pixels, WIDTHxHEIGHT (default 540x960)")
      .Option("flow", "how levels are played: track (the train runs the track, default) or node (rooms at forks)")
      .Flag("demo", "show the renderer demo instead of the game")
      .Option("data-dir", "the user's data folder (saved values, analytics)")
      .Option("content", "folder of the content files")
      .Option("record", "record the session's input (and the overlay's actions) into FILE, to replay it")
      .Option("replay", "play the session recorded in FILE (its seed, flow and saves come from it)")
      .Flag("overlay", "show the developer overlay from the start (F1 shows and hides it)")
      .Flag("help", "show this help");
  return cli;
}

// The whole text must be a number: "12px", an empty string and a value too large for int all fail.
// A minus sign is accepted, so callers check the range themselves.
bool ParseInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && p == end;
}

}  // namespace

const char* LaunchOptions::Usage() {
  // Static, so the returned pointer stays valid after the call. The synopsis lines are written by
  // hand, so a new option has to be added there as well as in Declare.
  static const std::string usage =
      "usage: railguard [--screenshot FILE --frames N [--on-screen NAME]] [--autopilot] [--seed S]\n"
      "                 [--size WxH] [--flow track|node] [--demo] [--data-dir DIR] [--content DIR]\n"
      "                 [--record FILE | --replay FILE] [--overlay]\n" +
      Declare(0, nullptr).Usage();
  return usage.c_str();
}

std::optional<LaunchOptions> LaunchOptions::Parse(int argc, const char* const* argv, std::string& error) {
  engine::CommandLine cli = Declare(argc, argv);
  cli.Parse();
  LaunchOptions o;
  // --help does not cut the parse short: with "--help --size 5" the bad size is still reported as
  // an error.
  o.help = cli.Has("help");
  o.autopilot = cli.Has("autopilot");
  o.demo = cli.Has("demo");
  o.dataDir = cli.Get("data-dir", "");
  o.contentDir = cli.Get("content", "");
  o.recordPath = cli.Get("record", "");
  o.replayPath = cli.Get("replay", "");
  o.overlay = cli.Has("overlay");
  // Get returns an empty string both for an absent option and for one without a value, so Has is
  // needed to tell them apart. If both names are missing, the message speaks of --record.
  if ((cli.Has("record") && o.recordPath.empty()) || (cli.Has("replay") && o.replayPath.empty())) {
    error =
        std::string("--") + (cli.Has("record") && o.recordPath.empty() ? "record" : "replay") + " needs a file name";
    return std::nullopt;
  }
  if (!o.recordPath.empty() && !o.replayPath.empty()) {
    error = "--record and --replay do not go together";
    return std::nullopt;
  }
  if (auto path = cli.Get("screenshot")) {
    if (path->empty()) {
      error = "--screenshot needs a file name";
      return std::nullopt;
    }
    o.screenshotPath = *path;
  }
  if (auto frames = cli.GetInteger("frames")) {
    // The range is checked before the narrowing cast, and the upper limit fits an int. At 60 steps
    // a second it is about 46 hours of game time.
    if (*frames < 0 || *frames > 10'000'000) {
      error = "--frames expects a whole number of steps from 0, not " + std::to_string(*frames);
      return std::nullopt;
    }
    o.frames = static_cast<int>(*frames);
  }
  if (auto seed = cli.GetInteger("seed")) {
    // Checked before the cast to unsigned, which would turn -1 into 18446744073709551615.
    if (*seed < 0) {
      error = "--seed expects a non-negative whole number, not " + std::to_string(*seed);
      return std::nullopt;
    }
    o.seed = static_cast<std::uint64_t>(*seed);
  }
  if (auto flow = cli.Get("flow")) {
    const auto parsed = game::ParseLevelFlow(*flow);
    if (!parsed) {
      error = "--flow expects track or node, not \"" + *flow + "\"";
      return std::nullopt;
    }
    o.flow = *parsed;
  }
  if (auto size = cli.Get("size")) {
    const std::size_t x = size->find_first_of("xX");
    int w = 0, h = 0;
    const std::string_view text(*size);
    // "540x960" splits at index 3 into "540" and "960". The npos test has to come first, since
    // npos + 1 wraps to 0 and the height would be read from the whole text. A second "x", as in
    // "540x960x2", stays in the height part and fails ParseInt.
    if (x == std::string::npos || !ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h) || w < 16 ||
        h < 16 || w > 8192 || h > 8192) {
      error = "--size expects WIDTHxHEIGHT between 16 and 8192, such as 540x960, not \"" + *size + "\"";
      return std::nullopt;
    }
    o.width = w;
    o.height = h;
  }
  if (!cli.Positional().empty()) {
    error = "unexpected argument \"" + cli.Positional().front() + "\"";
    return std::nullopt;
  }
  // The reader's own errors come after the value checks, so a bad --size is reported ahead of
  // them.
  if (!cli.Errors().empty()) {
    error = cli.Errors().front();
    return std::nullopt;
  }
  if (cli.Has("frames") && !o.screenshotPath) {
    error = "--frames only goes with --screenshot";
    return std::nullopt;
  }
  if (auto screen = cli.Get("on-screen")) {
    const std::optional<game::eScreen> parsed = game::EnumFromName<game::eScreen>(*screen);
    // None is a value of the enum but not a screen that could open, so it is refused like an
    // unknown name.
    if (!parsed || *parsed == game::eScreen::None) {
      error =
          "--on-screen expects the name of an overlay screen (such as PerkSelectionScreen), not \"" + *screen + "\"";
      return std::nullopt;
    }
    if (!o.screenshotPath) {
      error = "--on-screen only goes with --screenshot";
      return std::nullopt;
    }
    o.onScreen = *parsed;
  }
  return o;
}

}  // namespace frontend
