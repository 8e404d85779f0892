// Runs the real `railguard` executable the way a developer or CI does: under a virtual X
// display, with SDL's offscreen driver, and with no display at all.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include <stb_image.h>

#ifndef RAILGUARD_EXECUTABLE
#error "RAILGUARD_EXECUTABLE must name the railguard binary"
#endif

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string output;
};

// The child is a sanitized build too; Mesa and SDL keep allocations until exit that the leak
// checker would report as ours, so leak checking is off for the child only.
RunResult RunGame(const std::string& environment, const std::string& arguments) {
  const fs::path log = fs::path(testing::TempDir()) / ("railguard_" + std::to_string(getpid()) + ".log");
  const std::string command =
      "env " + environment + " ASAN_OPTIONS=detect_leaks=0 timeout 100 " + arguments + " > " + log.string() + " 2>&1";
  RunResult r;
  const int status = std::system(command.c_str());
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  r.output = text.str();
  fs::remove(log);
  return r;
}

bool HaveProgram(const char* name) {
  const std::string command = std::string("command -v ") + name + " > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

fs::path TempPng(const std::string& tag) {
  return fs::path(testing::TempDir()) / ("railguard_" + tag + "_" + std::to_string(getpid()) + ".png");
}

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

Image Load(const fs::path& path) {
  Image img;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 3);
  if (data) {
    img.rgb.assign(data, data + static_cast<std::size_t>(img.width * img.height * 3));
    stbi_image_free(data);
  }
  return img;
}

// A frame that drew something: many colours, no single colour covering nearly all of it, and
// brightness that varies across the picture (not one flat tone with a little noise).
void ExpectNotBlank(const Image& img) {
  ASSERT_FALSE(img.rgb.empty());
  std::map<unsigned, int> counts;
  double sum = 0.0, squares = 0.0;
  for (std::size_t i = 0; i + 2 < img.rgb.size(); i += 3) {
    ++counts[(unsigned{img.rgb[i]} << 16) | (unsigned{img.rgb[i + 1]} << 8) | img.rgb[i + 2]];
    const double luma = 0.299 * img.rgb[i] + 0.587 * img.rgb[i + 1] + 0.114 * img.rgb[i + 2];
    sum += luma;
    squares += luma * luma;
  }
  int most = 0;
  for (const auto& [color, n] : counts) most = std::max(most, n);
  const int pixels = img.width * img.height;
  EXPECT_GE(counts.size(), 64u) << "too few distinct colours for a drawn scene";
  EXPECT_LT(most, pixels * 6 / 10) << "one colour covers most of the image";
  const double mean = sum / pixels;
  EXPECT_GT(std::sqrt(std::max(0.0, squares / pixels - mean * mean)), 12.0) << "the brightness hardly varies";
}

// The share of pixels whose colour differs by more than a little between two images of one size.
double DifferingShare(const Image& a, const Image& b) {
  if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 0.0;
  std::size_t differing = 0;
  for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int{a.rgb[i + c]} - int{b.rgb[i + c]}));
    if (d > 24) ++differing;
  }
  return static_cast<double>(differing) / static_cast<double>(a.rgb.size() / 3);
}

// Pixels of the home screen's play button colour (#FFB020, drawn unlit by the interface).
int PlayButtonPixels(const Image& img) {
  int n = 0;
  for (std::size_t i = 0; i + 2 < img.rgb.size(); i += 3) {
    if (std::abs(img.rgb[i] - 0xFF) <= 6 && std::abs(img.rgb[i + 1] - 0xB0) <= 6 &&
        std::abs(img.rgb[i + 2] - 0x20) <= 6)
      ++n;
  }
  return n;
}

// How this machine can show the game: under a virtual X display when xvfb-run is installed, on
// the desktop's display otherwise; nothing when it has neither.
struct DisplayRun {
  std::string environment;
  std::string prefix;
};
std::optional<DisplayRun> FindDisplay() {
  if (HaveProgram("xvfb-run")) {
    // Display numbers from one the process picks, so runs on a shared machine do not collide.
    const std::string server = std::to_string(100 + getpid() % 800);
    return DisplayRun{"-u SDL_VIDEODRIVER", "xvfb-run -a -n " + server + " -s \"-screen 0 1280x1024x24\" "};
  }
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x && *x) || (wayland && *wayland)) return DisplayRun{"-u SDL_VIDEODRIVER", ""};
  return std::nullopt;
}

