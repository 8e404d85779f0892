/*
 * Checks command-line parsing, number reading and fixed-step timing through the public calls of
 * two classes. The command-line tests build their parser with Make, call Parse first and read
 * values with GetNumber or GetInteger after it. A problem found while reading a value joins the
 * same Errors list the tests look at after parsing, and its text is compared word for word. The
 * clock test feeds frame times to one object in sequence, so each expectation there depends on the
 * calls before it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/FixedStepClock.h"

using engine::CommandLine;
using engine::FixedStepClock;

namespace {
// The list carries no program name: in the first test its first word, run, comes back as a
// positional. The options must be declared before Parse, or their names would count as unknown.
CommandLine Make(std::vector<std::string> args) {
  CommandLine cl(std::move(args));
  cl.Option("seconds", "simulated seconds").Option("seed", "seed").Flag("quiet", "less output");
  return cl;
}
}  // namespace

TEST(CommandLine, ReadsOptionsFlagsAndPositionals) {
  // Covers both spellings of a value, as the next word and after an equals sign, and puts a
  // positional after the options to show that order is kept.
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

TEST_P(CommandLineErrors, ReportsWhatIsWrong) {
  CommandLine cl = Make(GetParam().args);
  // The getters run whatever Parse returned, because a value such as ten is well formed as an
  // argument and is refused only when read as a number. Their results are dropped; only the
  // messages count.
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

struct NumberCase {
  const char* value;
  std::optional<double> seconds;  // none: refused with `error`
  const char* error;
};
// GoogleTest prints a failing case through this; the quotes make the leading space of " 5"
// visible.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }
class CommandLineNumbers : public ::testing::TestWithParam<NumberCase> {};

// Numbers are plain decimal and within the option's range: anything else is refused by name, so
// a run never ends after 0 frames with exit code 0, nor takes 0x10 for 16.
TEST_P(CommandLineNumbers, AreDecimalAndInRange) {
  const NumberCase& c = GetParam();
  CommandLine cl = Make({"--seconds", c.value});
  ASSERT_TRUE(cl.Parse());
  // Compares two optionals, so a refused value must give none, not 0. Both ends of the range are
  // allowed: 0 and 86400 are accepted below.
  EXPECT_EQ(cl.GetNumber("seconds", 0.0, 86400.0), c.seconds);
  if (c.seconds) {
    EXPECT_TRUE(cl.Errors().empty()) << cl.Errors().front();
  } else {
    ASSERT_EQ(cl.Errors().size(), 1u);
    EXPECT_EQ(cl.Errors().front(), c.error);
  }
}

// Text that is not a plain decimal gets the "expected a number" message, while a well-formed
// number outside the limits gets the range message. 1e999 is in the second group although no
// double can hold it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineNumbers,
    ::testing::Values(NumberCase{"30", 30.0, ""}, NumberCase{"2.5", 2.5, ""}, NumberCase{".5", 0.5, ""},
                      NumberCase{"1e3", 1000.0, ""}, NumberCase{"+7", 7.0, ""}, NumberCase{"0", 0.0, ""},
                      NumberCase{"86400", 86400.0, ""},
                      NumberCase{"0x10", std::nullopt, "--seconds: expected a number, got \"0x10\""},
                      NumberCase{"inf", std::nullopt, "--seconds: expected a number, got \"inf\""},
                      NumberCase{"nan", std::nullopt, "--seconds: expected a number, got \"nan\""},
                      NumberCase{" 5", std::nullopt, "--seconds: expected a number, got \" 5\""},
                      NumberCase{"5s", std::nullopt, "--seconds: expected a number, got \"5s\""},
                      NumberCase{"1e", std::nullopt, "--seconds: expected a number, got \"1e\""},
                      NumberCase{"", std::nullopt, "--seconds: expected a number, got \"\""},
                      NumberCase{"1e19", std::nullopt, "--seconds: expected a number from 0 to 86400, got \"1e19\""},
                      NumberCase{"1e300", std::nullopt, "--seconds: expected a number from 0 to 86400, got \"1e300\""},
                      NumberCase{"1e999", std::nullopt, "--seconds: expected a number from 0 to 86400, got \"1e999\""},
                      NumberCase{"-1", std::nullopt, "--seconds: expected a number from 0 to 86400, got \"-1\""}));

// Stricter than GetNumber about signs: +3 is refused here, while +7 is accepted there. Only a
// lower limit is passed, so the upper one in the message is the largest signed 64-bit value, which
// the last case accepts.
TEST(CommandLine, WholeNumbersAreDecimalAndInRange) {
  for (const auto& [value, error] : std::vector<std::pair<std::string, std::string>>{
           {"0x10", "--seed: expected a whole number, got \"0x10\""},
           {"+3", "--seed: expected a whole number, got \"+3\""},
           {"-1", "--seed: expected a whole number from 0 to 9223372036854775807, got \"-1\""},
           {"99999999999999999999",
            "--seed: expected a whole number from 0 to 9223372036854775807, got "
            "\"99999999999999999999\""}}) {
    CommandLine cl = Make({"--seed", value});
    ASSERT_TRUE(cl.Parse());
    EXPECT_EQ(cl.GetInteger("seed", 0), std::nullopt) << value;
    ASSERT_EQ(cl.Errors().size(), 1u) << value;
    EXPECT_EQ(cl.Errors().front(), error);
  }
  CommandLine cl = Make({"--seed", "9223372036854775807"});
  ASSERT_TRUE(cl.Parse());
  EXPECT_EQ(cl.GetInteger("seed", 0), 9223372036854775807LL);
}

// With steps of 0.01, the second call brings the total to 0.011: one step runs and 0.001 stays, a
// tenth of a step, hence Alpha 0.1. The stall of 1.0 would be 100 steps but gives 5, and the final
// call with no time gives 0, which proves the surplus was not kept for later.
TEST(FixedStepClock, CarriesLeftoverAndCapsCatchUp) {
  FixedStepClock clock(0.01, 5);
  EXPECT_EQ(clock.Advance(0.005), 0);
  EXPECT_EQ(clock.Advance(0.006), 1);  // 0.011 in all
  EXPECT_NEAR(clock.Alpha(), 0.1, 1e-6);
  EXPECT_EQ(clock.Advance(1.0), 5);  // a stall: at most five steps, the rest dropped
  EXPECT_EQ(clock.Advance(0.0), 0);
}
