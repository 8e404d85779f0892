#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "game/core/Log.h"
#include "game/services/JsonlAnalyticsService.h"

namespace fs = std::filesystem;
using game::JsonlAnalyticsService;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class AnalyticsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device device;
    dir_ = fs::temp_directory_path() / ("railguard-analytics-" + std::to_string(device()) + std::to_string(device()));
    fs::create_directories(dir_ / "data");
    file_ = dir_ / "data" / "analytics.jsonl";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path Aside() const { return fs::path(file_.string() + ".not-a-file-1"); }

  fs::path dir_;
  fs::path file_;
  game::LogCapture log_;
};

}  // namespace

TEST_F(AnalyticsFile, NumberingGoesOnAfterEarlierSessions) {
  {
    JsonlAnalyticsService a(file_, 0);
    a.StartAnalytics();
    a.ReportLevelStarted(1);
  }
  JsonlAnalyticsService b(file_, 0);
  b.StartAnalytics();
  EXPECT_EQ(ReadAll(file_),
            "{\"event\":\"start\",\"n\":1}\n{\"event\":\"level_started\",\"level\":1,\"n\":2}\n"
            "{\"event\":\"start\",\"n\":3}\n");
  EXPECT_TRUE(log_.Messages().empty());
}

// A session killed in the middle of a line: the next one's first report starts a line of its own.
TEST_F(AnalyticsFile, ATornLastLineIsEndedBeforeTheNextReport) {
  std::ofstream(file_, std::ios::binary) << "{\"event\":\"start\",\"n\":1}\n{\"event\":\"lev";
  JsonlAnalyticsService a(file_, 0);
  a.StartAnalytics();
  EXPECT_EQ(ReadAll(file_), "{\"event\":\"start\",\"n\":1}\n{\"event\":\"lev\n{\"event\":\"start\",\"n\":3}\n");
}

namespace {
struct InTheWay {
  const char* name;
  // Puts something other than a regular file at `file`; `outside` is a file out of the data
  // folder that must stay as it is.
  void (*make)(const fs::path& file, const fs::path& outside);
};
void PrintTo(const InTheWay& c, std::ostream* os) { *os << c.name; }
class AnalyticsInTheWay : public AnalyticsFile, public ::testing::WithParamInterface<InTheWay> {};
}  // namespace

// Each of these blocked the start for good, filled memory without end or wrote outside the data
// folder: now the thing in the way is set aside and a fresh file started.
TEST_P(AnalyticsInTheWay, IsSetAsideAndAFreshFileStarted) {
  const fs::path outside = dir_ / "outside.txt";
  std::ofstream(outside) << "not yours\n";
  GetParam().make(file_, outside);
  {
    JsonlAnalyticsService a(file_, 0);
    a.StartAnalytics();
    EXPECT_EQ(a.LinesWritten(), 1);
  }
  EXPECT_EQ(ReadAll(outside), "not yours\n");
  EXPECT_EQ(fs::symlink_status(file_).type(), fs::file_type::regular);
  EXPECT_EQ(ReadAll(file_), "{\"event\":\"start\",\"n\":1}\n");
  EXPECT_NE(fs::symlink_status(Aside()).type(), fs::file_type::not_found);
  ASSERT_EQ(log_.Messages().size(), 1u);
  EXPECT_NE(log_.Messages()[0].find("set aside as"), std::string::npos) << log_.Messages()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AnalyticsInTheWay,
    ::testing::Values(
        InTheWay{"Fifo", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        InTheWay{"LinkToAFileOutside", [](const fs::path& f, const fs::path& o) { fs::create_symlink(o, f); }},
        InTheWay{"LinkToAnEndlessDevice",
                 [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/zero", f); }},
        InTheWay{"DanglingLink",
                 [](const fs::path& f, const fs::path& o) { fs::create_symlink(o.parent_path() / "new.txt", f); }},
        InTheWay{"Folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }}),
    [](const ::testing::TestParamInfo<InTheWay>& p) { return std::string(p.param.name); });

TEST_F(AnalyticsFile, AFolderThatCannotBeWrittenCostsTheReportsNotTheGame) {
  file_ = dir_ / "no" / "such" / "analytics.jsonl";
  JsonlAnalyticsService a(file_, 0);
  a.StartAnalytics();
  a.ReportLevelFailed("Death");
  EXPECT_EQ(a.LinesWritten(), 0);
  EXPECT_EQ(log_.Messages().size(), 1u);
}