TEST(Screenshot, DemoSceneUnderXvfbIsNotBlank) {
  if (!HaveProgram("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb xauth); skipping";
  const fs::path png = TempPng("xvfb");
  // Display numbers from one the process picks, so runs on a shared machine do not collide.
  const std::string server = std::to_string(100 + getpid() % 800);
  const RunResult r = RunGame("-u SDL_VIDEODRIVER", "xvfb-run -a -n " + server + " -s \"-screen 0 1280x720x24\" " +
                                                        RAILGUARD_EXECUTABLE + " --screenshot " + png.string() +
                                                        " --frames 30 --autopilot --seed 7 --size 270x480 --demo");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Image img = Load(png);
  EXPECT_EQ(img.width, 270);
  EXPECT_EQ(img.height, 480);
  ExpectNotBlank(img);
  fs::remove(png);
}

TEST(Screenshot, TheHomeScreenAndTheRunningTrainAreDrawn) {
  const std::optional<DisplayRun> display = FindDisplay();
  if (!display) GTEST_SKIP() << "neither a display nor xvfb-run here (apt-get install xvfb xauth); skipping";
  // Each run starts from empty saved values of its own, so it plays the first level.
  const fs::path data = fs::path(testing::TempDir()) / ("railguard_shots_" + std::to_string(getpid()));
  struct Shot {
    const char* tag;
    const char* arguments;
  };
  // The home screen as the game opens; then ten seconds of game time with the autopilot, which
  // presses play within the first second, so the train is under way and the camera follows it.
  const Shot shots[] = {{"home", "--frames 30"}, {"train", "--frames 600 --autopilot"}};
  std::map<std::string, Image> images;
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.tag);
    const fs::path png = TempPng(shot.tag);
    const RunResult r = RunGame(
        display->environment, display->prefix + RAILGUARD_EXECUTABLE + " --screenshot " + png.string() + " " +
                                  shot.arguments + " --seed 3 --size 270x480 --data-dir " + (data / shot.tag).string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("renderer demo"), std::string::npos) << "the game itself should show: " << r.output;
    Image img = Load(png);
    EXPECT_EQ(img.width, 270);
    EXPECT_EQ(img.height, 480);
    ExpectNotBlank(img);
    images[shot.tag] = std::move(img);
    fs::remove(png);
  }
  fs::remove_all(data);
  const Image& home = images["home"];
  const Image& train = images["train"];
  EXPECT_GT(DifferingShare(home, train), 0.3) << "the running train looks like the home screen";
  // The play button is on the home screen and gone once the autopilot has pressed it.
  EXPECT_GT(PlayButtonPixels(home), 2000);
  EXPECT_LT(PlayButtonPixels(train), 100);
}

// Pixels inside a rectangle of the image (x and y from the top-left) that pass `test`.
template <class Test>
int CountIn(const Image& img, int x0, int y0, int x1, int y1, Test test) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
      const unsigned char* p = &img.rgb[static_cast<std::size_t>((y * img.width + x) * 3)];
      n += test(p[0], p[1], p[2]) ? 1 : 0;
    }
  }
  return n;
}
bool Near(int r, int g, int b, int wr, int wg, int wb, int tolerance = 10) {
  return std::abs(r - wr) <= tolerance && std::abs(g - wg) <= tolerance && std::abs(b - wb) <= tolerance;
}

