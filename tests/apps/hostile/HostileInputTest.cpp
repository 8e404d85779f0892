// The shipped executables on hostile input: damaged content, odd saved values, links and special
// files in the data folder, bad arguments. Each case runs the real railguard-sim (and, where a
// display can be had, railguard) and checks that it ends by itself, with a located error or a
// clean run, and that nothing saved or outside is lost or written.
//
// RAILGUARD_SIM=path runs the cases against another build of railguard-sim.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/SqliteKeyValueStore.h"
#include "game/scene/ContentPaths.h"
#include "tests/game/GameTestSupport.h"

#ifndef RAILGUARD_SIM_EXECUTABLE
#error "RAILGUARD_SIM_EXECUTABLE must name the railguard-sim binary"
#endif

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Longer than any sound case takes under the sanitizers; a case that reaches it has hung.
constexpr const char* kTimeoutSeconds = "120";
constexpr int kHung = 128 + 9;

std::string Sim() {
  const char* other = std::getenv("RAILGUARD_SIM");
  return other && *other ? other : RAILGUARD_SIM_EXECUTABLE;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Outcome {
  int exitCode = -1;  // 128 + N when the program died of signal N
  std::string out;
  std::string err;
};

// Runs `args` with the environment changed by `env` (a value of nullopt removes the variable),
// its output kept in files of `dir`.
Outcome Launch(const std::vector<std::string>& args, const fs::path& dir,
               const std::map<std::string, std::optional<std::string>>& env = {}) {
  std::vector<std::string> argv{"timeout", "-s", "KILL", kTimeoutSeconds};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    if (env.count(name) == 0) envs.push_back(entry);
  }
  for (const auto& [name, value] : env) {
    if (value) envs.push_back(name + "=" + *value);
  }
  std::vector<char*> cargv, cenv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  for (std::string& e : envs) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  const fs::path out = dir / "stdout.txt";
  const fs::path err = dir / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Outcome o;
  const int rc = posix_spawnp(&pid, "timeout", &actions, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    o.err = std::string("cannot start: ") + std::strerror(rc);
    return o;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  o.out = ReadAll(out);
  o.err = ReadAll(err);
  return o;
}

std::string Describe(const Outcome& o) {
  return "exit " + std::to_string(o.exitCode) + "\nstderr:\n" + o.err.substr(0, 4000) + "\nstdout:\n" +
         o.out.substr(0, 2000);
}

// A copy of the shipped content, a data folder and a folder outside both, per test.
class Hostile : public ::testing::Test {
 protected:
  void SetUp() override {
    content_ = temp_.path() / "content";
    data_ = temp_.path() / "data";
    outside_ = temp_.path() / "outside";
    fs::copy(game::DefaultContentDir(), content_, fs::copy_options::recursive);
    fs::create_directories(data_);
    fs::create_directories(outside_);
  }

  Outcome Validate() { return Launch({Sim(), "validate", "--content", content_.string()}, temp_.path()); }
  Outcome RunSim(std::vector<std::string> extra = {}, const std::map<std::string, std::optional<std::string>>& env = {},
                 bool withDataDir = true) {
    std::vector<std::string> args{Sim(), "run", "--seconds", "2", "--content", content_.string()};
    if (withDataDir) {
      args.push_back("--data-dir");
      args.push_back(data_.string());
    }
    args.insert(args.end(), extra.begin(), extra.end());
    return Launch(args, temp_.path(), env);
  }
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = ReadAll(content_ / file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(content_ / file, std::ios::trunc | std::ios::binary) << text;
  }
  void Set(const std::string& file, const std::string& pointer, const nlohmann::json& value) {
    nlohmann::json doc = nlohmann::json::parse(ReadAll(content_ / file), nullptr, true, true);
    doc[nlohmann::json::json_pointer(pointer)] = value;
    std::ofstream(content_ / file, std::ios::trunc) << doc.dump(2);
  }
  fs::path Prefs() const { return data_ / "prefs.sqlite"; }
  fs::path Analytics() const { return data_ / "analytics.jsonl"; }
  static nlohmann::json Report(const Outcome& o) { return nlohmann::json::parse(o.out, nullptr, false); }

  gametest::TempFolder temp_;
  fs::path content_, data_, outside_;
};

// The output must locate the problem and end with exit code 2, not a signal.
void ExpectRefused(const Outcome& o, const std::string& located) {
  EXPECT_EQ(o.exitCode, 2) << Describe(o);
  EXPECT_NE(o.err.find(located), std::string::npos) << "expected: " << located << "\n" << Describe(o);
}

}  // namespace

