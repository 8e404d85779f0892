// Content that each file's own checks let through but that breaks play, and values out of range:
// validate must refuse it with the file and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentDiagnostics.h"
#include "game/scene/GameApp.h"
#include "tests/game/GameTestSupport.h"

namespace fs = std::filesystem;

namespace {

// One row makes a single edit to the shipped content and names one issue that must follow. The
// edited file and the file blamed may differ: HomeScreenOfAnotherState edits ui/home.json, but the
// message is about content/ui/ui.json.
struct PlayCase {
  const char* name;
  // Relative to the content folder, without the "content/" that the messages put in front.
  const char* file;
  // Either a JSON pointer and the value to put there, or (pointer empty) a text to replace.
  const char* pointer;
  // Not read when pointer is empty; such rows pass nullptr.
  nlohmann::json value;
  // Must occur in the file, and only its first occurrence is replaced.
  const char* from;
  const char* to;
  // The whole text of the issue, so rewording a message in the loaders means changing it here too.
  const char* expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlayCase. Without it a failing row would be printed as raw bytes instead of by its name.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }
class PlayableContent : public ::testing::TestWithParam<PlayCase> {};

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST_P(PlayableContent, IsRefusedWithItsFileAndField) {
  const PlayCase& c = GetParam();
  gametest::TempFolder temp;
  // The edit goes into a copy, so the shipped files stay as they are and each row starts from
  // unedited content.
  fs::copy(game::DefaultContentDir(), temp.path(), fs::copy_options::recursive);
  const fs::path file = temp.path() / c.file;
  if (*c.pointer) {
    // The last two arguments let parse throw on bad JSON and skip comments in the file. The
    // comments are then lost from the copy when it is dumped.
    nlohmann::json doc = nlohmann::json::parse(Read(file), nullptr, true, true);
    // On a non-const document this also creates a key that does not exist. A row whose pointer no
    // longer fits the content is therefore caught by the missing message below, not here.
    doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before ValidateContent reads it.
    std::ofstream(file, std::ios::trunc) << doc.dump(2);
  } else {
    std::string text = Read(file);
    // Text replacement serves values that a JSON object cannot carry: 1e999 would become infinity
    // as a double, and dump writes infinity as null.
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    std::ofstream(file, std::ios::trunc) << text;
  }
  engine::content::ContentDiagnostics d;
  EXPECT_FALSE(game::ValidateContent(temp.path(), d));
  bool found = false;
  // Other issues may stand beside the expected one, since a single edit can upset more than one
  // check.
  for (const auto& issue : d.Issues()) found = found || issue.ToString() == c.expected;
  EXPECT_TRUE(found) << "expected: " << c.expected << "\ngot:\n" << d.Report();
}

// The two number rows take different routes for a reason. 1e300 fits a double (up to about
// 1.8e308) but not a float (about 3.4e38), so it can be set through a pointer, while 1e999 fits
// neither and must be written as text. The lambda at the end makes each name part of the test's
// name, so names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayableContent,
    ::testing::Values(
        PlayCase{"NoCanvases", "ui/ui.json", "/canvases", nlohmann::json::array(), "", "",
                 "content/ui/ui.json: canvases: needs at least one canvas: without one no screen shows and the game "
                 "never leaves home"},
        PlayCase{"NoFailScreen",
                 "ui/ui.json",
                 "/canvases/0/screens",
                 {"home.json", "game.json", "travel.json", "win.json"},
                 "",
                 "",
                 "content/ui/ui.json: canvases: no FailScreen screen for the state GameOver (its retry button plays "
                 "again after a loss)"},
        PlayCase{"HomeScreenOfAnotherState", "ui/home.json", "/screen/m_Screen", "GameOver", "", "",
                 "content/ui/ui.json: canvases: no HomeScreen screen for the state Idle (its play button starts the "
                 "level)"},
        PlayCase{"NoTransitionScreen", "ui/ui.json", "/canvases/2/screens", nlohmann::json::array(), "", "",
                 "content/ui/ui.json: canvases: no TransitionScreen screen (the travel's fade starts each room of the "
                 "node flow)"},
        PlayCase{"NegativePlayerHealth", "player_data.json", "/properties/0/property/initialValue", -100, "", "",
                 "content/player_data.json: properties[0].property: PlayerHealth must be at least 1 at every level "
                 "from 1 to 20 (is -100 at level 1)"},
        PlayCase{"ZeroTrainHealth", "train_data.json", "/properties/0/property/initialValue", 0, "", "",
                 "content/train_data.json: properties[0].property: TrainHealth must be at least 1 at every level from "
                 "1 to 20 (is 0 at level 1)"},
        PlayCase{"NumberBeyondDouble", "enemies.json", "", nullptr, "\"moveSpeed\": 1,", "\"moveSpeed\": 1e999,",
                 "content/enemies.json: number out of range at line 8, column 26: 1e999 is too large for a number"},
        PlayCase{"FloatBeyondFloat", "enemies.json", "/Scaling/byType/Normal/moveSpeed", 1e300, "", "",
                 "content/enemies.json: Scaling.byType.Normal.moveSpeed: number out of range for a 32-bit float (is "
                 "1e+300)"},
        PlayCase{"LevelOutsideTheFolder", "levels/levels.json", "/levels/0", "../../outside.json", "", "",
                 "content/levels/levels.json: levels[0]: \"../../outside.json\": must stay inside the content folder "
                 "(no \"..\")"},
        PlayCase{"NodeLevelAbsolute", "levels/node_flow.json", "/levels/0", "/etc/passwd", "", "",
                 "content/levels/node_flow.json: levels[0]: \"/etc/passwd\": must be a name relative to the content "
                 "folder, not an absolute path"},
        PlayCase{"ScreenOutsideTheFolder", "ui/ui.json", "/canvases/1/screens/0", "../../../etc/passwd", "", "",
                 "content/ui/ui.json: canvases[1].screens[0]: \"../../../etc/passwd\": must stay inside the content "
                 "folder (no \"..\")"}),
    [](const ::testing::TestParamInfo<PlayCase>& p) { return std::string(p.param.name); });