TEST(Screenshot, ThePlayingScreenShowsTheWaveTheCountersAndTheTrainsBar) {
  const std::optional<DisplayRun> display = FindDisplay();
  if (!display) GTEST_SKIP() << "neither a display nor xvfb-run here (apt-get install xvfb xauth); skipping";
  const fs::path data = fs::path(testing::TempDir()) / ("railguard_hud_" + std::to_string(getpid()));
  const fs::path png = TempPng("hud");
  // Fifteen seconds of play: the first wave is on, nothing has hurt the train much yet.
  const RunResult run = RunGame(display->environment,
                                display->prefix + RAILGUARD_EXECUTABLE + " --screenshot " + png.string() +
                                    " --frames 900 --autopilot --seed 3 --size 540x960 --data-dir " + data.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Image img = Load(png);
  ASSERT_EQ(img.width, 540);
  fs::remove(png);
  fs::remove_all(data);
  auto white = [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; };
  // The interface is laid out on a 1080 × 1920 canvas: half of it here.
  // The wave number ("Wave" over "1/7") in its panel at the top middle.
  EXPECT_GT(CountIn(img, 195, 18, 345, 93, white), 250) << "no wave number";
  // The coin counter at the top left: the coin and its amount.
  EXPECT_GT(CountIn(img, 15, 20, 165, 70, [](int r, int g, int b) { return r > 200 && g > 140 && b < 110; }), 300)
      << "no coin";
  EXPECT_GT(CountIn(img, 55, 25, 165, 65, white), 40) << "no amount of coins";
  // The train's bar below the wave strip: its fill (green, yellow or red with the damage) and its
  // numbers.
  const int fill = CountIn(img, 150, 175, 450, 217, [](int r, int g, int b) {
    return Near(r, g, b, 0x3C, 0xD9, 0x5A) || Near(r, g, b, 0xFF, 0xEB, 0x04) || Near(r, g, b, 0xFF, 0x00, 0x00);
  });
  EXPECT_GT(fill, 1500) << "no train bar";
  EXPECT_GT(CountIn(img, 220, 180, 380, 212, white), 100) << "no train health numbers";
}

// The share of pixels that differ, and how much darker `a` is on average, over a box given in
// fractions of the image (left, bottom, right, top; rows top first as the PNG has them).
struct Difference {
  double share = 0.0;
  double darker = 0.0;
};
Difference Compare(const Image& a, const Image& b, double left, double top, double right, double bottom) {
  Difference d;
  if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return d;
  std::size_t n = 0, differing = 0;
  double sum = 0.0;
  for (int y = static_cast<int>(top * a.height); y < static_cast<int>(bottom * a.height); ++y) {
    for (int x = static_cast<int>(left * a.width); x < static_cast<int>(right * a.width); ++x) {
      const std::size_t i =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x)) * 3;
      int most = 0;
      for (int c = 0; c < 3; ++c) {
        const int delta = int{b.rgb[i + c]} - int{a.rgb[i + c]};
        most = std::max(most, std::abs(delta));
        sum += delta;
      }
      if (most > 12) ++differing;
      ++n;
    }
  }
  d.share = n ? static_cast<double>(differing) / static_cast<double>(n) : 0.0;
  d.darker = n ? sum / (3.0 * static_cast<double>(n)) : 0.0;
  return d;
}

TEST(Screenshot, TheSunsShadowsFallAroundTheTrain) {
  const std::optional<DisplayRun> display = FindDisplay();
  if (!display) GTEST_SKIP() << "neither a display nor xvfb-run here (apt-get install xvfb xauth); skipping";
  // The same moment twice: with the game's content, and with a copy whose shadows are off.
  const fs::path root = fs::path(testing::TempDir()) / ("railguard_shadows_" + std::to_string(getpid()));
  const fs::path unshaded = root / "content";
  fs::create_directories(root);
  fs::copy(fs::path(RAILGUARD_SOURCE_DIR) / "content", unshaded, fs::copy_options::recursive);
  {
    std::ifstream in(unshaded / "scene.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    const std::size_t at = json.find("\"enabled\": true", json.find("\"shadows\""));
    ASSERT_NE(at, std::string::npos);
    json.replace(at, std::string("\"enabled\": true").size(), "\"enabled\": false");
    std::ofstream(unshaded / "scene.json") << json;
  }
  std::map<std::string, Image> images;
  for (const char* tag : {"shadows", "flat"}) {
    SCOPED_TRACE(tag);
    const fs::path png = TempPng(tag);
    std::string arguments = " --frames 600 --autopilot --seed 3 --size 270x480 --data-dir " + (root / tag).string();
    if (std::string(tag) == "flat") arguments += " --content " + unshaded.string();
    const RunResult r = RunGame(display->environment,
                                display->prefix + RAILGUARD_EXECUTABLE + " --screenshot " + png.string() + arguments);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    images[tag] = Load(png);
    fs::remove(png);
  }
  fs::remove_all(root);
  // The train runs up the middle of the view with the character on its wagons: around and under
  // it the shadows darken the ground and the decks.
  const Difference train = Compare(images["shadows"], images["flat"], 0.2, 0.25, 0.8, 0.95);
  EXPECT_GT(train.share, 0.04) << "the shadow pass changes the train's surroundings";
  EXPECT_GT(train.darker, 1.0) << "and darkens them";
}