// 1: a number too large for a double anywhere in content.
TEST_F(Hostile, ANumberBeyondADoubleIsALocatedErrorForValidateAndRun) {
  Replace("enemies.json", "\"moveSpeed\": 1,", "\"moveSpeed\": 1e999,");
  const std::string located = "content/enemies.json: number out of range at line 8, column 26: 1e999";
  ExpectRefused(Validate(), located);
  ExpectRefused(RunSim(), located);
}

// 2: a data folder whose name is not UTF-8, given or reached through HOME.
TEST_F(Hostile, ADataFolderNamedInLatin1RunsAndSavesToTheEnd) {
  data_ = temp_.path() /
          "donn\xE9"
          "es";
  const Outcome o = RunSim({"--autopilot"});
  ASSERT_EQ(o.exitCode, 0) << Describe(o);
  const nlohmann::json report = Report(o);
  ASSERT_FALSE(report.is_discarded()) << o.out;
  EXPECT_NE(report["dataFolder"].get<std::string>().find("donn"), std::string::npos);
  // The shutdown's final save happened: the kept keys are in the store.
  engine::SqliteKeyValueStore store(Prefs(), [](const std::string&) {});
  EXPECT_TRUE(store.HasKey("CurrentGameLevel"));
  EXPECT_TRUE(store.HasKey("_SoundOn"));

  const fs::path home = temp_.path() / "h\xF6me";
  fs::create_directories(home);
  const Outcome viaHome = RunSim({}, {{"HOME", home.string()}, {"XDG_DATA_HOME", std::nullopt}}, false);
  ASSERT_EQ(viaHome.exitCode, 0) << Describe(viaHome);
  EXPECT_TRUE(fs::exists(home / ".local" / "share" / "railguard" / "prefs.sqlite"));
}

// 3: names of content files that lead out of the content folder.
TEST_F(Hostile, ContentNamesThatLeadOutAreRefusedAndNothingOutsideIsEchoed) {
  std::ofstream(temp_.path() / "outside.json") << "{\"levelName\": \"Outside\"}";
  Set("levels/levels.json", "/levels/0", "../../outside.json");
  Set("levels/levels.json", "/props", "/etc/passwd");
  const Outcome o = Validate();
  ExpectRefused(o,
                "content/levels/levels.json: levels[0]: \"../../outside.json\": must stay inside the content folder");
  ExpectRefused(o, "content/levels/levels.json: props: \"/etc/passwd\": must be a name relative to the content folder");
  EXPECT_EQ(o.out.find("content OK"), std::string::npos);
  EXPECT_EQ(o.err.find("root"), std::string::npos) << o.err;
}

TEST_F(Hostile, AContentFileLinkedOutOfTheFolderIsRefused) {
  std::ofstream(temp_.path() / "outside.json") << "{}";
  Set("levels/levels.json", "/props", "elsewhere.json");
  fs::create_symlink(temp_.path() / "outside.json", content_ / "levels" / "elsewhere.json");
  ExpectRefused(Validate(), "content/levels/levels.json: props: \"elsewhere.json\": leads outside the content folder");
}

// 4: FIFOs and endless devices where files are read.
TEST_F(Hostile, AFifoAsTheAnalyticsFileNeitherBlocksNorIsLost) {
  ASSERT_EQ(::mkfifo(Analytics().c_str(), 0600), 0);
  const Outcome o = RunSim({"--autopilot"});
  ASSERT_EQ(o.exitCode, 0) << Describe(o);
  EXPECT_EQ(fs::symlink_status(Analytics()).type(), fs::file_type::regular);
  EXPECT_EQ(fs::symlink_status(data_ / "analytics.jsonl.not-a-file-1").type(), fs::file_type::fifo);
  EXPECT_NE(ReadAll(Analytics()).find("\"event\":\"start\""), std::string::npos);
}

