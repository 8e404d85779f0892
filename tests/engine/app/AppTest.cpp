/*
 * Checks the command line parser and the fixed-step clock, which share nothing here. Parser tests
 * get their options from one helper, then parse, then read typed values.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"
#include "engine/app/FixedStepClock.h"

using engine::CommandLine;
using engine::FixedStepClock;

namespace {
CommandLine Make(std::vector<std::string> args) {
  CommandLine cl(std::move(args));
  cl.Option("seconds", "simulated seconds").Option("seed", "seed").Flag("quiet", "less output");
  return cl;
}
}  // namespace

TEST(CommandLine, ReadsOptionsFlagsAndPositionals) {
  CommandLine cl = Make({"run", "--seconds", "12.5", "--seed=7", "--quiet", "extra"});
  ASSERT_TRUE(cl.Parse());
  EXPECT_EQ(cl.Positional(), (std::vector<std::string>{"run", "extra"}));
  EXPECT_EQ(cl.GetNumber("seconds"), 12.5);
  EXPECT_EQ(cl.GetInteger("seed"), 7);
  EXPECT_TRUE(cl.Has("quiet"));
  EXPECT_FALSE(cl.Has("missing"));
}

struct BadArgs {
  std::vector<std::string> args;
  std::string error;
};

class CommandLineErrors : public ::testing::TestWithParam<BadArgs> {};

// Both typed getters run before the error list is read, because a bad value may be reported on
// reading and not by Parse. Only the first error is compared.
TEST_P(CommandLineErrors, ReportsWhatIsWrong) {
  CommandLine cl = Make(GetParam().args);
  bool ok = cl.Parse();
  cl.GetNumber("seconds");
  cl.GetInteger("seed");
  ok = ok && cl.Errors().empty();
  EXPECT_FALSE(ok);
  ASSERT_FALSE(cl.Errors().empty());
  EXPECT_EQ(cl.Errors().front(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineErrors,
                         ::testing::Values(BadArgs{{"--bogus"}, "unknown option --bogus"},
                                           BadArgs{{"--seconds"}, "--seconds needs a value"},
                                           BadArgs{{"--quiet=1"}, "--quiet takes no value"},
                                           BadArgs{{"--seconds", "ten"}, "--seconds: expected a number, got \"ten\""},
                                           BadArgs{{"--seed", "1.5"}, "--seed: expected a whole number, got \"1.5\""}));

TEST(FixedStepClock, CarriesLeftoverAndCapsCatchUp) {
  FixedStepClock clock(0.01, 5);
  EXPECT_EQ(clock.Advance(0.005), 0);
  // One step of 0.01 is taken out of 0.011, leaving 0.001, a tenth of a step, which is the 0.1
  // Alpha reports.
  EXPECT_EQ(clock.Advance(0.006), 1);  // 0.011 in all
  EXPECT_NEAR(clock.Alpha(), 0.1, 1e-6);
  EXPECT_EQ(clock.Advance(1.0), 5);    // a stall: at most five steps, the rest dropped
  // The stall held about 100 steps and ran five; zero here shows that no backlog was kept.
  EXPECT_EQ(clock.Advance(0.0), 0);
}