TEST(Screenshot, OffscreenDriverNeedsNoDisplay) {
  const fs::path png = TempPng("offscreen");
  const RunResult r =
      RunGame("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
              RAILGUARD_EXECUTABLE " --screenshot " + png.string() + " --frames 10 --size 200x300 --demo");
  // Exit code 3: not even the offscreen driver found anything to draw with.
  if (r.exitCode == 3 || (r.exitCode != 0 && r.output.find("OpenGL") != std::string::npos)) {
    GTEST_SKIP() << "SDL's offscreen driver gives no OpenGL 3.3 here: " << r.output;
  }
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Image img = Load(png);
  EXPECT_EQ(img.width, 200);
  EXPECT_EQ(img.height, 300);
  ExpectNotBlank(img);
  fs::remove(png);
}

TEST(Screenshot, TheGameStartsAndHandsOverOrShows) {
  // Without --demo the game boots from its content (saved values in a folder of the test's own);
  // either its scene shows, or the demo does and says why.
  const fs::path data = fs::path(testing::TempDir()) / ("railguard_data_" + std::to_string(getpid()));
  const fs::path png = TempPng("game");
  const RunResult r = RunGame(
      "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
      RAILGUARD_EXECUTABLE " --screenshot " + png.string() + " --frames 20 --size 90x160 --data-dir " + data.string());
  if (r.exitCode == 3) GTEST_SKIP() << "no offscreen OpenGL here: " << r.output;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(fs::exists(png));
  const bool demo = r.output.find("showing the renderer demo") != std::string::npos;
  if (demo) {
    EXPECT_NE(r.output.find("nothing to show"), std::string::npos) << r.output;
  }
  fs::remove(png);
  fs::remove_all(data);
}

TEST(Screenshot, BrokenContentIsReportedNotPlayed) {
  const fs::path content = fs::path(testing::TempDir()) / ("railguard_content_" + std::to_string(getpid()));
  fs::create_directories(content);
  std::ofstream(content / "game_data.json") << "{ not json";
  const RunResult r =
      RunGame("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
              RAILGUARD_EXECUTABLE " --screenshot " + TempPng("broken").string() +
                  " --frames 1 --size 64x64 --content " + content.string() + " --data-dir " + content.string());
  if (r.exitCode == 3) GTEST_SKIP() << "no offscreen OpenGL here: " << r.output;
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("game_data.json"), std::string::npos) << r.output;
  fs::remove_all(content);
}

TEST(Screenshot, UnwritablePathFailsWithItsName) {
  const std::string path = "/nonexistent-folder/shot.png";
  const RunResult r = RunGame("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
                              RAILGUARD_EXECUTABLE " --screenshot " + path + " --frames 1 --size 64x64 --demo");
  if (r.exitCode == 3) GTEST_SKIP() << "no offscreen OpenGL here: " << r.output;
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find(path), std::string::npos) << r.output;
}

TEST(Screenshot, AScreenThatNeverShowsFailsAndWritesNoPicture) {
  // Nobody presses play: the home screen stays, and no perk choice opens.
  const fs::path data = fs::path(testing::TempDir()) / ("railguard_onscreen_" + std::to_string(getpid()));
  const fs::path png = TempPng("onscreen");
  fs::remove(png);
  const RunResult r =
      RunGame("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
              RAILGUARD_EXECUTABLE " --screenshot " + png.string() +
                  " --frames 30 --on-screen PerkSelectionScreen --size 90x160 --data-dir " + data.string());
  if (r.exitCode == 3) GTEST_SKIP() << "no offscreen OpenGL here: " << r.output;
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("PerkSelectionScreen did not show within 30 steps"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(png));
  fs::remove_all(data);
}

TEST(Screenshot, WithoutDisplayTheGameSaysSoAndFails) {
  const RunResult r =
      RunGame("-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER", RAILGUARD_EXECUTABLE);
  EXPECT_EQ(r.exitCode, 3) << r.output;
  EXPECT_NE(r.output.find("no display found; run under a desktop or use `railguard-sim` for the headless game"),
            std::string::npos)
      << r.output;
}

TEST(Screenshot, BadArgumentsAreNamed) {
  const RunResult r = RunGame("", RAILGUARD_EXECUTABLE " --size 12by40");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("12by40"), std::string::npos) << r.output;
}

}  // namespace