TEST_F(Hostile, EndlessDevicesAreNeverRead) {
  fs::create_symlink("/dev/zero", Analytics());
  const Outcome run = RunSim();
  ASSERT_EQ(run.exitCode, 0) << Describe(run);
  EXPECT_EQ(fs::symlink_status(Analytics()).type(), fs::file_type::regular);

  fs::remove(content_ / "sounds.json");
  fs::create_symlink("/dev/zero", content_ / "sounds.json");
  ExpectRefused(Validate(), "content/sounds.json: cannot read the file: it is a device, not a regular file");
  fs::remove(content_ / "sounds.json");
  ASSERT_EQ(::mkfifo((content_ / "sounds.json").c_str(), 0600), 0);
  ExpectRefused(Validate(), "content/sounds.json: cannot read the file: it is a FIFO, not a regular file");
}

// 5: links in the data folder that lead out of it.
TEST_F(Hostile, LinksInTheDataFolderAreNeverWrittenThrough) {
  const fs::path theirStore = outside_ / "theirs.sqlite";
  {
    engine::SqliteKeyValueStore theirs(theirStore, [](const std::string&) {});
    theirs.SetInt("theirs", 1);
    theirs.Save();
  }
  const std::string storeBefore = ReadAll(theirStore);
  const fs::path theirLog = outside_ / "log.txt";
  std::ofstream(theirLog) << "their log\n";
  fs::create_symlink(theirStore, Prefs());
  fs::create_symlink(theirLog, Analytics());

  const Outcome o = RunSim({"--autopilot"});
  ASSERT_EQ(o.exitCode, 0) << Describe(o);
  EXPECT_EQ(ReadAll(theirStore), storeBefore);
  EXPECT_FALSE(fs::exists(theirStore.string() + "-wal") && fs::file_size(theirStore.string() + "-wal") > 0);
  EXPECT_EQ(ReadAll(theirLog), "their log\n");
  EXPECT_EQ(fs::symlink_status(Prefs()).type(), fs::file_type::regular);
  EXPECT_EQ(fs::symlink_status(Analytics()).type(), fs::file_type::regular);
  EXPECT_EQ(fs::symlink_status(data_ / "prefs.sqlite.damaged-1").type(), fs::file_type::symlink);
  EXPECT_NE(o.err.find("set aside"), std::string::npos) << o.err;
}

// 6: saved values of an unexpected type are read where the meaning is clear, else kept aside.
TEST_F(Hostile, SavedValuesOfAnotherTypeAreNotLost) {
  {
    engine::SqliteKeyValueStore store(Prefs(), [](const std::string&) {});
    store.SetInt("ResourceAmountCoins", 500);
    store.SetString("CurrentGameLevel", "abc");
    store.SetFloat("HighestGameLevel", 2.7f);
    store.Save();
  }
  const Outcome o = RunSim();
  ASSERT_EQ(o.exitCode, 0) << Describe(o);
  const nlohmann::json report = Report(o);
  ASSERT_FALSE(report.is_discarded()) << o.out;
  EXPECT_EQ(report["resources"]["Coins"], 500.0);
  EXPECT_EQ(report["level"]["CurrentGameLevel"], 0);
  EXPECT_NE(o.err.find("\"CurrentGameLevel\" is the string \"abc\", not a whole number"), std::string::npos) << o.err;
  engine::SqliteKeyValueStore store(Prefs(), [](const std::string&) {});
  EXPECT_EQ(store.GetFloat("ResourceAmountCoins"), 500.0f);
  // What could not be read is still in the file, aside.
  EXPECT_NE(ReadAll(Prefs()).find("abc"), std::string::npos);
}

TEST_F(Hostile, ALevelCounterAtTheLargestIntPlays) {
  {
    engine::SqliteKeyValueStore store(Prefs(), [](const std::string&) {});
    store.SetInt("CurrentGameLevel", 2147483647);
    store.SetInt("HighestGameLevel", 2147483647);
    store.Save();
  }
  const Outcome o = RunSim({"--autopilot"});
  ASSERT_EQ(o.exitCode, 0) << Describe(o);
  // The home screen's carousel opens on the counter's level among the three (2147483647 modulo
  // 3 is the second) and makes that the level to play; nothing overflows on the way.
  EXPECT_NE(ReadAll(Analytics()).find("\"event\":\"level_started\",\"level\":2,"), std::string::npos)
      << ReadAll(Analytics());
}

