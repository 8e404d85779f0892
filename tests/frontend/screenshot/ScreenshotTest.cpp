// Runs the real `railguard` executable the way a developer or CI does: under a virtual X
// display, with SDL's offscreen driver, and with no display at all.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

// A frame that drew something: many colours, and no single colour covering nearly all of it.
void ExpectNotBlank(const Image& img) {
  ASSERT_FALSE(img.rgb.empty());
  std::map<unsigned, int> counts;
  for (std::size_t i = 0; i + 2 < img.rgb.size(); i += 3) {
    ++counts[(unsigned{img.rgb[i]} << 16) | (unsigned{img.rgb[i + 1]} << 8) | img.rgb[i + 2]];
  }
  int most = 0;
  for (const auto& [color, n] : counts) most = std::max(most, n);
  const int pixels = img.width * img.height;
  EXPECT_GE(counts.size(), 64u) << "too few distinct colours for a drawn scene";
  EXPECT_LT(most, pixels * 6 / 10) << "one colour covers most of the image";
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
