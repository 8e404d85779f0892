/*
 * Plays a session, records it, and checks that the recording leads to the same end when played
 * again. One run leaves saves behind, a second is recorded on top of them, and a third replays the
 * recording in a data folder of its own, so the starting saves, the seed and the queued command
 * all have to travel inside the recording. State hash and report are then compared. The remaining
 * tests cover the parts this rests on: the session description kept as meta lines, the refusal of
 * broken or mismatching recordings, and the fingerprint that tells content folders apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/content/ContentDiagnostics.h"
#include "engine/input/InputRecording.h"
#include "game/scene/GameApp.h"
#include "game/scene/SessionRecording.h"
#include "tests/game/GameTestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What a report says about play: everything but where it ran and who pressed the buttons.
nlohmann::json PlayPart(nlohmann::json report) {
  // The report is taken by value, so the caller's copy keeps these keys. Autopilot has to go
  // because the recorded run turns it on and the replay does not.
  for (const char* key : {"autopilot", "dataFolder", "replay", "perf"}) report.erase(key);
  return report;
}

}  // namespace

// A session played by the autopilot through the real input, on a data folder that already holds
// saves, with a developer's command in the middle, replays headless to the same state, and the
// replay leaves the player's saves as they were.
TEST(SessionReplay, ARecordedSessionReplaysToTheSameStateAndReport) {
  // Declared ahead of the three games, so the check for an empty log at the end covers them all.
  game::LogCapture log;
  gametest::TempFolder temp;
  const fs::path data = temp.path() / "data";
  const fs::path file = temp.path() / "session.input";
  engine::content::ContentDiagnostics d;
  {
    // The inner block destroys this game before the next one opens the same data folder.
    game::GameApp first;  // leaves coins, kills and counters behind
    game::GameOptions options;
    options.dataDir = data;
    options.autopilot = true;
    options.seed = 4;
    ASSERT_TRUE(first.Init(options, d)) << d.Report();
    for (int i = 0; i < 40 * 60; ++i) first.Step();
    first.Shutdown();
  }

  nlohmann::json recorded;
  std::uint64_t recordedHash = 0;
  {
    game::GameApp app;
    game::GameOptions options;
    options.dataDir = data;
    options.autopilot = true;
    // Differs from the first run's 4, so finding 9 in the recording later shows that the seed
    // belongs to this run.
    options.seed = 9;
    ASSERT_TRUE(app.Init(options, d)) << d.Report();
    std::string error;
    ASSERT_TRUE(app.StartRecording(file, error)) << error;
    for (int i = 0; i < 50 * 60; ++i) {
      // Queued just before step 1800 of 3000, so the replay must apply it at the right step and
      // not merely at the start.
      if (i == 30 * 60) app.QueueCommand("give Coins 250");
      app.Step();
    }
    // Report and hash are read before Shutdown, as they are for the replay below, so both sides
    // are compared at the same point of their lives.
    recorded = app.Report();
    recordedHash = app.StateHash();
    app.Shutdown();
  }
  // Taken after the recorded run has shut down, so a later difference could only come from the
  // replay.
  const std::string savesBefore = Bytes(data / "prefs.sqlite");

  std::string error;
  std::optional<engine::InputRecording> recording = engine::InputRecording::Load(file.string(), &error);
  ASSERT_TRUE(recording) << error;
  // The length counts steps: 50 * 60 = 3000, one for each Step of the recorded run.
  ASSERT_EQ(recording->Length(), 50 * 60);
  ASSERT_EQ(recording->Commands().size(), 1u);
  std::optional<game::SessionInfo> session = game::SessionInfo::FromRecording(*recording, error);
  ASSERT_TRUE(session) << error;
  EXPECT_EQ(session->seed, 9u);
  EXPECT_FALSE(session->savedValues.empty());

  game::GameApp replay;
  game::GameOptions options;
  options.dataDir = temp.path() / "replay";
  // Moves the recording out, so anything needed from it, such as the session above, must be read
  // before this line. Seed and autopilot are left unset in these options.
  options.replay = std::make_shared<const engine::InputRecording>(std::move(*recording));
  ASSERT_TRUE(replay.Init(options, d)) << d.Report();
  while (replay.Replaying()) replay.Step();
  EXPECT_EQ(replay.StateHash(), recordedHash);
  EXPECT_EQ(PlayPart(replay.Report()), PlayPart(recorded));
  replay.Shutdown();
  EXPECT_EQ(Bytes(data / "prefs.sqlite"), savesBefore);
  EXPECT_TRUE(log.Messages().empty());
}

// A session is described by its meta lines, saved values of every type and odd key included,
// and a replay is refused with the first difference named.
TEST(SessionReplay, TheSessionDescriptionRoundTripsAndMismatchesAreNamed) {
  game::SessionInfo info;
  info.version = "0.1.0";
  info.content = "00112233aabbccdd";
  info.seed = 77;
  info.flow = game::LevelFlow::Node;
  // The first key contains "=" and ":", which also separate the parts of a saved line; the key
  // length stored in the line is what shows where such a key ends. The string value adds UTF-8
  // bytes, a space, "=" and "%".
  info.savedValues = {{"a=b:c d", game::SavedValue::Type::Int, -5, 0.0f, ""},
                      {"ResourceAmountCoins", game::SavedValue::Type::Float, 0, 41.25f, ""},
                      {"Name", game::SavedValue::Type::String, 0, 0.0f, "caf\xC3\xA9 =%"}};
  engine::InputRecording recording;
  for (const auto& [key, value] : info.ToMeta()) recording.SetMeta(key, value);
  std::string error;
  // Goes through the text form instead of reading the recording object directly, so writing and
  // parsing are both tested.
  auto parsed = engine::InputRecording::Parse(recording.ToText(), "mem", &error);
  ASSERT_TRUE(parsed) << error;
  auto back = game::SessionInfo::FromRecording(*parsed, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, 77u);
  EXPECT_EQ(back->flow, game::LevelFlow::Node);
  EXPECT_EQ(back->savedValues, info.savedValues);

  // No value means that the replay may go ahead. The next two calls change one argument each, so
  // each message has a single cause.
  EXPECT_EQ(game::ReplayMismatch(info, "0.1.0", "00112233aabbccdd"), std::nullopt);
  EXPECT_EQ(game::ReplayMismatch(info, "0.2.0", "00112233aabbccdd"),
            "the recording was made by version 0.1.0 of the game, this is version 0.2.0");
  EXPECT_EQ(game::ReplayMismatch(info, "0.1.0", "ffffffffffffffff"),
            "the recording was made with other content (fingerprint 00112233aabbccdd, the content here is "
            "ffffffffffffffff)");

  // Apart from the empty first row, each row is complete up to a single fault. In the last one the
  // key is said to be 9 characters long, but only "a=1" follows; in the one before, q is none of
  // the types i, f and s.
  struct Broken {
    const char* meta;
    const char* error;
  };
  for (const Broken& c : {Broken{"", "the recording does not say its version (no \"meta version=\" line)"},
                          Broken{"meta version=1\nmeta content=x\nmeta seed=-1\nmeta flow=track\n",
                                 "meta seed: expected a whole number, got \"-1\""},
                          Broken{"meta version=1\nmeta content=x\nmeta seed=1\nmeta flow=rail\n",
                                 "meta flow: expected track or node, got \"rail\""},
                          Broken{"meta version=1\nmeta content=x\nmeta seed=1\nmeta flow=node\nmeta saved.0=q:1:a=1\n",
                                 "meta saved.0: expected a saved value \"<i|f|s>:<key length>:<key>=<value>\""},
                          Broken{"meta version=1\nmeta content=x\nmeta seed=1\nmeta flow=node\nmeta saved.0=i:9:a=1\n",
                                 "meta saved.0: expected a saved value \"<i|f|s>:<key length>:<key>=<value>\""}}) {
    // With its header line in front, the text parses as a recording, so the refusal has to come
    // from FromRecording and not from Parse.
    auto rec = engine::InputRecording::Parse(std::string("railguard-input 1\n") + c.meta, "mem", &error);
    ASSERT_TRUE(rec) << error;
    EXPECT_FALSE(game::SessionInfo::FromRecording(*rec, error)) << c.meta;
    EXPECT_EQ(error, c.error) << c.meta;
  }
}

// Two content folders that differ in one byte, or in a file's name, differ in fingerprint.
TEST(SessionReplay, TheContentFingerprintSeesEveryByteAndName) {
  gametest::TempFolder temp;
  const fs::path dir = temp.path() / "content";
  fs::create_directories(dir / "levels");
  std::ofstream(dir / "a.json") << "{}";
  std::ofstream(dir / "levels" / "b.json") << "[1]";
  const std::string first = game::ContentFingerprint(dir);
  EXPECT_EQ(first.size(), 16u);
  EXPECT_EQ(game::ContentFingerprint(dir), first);
  // The new text is as long as the old one, so a fingerprint built on file sizes alone would miss
  // the change.
  std::ofstream(dir / "levels" / "b.json") << "[2]";
  const std::string changed = game::ContentFingerprint(dir);
  EXPECT_NE(changed, first);
  // The bytes stay the same here; only the name differs.
  fs::rename(dir / "levels" / "b.json", dir / "levels" / "c.json");
  EXPECT_NE(game::ContentFingerprint(dir), changed);
}
