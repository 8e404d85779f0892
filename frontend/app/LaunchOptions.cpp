#include "frontend/app/LaunchOptions.h"

#include <charconv>
#include <string_view>

namespace frontend {

namespace {
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}
}  // namespace

const char* LaunchOptions::Usage() {
  return "usage: railguard [--screenshot FILE --frames N] [--autopilot] [--seed S] [--size WxH]\n"
         "  --screenshot FILE  run N fixed steps, draw one frame, write it to FILE as PNG and exit\n"
         "  --frames N         steps to run before the screenshot (default 0)\n"
         "  --autopilot        let the built-in pilot steer\n"
         "  --seed S           seed of the game's random numbers\n"
         "  --size WxH         window or screenshot size in pixels (default 540x960)\n";
}

std::optional<LaunchOptions> LaunchOptions::Parse(int argc, const char* const* argv, std::string& error) {
  LaunchOptions o;
  bool framesGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--autopilot") {
      o.autopilot = true;
    } else if (arg == "--screenshot") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
      o.screenshotPath = std::string(v);
    } else if (arg == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.frames) || o.frames < 0) {
        error = "--frames expects a whole number of steps, not \"" + std::string(v) + "\"";
        return std::nullopt;
      }
      framesGiven = true;
    } else if (arg == "--seed") {
      if (!value(v)) return std::nullopt;
      std::uint64_t seed = 0;
      if (!ParseNumber(v, seed)) {
        error = "--seed expects a non-negative whole number, not \"" + std::string(v) + "\"";
        return std::nullopt;
      }
      o.seed = seed;
    } else if (arg == "--size") {
      if (!value(v)) return std::nullopt;
      const std::size_t x = v.find_first_of("xX");
      int w = 0, h = 0;
      if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
          w < 16 || h < 16 || w > 8192 || h > 8192) {
        error = "--size expects WIDTHxHEIGHT between 16 and 8192, such as 540x960, not \"" + std::string(v) + "\"";
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else {
      error = "unknown argument \"" + std::string(arg) + "\"";
      return std::nullopt;
    }
  }
  if (framesGiven && !o.screenshotPath) {
    error = "--frames only goes with --screenshot";
    return std::nullopt;
  }
  return o;
}

}  // namespace frontend
