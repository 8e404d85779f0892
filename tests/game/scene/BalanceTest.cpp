/*
 * Feeds hand-built input to the balance tooling and checks what comes out, without playing a game.
 * Data goes through it in two stages: ReadBalanceRun turns a JSON report into a BalanceRun, and
 * SummarizeBalance folds a list of such runs into JSON per level, which PrintBalanceTable then
 * prints. The second stage is tested on runs filled in by hand, so a fault in reading reports
 * cannot disturb it. The profiles test stands apart and loads a balance.json that it writes into a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/ContentDiagnostics.h"
#include "game/scene/BalanceProfiles.h"
#include "game/scene/BalanceRun.h"
#include "tests/game/GameTestSupport.h"

namespace {

// Builds the smallest report that ReadBalanceRun needs here. A null outcome leaves levelSeconds
// empty, which stands for a level that never ended, and time is then the one duration left.
// Entries of extra are copied into tally under their own keys; the default is a null value, over
// which the loop makes no pass.
nlohmann::json Report(const char* outcome, double seconds, int wavesStarted, nlohmann::json extra = {}) {
  nlohmann::json tally = {{"levelSeconds", nlohmann::json::array()}};
  if (outcome) tally["levelSeconds"].push_back({{"level", 1}, {"outcome", outcome}, {"seconds", seconds}});
  for (auto it = extra.begin(); it != extra.end(); ++it) tally[it.key()] = *it;
  return {{"time", 900.0}, {"waves", {{"started", wavesStarted}}}, {"tally", tally}};
}

}  // namespace

// A run's report becomes its outcome: a win, a loss by the character or the train, or the time
// limit; the seconds of the level, the waves reached and the damage by variant.
TEST(Balance, ReadsEachOutcomeFromARunReport) {
  using game::LevelFlow;
  const game::BalanceRun won = game::ReadBalanceRun(1, 3, Report("completed", 250.5, 7), LevelFlow::Track);
  EXPECT_TRUE(won.finished);
  EXPECT_TRUE(won.completed);
  EXPECT_DOUBLE_EQ(won.seconds, 250.5);
  EXPECT_EQ(won.reached, 7);
  EXPECT_EQ(won.failedBy, "");

  // Both losses have the outcome "failed"; the failedByTrain count in the tally tells them apart.
  // Without that key the loss is put down to the character, as the next run shows.
  const game::BalanceRun byTrain =
      game::ReadBalanceRun(1, 4, Report("failed", 90.0, 2, {{"failedByTrain", 1}}), LevelFlow::Track);
  EXPECT_FALSE(byTrain.completed);
  EXPECT_EQ(byTrain.failedBy, "train");
  const game::BalanceRun byCharacter = game::ReadBalanceRun(1, 5, Report("failed", 90.0, 2), LevelFlow::Track);
  EXPECT_EQ(byCharacter.failedBy, "character");

  // With no level entry the run is unfinished and its seconds come from the report's time, 900,
  // not from the 0.0 passed here. The variant's name is what follows "damageFrom." in the key.
  const game::BalanceRun timedOut = game::ReadBalanceRun(
      2, 6, Report(nullptr, 0.0, 4, {{"damageFrom.Brute", 30.0}, {"damageFrom.Runner", 12.5}}), LevelFlow::Track);
  EXPECT_FALSE(timedOut.finished);
  EXPECT_DOUBLE_EQ(timedOut.seconds, 900.0);
  EXPECT_EQ(timedOut.damageByVariant["Brute"], 30.0);

  // In the Node flow progress is counted in cleared rooms: reached is 5 although no wave was
  // started. The Track runs above take it from the started waves.
  const game::BalanceRun rooms =
      game::ReadBalanceRun(1, 1, Report("completed", 300.0, 0, {{"roomsCleared", 5}}), LevelFlow::Node);
  EXPECT_EQ(rooms.reached, 5);
}

// The summary counts wins, quartiles of the level's seconds, causes of failure and the variant
// that did the most damage over all runs of a level; a run that could not be played counts as
// an error, not as a loss.
TEST(Balance, SummarizesTheRunsOfEachLevel) {
  std::vector<game::BalanceRun> runs;
  // Here "timeout" is a marker for the helper, not a value that reaches the run: it clears
  // finished and leaves failedBy empty, so the summary has to work out the timeout from those
  // fields. A null failedBy means a win, and it is tested before a std::string is made from it,
  // which must not be given a null pointer.
  const auto add = [&](int level, bool completed, double seconds, const char* failedBy, double brute) {
    game::BalanceRun r;
    r.level = level;
    r.finished = failedBy == nullptr || std::string(failedBy) != "timeout";
    r.completed = completed;
    r.seconds = seconds;
    r.failedBy = failedBy && std::string(failedBy) != "timeout" ? failedBy : "";
    r.damageByVariant = {{"Brute", brute}, {"Runner", 10.0}};
    runs.push_back(r);
  };
  add(1, true, 200, nullptr, 0);
  add(1, true, 300, nullptr, 0);
  add(1, false, 100, "character", 20);
  add(1, false, 900, "timeout", 5);
  // The failed run has an error and no damage or seconds of its own, so it must stay out of the
  // run count, the quartiles and the damage totals.
  game::BalanceRun broken;
  broken.level = 1;
  broken.error = "the run failed";
  runs.push_back(broken);
  add(2, false, 50, "train", 1);

  const nlohmann::json s = game::SummarizeBalance(runs, {"Pine Valley", "Red Canyon"});
  ASSERT_EQ(s["levels"].size(), 2u);
  const nlohmann::json& one = s["levels"][0];
  EXPECT_EQ(one["name"], "Pine Valley");
  // Five runs of level 1 were added, but the broken one counts under errors, which leaves 4 and a
  // win rate of 2 / 4 = 0.5.
  EXPECT_EQ(one["runs"], 4);
  EXPECT_EQ(one["errors"], 1);
  EXPECT_EQ(one["wins"], 2);
  EXPECT_DOUBLE_EQ(one["winRate"].get<double>(), 0.5);
  // The sorted seconds are 100, 200, 300, 900, and quartiles are interpolated between neighbours.
  // The median is halfway from 200 to 300; q1 lies at position 0.75, so 100 + 0.75 * 100 = 175; q3
  // lies at position 2.25, so 300 + 0.25 * 600 = 450. The timed-out run takes part with its 900.
  EXPECT_DOUBLE_EQ(one["seconds"]["median"].get<double>(), 250.0);
  EXPECT_DOUBLE_EQ(one["seconds"]["q1"].get<double>(), 175.0);
  EXPECT_DOUBLE_EQ(one["seconds"]["q3"].get<double>(), 450.0);
  EXPECT_EQ(one["failures"]["character"], 1);
  EXPECT_EQ(one["failures"]["timeout"], 1);
  EXPECT_EQ(one["mostDamaging"], "Runner");  // 40 against the brutes' 25
  EXPECT_EQ(s["levels"][1]["failures"]["train"], 1);

  std::ostringstream table;
  game::PrintBalanceTable(s, table);
  EXPECT_NE(table.str().find("Pine Valley"), std::string::npos);
}

// The returning players are read in level order with located errors.
TEST(Balance, ReturningPlayersAreReadWithLocatedErrors) {
  gametest::TempFolder temp;
  // The temporary stream is closed at the end of the statement, so the text is on disk before Load
  // reads it. A later call replaces the whole file.
  const auto write = [&](const char* text) { std::ofstream(temp.path() / "balance.json") << text; };

  write(R"({"maxSecondsPerRun": 600, "returningPlayer": [{"fromLevel": 1},
           {"fromLevel": 4, "coins": 150, "talents": ["A"], "weapons": ["Shotgun"], "weapon": "Shotgun"}]})");
  game::BalanceProfiles profiles;
  engine::content::ContentDiagnostics d;
  ASSERT_TRUE(profiles.Load(temp.path(), d)) << d.Report();
  EXPECT_EQ(profiles.maxSecondsPerRun, 600.0);
  // A level without an entry of its own gets the last one that starts at or before it: 3 falls
  // back to the entry from level 1, and 9 to the one from level 4.
  EXPECT_EQ(profiles.For(3).fromLevel, 1);
  EXPECT_EQ(profiles.For(4).coins, 150.0f);
  EXPECT_EQ(profiles.For(9).weapon, "Shotgun");

  struct Bad {
    const char* text;
    const char* mentions;
  };
  // The expected mention holds the index of the entry at fault; for levels out of order that is
  // the later one, [1]. The last case shows that returningPlayer itself is required.
  for (const Bad& c :
       {Bad{R"({"returningPlayer": [{"fromLevel": 3}, {"fromLevel": 2}]})", "returningPlayer[1].fromLevel"},
        Bad{R"({"maxSecondsPerRun": -1, "returningPlayer": []})", "maxSecondsPerRun"},
        Bad{R"({"returningPlayer": [{"fromLevel": 1, "coins": -5}]})", "returningPlayer[0].coins"},
        Bad{R"({"returningPlayer": [{"fromLevel": 1, "talents": "A"}]})", "returningPlayer[0].talents"},
        Bad{R"({})", "returningPlayer"}}) {
    write(c.text);
    // New diagnostics for each case keep an earlier case's message from satisfying the search
    // below.
    engine::content::ContentDiagnostics bad;
    game::BalanceProfiles p;
    EXPECT_FALSE(p.Load(temp.path(), bad)) << c.text;
    EXPECT_NE(bad.Report().find(c.mentions), std::string::npos) << bad.Report();
    EXPECT_NE(bad.Report().find("content/balance.json"), std::string::npos) << bad.Report();
  }
}
