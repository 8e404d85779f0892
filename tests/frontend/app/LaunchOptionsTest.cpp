/*
 * Runs the command-line parser on argument lists built in the tests and checks both outcomes.
 * Accepted lists are compared field by field, including the defaults left by an empty list.
 * Rejected lists must yield no options and an error text containing a given fragment. Both tests
 * go through one helper that puts a program name in front, as argv has.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/app/LaunchOptions.h"

namespace {

using frontend::LaunchOptions;

std::optional<LaunchOptions> Parse(std::vector<const char*> args, std::string& error) {
  // Inserted before the size is taken, so the count includes the name: two arguments give 3. An
  // empty list still passes one entry, which the parser accepts without taking it for an option.
  args.insert(args.begin(), "railguard");
  return LaunchOptions::Parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(LaunchOptions, ReadsEveryOption) {
  std::string error;
  // Values come in both spellings here: a separate argument after `--data-dir`, and joined by an
  // equals sign in `--content=`.
  const auto o = Parse(
      {"--screenshot", "out.png", "--frames", "120", "--autopilot", "--seed", "42", "--size", "1080x1920", "--flow",
       "node", "--demo", "--data-dir", "/tmp/rg", "--content=/tmp/content", "--record", "s.input", "--overlay"},
      error);
  // Stops the test on failure, since the lines below dereference the optional.
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->screenshotPath, "out.png");
  EXPECT_EQ(o->frames, 120);
  EXPECT_TRUE(o->autopilot);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->width, 1080);
  EXPECT_EQ(o->height, 1920);
  EXPECT_EQ(o->flow, game::LevelFlow::Node);
  EXPECT_TRUE(o->demo);
  EXPECT_EQ(o->dataDir, "/tmp/rg");
  EXPECT_EQ(o->contentDir, "/tmp/content");
  EXPECT_EQ(o->recordPath, "s.input");
  EXPECT_TRUE(o->overlay);
  EXPECT_FALSE(o->onScreen);
  const auto shot = Parse({"--screenshot", "deal.png", "--frames", "9000", "--on-screen", "CheckPointScreen"}, error);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->onScreen, game::eScreen::CheckPointScreen);

  const auto plain = Parse({}, error);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->screenshotPath);
  EXPECT_EQ(plain->width, 540);
  EXPECT_EQ(plain->height, 960);
  EXPECT_EQ(plain->flow, game::LevelFlow::Track);
}

TEST(LaunchOptions, BadArgumentsAreNamed) {
  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  };
  // Rows with a bad frame count or screen also pass `--screenshot`, so the bad value is the only
  // thing left to reject.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--screenshot", "a.png", "--frames", "-3"}, "-3"},
      {{"--screenshot", "a.png", "--frames", "ten"}, "ten"},
      {{"--frames", "10"}, "only goes with --screenshot"},
      {{"--seed", "x1"}, "x1"},
      {{"--seed", "-4"}, "-4"},
      {{"extra"}, "extra"},
      {{"--size", "540"}, "540"},
      {{"--size", "0x960"}, "0x960"},
      {{"--size", "540x960x2"}, "540x960x2"},
      {{"--fullscreen"}, "--fullscreen"},
      {{"--flow", "rooms"}, "rooms"},
      {{"--screenshot", "a.png", "--on-screen", "Shop"}, "Shop"},
      {{"--screenshot", "a.png", "--on-screen", "None"}, "None"},
      {{"--on-screen", "PerkSelectionScreen"}, "only goes with --screenshot"},
      {{"--autopilot=yes"}, "takes no value"},
      {{"--record", "a.input", "--replay", "b.input"}, "do not go together"},
      {{"--replay="}, "--replay needs a file name"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so an earlier message cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.mentions;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