// 7: arguments are decimal and in range.
TEST_F(Hostile, ArgumentsOutOfRangeOrNotDecimalAreRefused) {
  for (const auto& [value, message] : std::vector<std::pair<std::string, std::string>>{
           {"1e300", "--seconds: expected a number from 0 to 86400, got \"1e300\""},
           {"1e19", "--seconds: expected a number from 0 to 86400, got \"1e19\""},
           {"0x10", "--seconds: expected a number, got \"0x10\""},
           {"inf", "--seconds: expected a number, got \"inf\""}}) {
    const Outcome o = RunSim({"--seconds", value});
    ExpectRefused(o, message);
    EXPECT_TRUE(o.out.empty()) << value;
  }
  ExpectRefused(RunSim({"--seed", "-1"}), "--seed: expected a whole number from 0 to");
}

// 8: a torn last line of the analytics file.
TEST_F(Hostile, ATornAnalyticsLineIsNotGluedToTheNextStart) {
  std::ofstream(Analytics(), std::ios::binary) << "{\"event\":\"start\",\"n\":1}\n{\"event\":\"level_sta";
  const Outcome o = RunSim();
  ASSERT_EQ(o.exitCode, 0) << Describe(o);
  const std::string text = ReadAll(Analytics());
  EXPECT_NE(text.find("{\"event\":\"level_sta\n{\"event\":\"start\",\"n\":3}\n"), std::string::npos) << text;
}

// 9: content that each file allows but play does not, and what an error echoes.
TEST_F(Hostile, ContentThatBreaksPlayIsRefused) {
  Set("ui/ui.json", "/canvases", nlohmann::json::array());
  Set("player_data.json", "/properties/0/property/initialValue", -100);
  Set("enemies.json", "/Scaling/byType/Normal/moveSpeed", 1e300);
  Set("levels/levels.json", "/levels/1", "red_canion.json");
  const Outcome o = Validate();
  ExpectRefused(o, "content/ui/ui.json: canvases: needs at least one canvas");
  ExpectRefused(o, "content/player_data.json: properties[0].property: PlayerHealth must be at least 1");
  ExpectRefused(o, "content/enemies.json: Scaling.byType.Normal.moveSpeed: number out of range for a 32-bit float");
  ExpectRefused(o,
                "content/levels/red_canion.json: cannot open the file (named at content/levels/levels.json: "
                "levels[1])");
  ExpectRefused(RunSim(), "content/ui/ui.json: canvases: needs at least one canvas");
}

TEST_F(Hostile, AHugeBadValueIsEchoedOnlyInPart) {
  Set("levels/red_canyon.json", "/scenery/ground/color", std::string(15 << 20, 'A'));
  const Outcome o = Validate();
  ExpectRefused(o, "content/levels/red_canyon.json: scenery.ground.color: expected a colour");
  EXPECT_LT(o.err.size(), 4096u) << o.err.size();
}

// The sound run the cases above are measured against.
TEST_F(Hostile, TheShippedContentValidatesAndRuns) {
  const Outcome v = Validate();
  EXPECT_EQ(v.exitCode, 0) << Describe(v);
  const Outcome r = RunSim({"--autopilot"});
  EXPECT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_NE(r.exitCode, kHung);
}

// A first look: --help names the commands and the options and succeeds; an unknown option is
// refused with the same help.
TEST_F(Hostile, HelpNamesTheCommandsAndTheOptions) {
  const Outcome help = Launch({Sim(), "--help"}, temp_.path());
  EXPECT_EQ(help.exitCode, 0) << Describe(help);
  for (const char* part : {"railguard-sim replay FILE", "railguard-sim validate", "--seconds VALUE", "--help"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part << "\n" << Describe(help);
  }
  const Outcome wrong = Launch({Sim(), "--hepl"}, temp_.path());
  ExpectRefused(wrong, "unknown option --hepl");
  EXPECT_NE(wrong.err.find("railguard-sim balance --levels A-B"), std::string::npos) << Describe(wrong);
}
