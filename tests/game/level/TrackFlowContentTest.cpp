/*
 * Loads the track-flow content from the source tree and checks both sides of its validation: what
 * ships must load without an issue, and a single wrong value must be refused with an exact
 * message. The failure tests never touch the shipped files; each edits a throwaway copy, loads
 * that folder and searches the collected diagnostics for the expected text. Loading fills a
 * content object and a diagnostics object together, so a test reads the return value first and the
 * issues after it. Installing goes one step further and puts the wagon template into a registry,
 * which must accept it over a placeholder and refuse it over a real template.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <system_error>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/path/VertexPath.h"
#include "game/enemies/EnemiesData.h"
#include "game/level/TrackFlowContent.h"
#include "game/scene/TemplateRegistry.h"

namespace fs = std::filesystem;
using engine::content::ContentDiagnostics;
using game::TrackFlowContent;

namespace {

// The root comes from a build-time definition, so the tests find the content whatever folder they
// are started from.
const fs::path kContent = fs::path(RAILGUARD_SOURCE_DIR) / "content";

// A copy of the track-flow content in a temporary folder, for breaking one value at a time.
class ContentCopy {
 public:
  // Copies the train file and each entry of the levels folder, which is as much as a load without
  // an enemy catalogue needs here. The copy lies in a folder with another name, yet the expected
  // messages still begin with "content/": issues name files by their place in the content tree,
  // not by their path on disk.
  ContentCopy() {
    std::random_device device;
    // Two random draws in the name keep test processes that run at the same time from sharing a
    // folder.
    dir_ = fs::temp_directory_path() / ("railguard-track-" + std::to_string(device()) + std::to_string(device()));
    // One call creates both the root and its levels folder. It has to come first, because
    // copy_file does not create missing parent folders.
    fs::create_directories(dir_ / "levels");
    fs::copy_file(kContent / "train_scene.json", dir_ / "train_scene.json");
    // The iteration is not recursive and copy_file takes regular files, so a subfolder added under
    // levels would make this constructor throw until the copy learns to descend.
    for (const auto& entry : fs::directory_iterator(kContent / "levels")) {
      fs::copy_file(entry.path(), dir_ / "levels" / entry.path().filename());
    }
  }
  ~ContentCopy() {
    // With an error code, remove_all reports a failure instead of throwing it. An exception
    // leaving a destructor would end the whole test program, and a leftover temporary folder is
    // not worth that.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The object owns its folder on disk. Two copies would share one path, and the first to be
  // destroyed would delete the files under the other.
  ContentCopy(const ContentCopy&) = delete;
  ContentCopy& operator=(const ContentCopy&) = delete;

  const fs::path& dir() const { return dir_; }

  // Reads the whole file, replaces the value at a JSON pointer such as "/wagon/parts/0/scale", and
  // writes the document back. Object keys that do not exist are created on the way, so a mistyped
  // key adds a member instead of failing here; the test then misses its expected issue. Keys come
  // out sorted and re-indented, which means line numbers in the result do not match the shipped
  // file.
  void Set(const std::string& file, const std::string& pointer, const nlohmann::json& value) {
    nlohmann::json doc;
    // The temporary stream closes at the end of this statement, so the file is no longer open for
    // reading when it is truncated for writing below.
    std::ifstream(dir_ / file) >> doc;
    doc[nlohmann::json::json_pointer(pointer)] = value;
    std::ofstream(dir_ / file) << doc.dump(2);
  }
  // Replaces the file with raw text and no parsing, which is how a document that is not valid JSON
  // gets into the folder. Set could not produce one.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir_ / file) << text; }

 private:
  fs::path dir_;
};

// Compares the complete text of an issue: file, field and message. Further issues beside the
// expected one are allowed, since one bad value may upset several checks.
bool HasIssue(const ContentDiagnostics& diag, const std::string& expected) {
  for (const auto& issue : diag.Issues()) {
    if (issue.ToString() == expected) return true;
  }
  return false;
}

}  // namespace

// The baseline for the failure tests below: because the unedited content loads here, a refusal
// there can be put down to the one value that was changed.
TEST(TrackFlowContent, TheShippedContentIsSound) {
  ContentDiagnostics diag;
  TrackFlowContent content;
  // Stops the test on failure, since everything after it reads the loaded content.
  ASSERT_TRUE(content.Load(kContent, diag)) << diag.Report();
  ASSERT_EQ(content.levels.size(), 3u);
  for (const auto& level : content.levels) {
    SCOPED_TRACE(level->levelName);
    // The path is sampled from the level's own track description, so the lengths below are
    // measured along the curve and not between its anchors.
    const engine::VertexPath track(level->track);
    // Long enough for the level's waves, short enough that a train held up by none of them
    // reaches the end of the line (which ends the level) within eight minutes at cruise speed.
    EXPECT_GE(track.Length(), 600.0f);
    // Solved for the length, the bound is 1080 units. A track of 1079.1 units gives (1079.1 - 120)
    // / 2 = 479.55 seconds and just fits, so lengthening a level slightly can break this line.
    EXPECT_LE((track.Length() - 120.0f) / 2.0f, 480.0f);
    EXPECT_GE(level->waves.size(), 5u);
    // Together with the next check this places the checkpoints: at least one wave has one, and it
    // is not the last wave.
    EXPECT_TRUE(std::any_of(level->waves.begin(), level->waves.end(), [](const auto& w) { return w.hasCheckPoint; }));
    EXPECT_FALSE(level->waves.back().hasCheckPoint);
    EXPECT_FALSE(level->scenery.scatter.empty());
    EXPECT_FALSE(level->scenery.rows.empty());
    // A real bend: the heading turns by well over a right angle somewhere along the track.
    float lo = 360.0f, hi = -360.0f;
    // One sample every 50 units is enough to catch a long bend; a track of 1074 units is looked at
    // 22 times, from 0 to 1050.
    for (float d = 0.0f; d < track.Length(); d += 50.0f) {
      const glm::vec3 dir = track.GetDirectionAtDistance(d, engine::EndOfPathInstruction::Stop);
      // The heading is measured from +Z towards +X in degrees: a track running along +Z reads 0,
      // one along +X reads 90. The factor turns radians into degrees.
      const float heading = std::atan2(dir.x, dir.z) * 57.29578f;
      lo = std::min(lo, heading);
      hi = std::max(hi, heading);
    }
    EXPECT_GT(hi - lo, 90.0f);
  }
  EXPECT_EQ(content.train.endOfPathInstruction, engine::EndOfPathInstruction::Stop);
  // The name is the key under which the template registry is asked for the wagon, as the next test
  // does.
  EXPECT_EQ(content.wagonTemplate.name, "TrainUnit");
  EXPECT_FALSE(content.train.locomotive.wheels.empty());
  EXPECT_FALSE(content.train.wagon.wheels.empty());
}

// Covers both outcomes of installing into one registry: the first install fills the placeholder,
// the second finds a real template under the name and must leave it alone.
TEST(TrackFlowContent, RegistersTheWagonTemplateOverItsPlaceholderButNotOverARealOne) {
  ContentDiagnostics diag;
  TrackFlowContent content;
  game::TemplateRegistry registry;
  registry.RegisterPlaceholder("TrainUnit");
  // The address is taken while the slot still holds the placeholder, to be compared once the real
  // template is in.
  const engine::ObjectTemplate* slot = registry.FindTemplate("TrainUnit");
  ASSERT_TRUE(content.Install(kContent, diag, registry)) << diag.Report();
  EXPECT_FALSE(registry.IsPlaceholder("TrainUnit"));
  EXPECT_EQ(registry.FindTemplate("TrainUnit"), slot);  // same address: pool rows keep pointing at it

  // A fresh content object and fresh diagnostics make sure that the refusal comes from the
  // registry's state and not from something left over from the first install.
  TrackFlowContent again;
  ContentDiagnostics second;
  EXPECT_FALSE(again.Install(kContent, second, registry));
  EXPECT_TRUE(HasIssue(
      second, "content/train_scene.json: wagon.template: a template named \"TrainUnit\" is already registered"))
      << second.Report();
}

namespace {
// One broken value and the issue it must cause. The file is relative to the content folder, and
// the pointer says where in that file the value goes.
struct BadValueCase {
  // Becomes the last part of the generated test's name, so it must be unique in the list and hold
  // only letters, digits and underscores.
  const char* name;
  const char* file;
  const char* pointer;
  nlohmann::json value;
  // The whole issue text, compared character by character. The field is written in dotted form
  // here: the pointer "/locomotive/wheels/2/radius" is reported as "locomotive.wheels[2].radius".
  const char* expected;
};
// GoogleTest finds this overload through the namespace of the argument, so it must stay beside the
// struct. Without it, a failing case would be printed as raw bytes.
void PrintTo(const BadValueCase& c, std::ostream* os) { *os << c.name; }
class BadTrackContentTest : public ::testing::TestWithParam<BadValueCase> {};
}  // namespace

// Each case gets its own copy of the content, so no edit can leak into the next one. Both halves
// matter: the load has to fail, and it has to fail for the stated reason.
TEST_P(BadTrackContentTest, IsReportedWithItsFileAndField) {
  const BadValueCase& c = GetParam();
  ContentCopy copy;
  copy.Set(c.file, c.pointer, c.value);
  ContentDiagnostics diag;
  TrackFlowContent content;
  EXPECT_FALSE(content.Load(copy.dir(), diag));
  EXPECT_TRUE(HasIssue(diag, c.expected)) << diag.Report();
}

// The expected texts quote values of the shipped content, so editing a level can require editing a
// case. "PropBeyondTheEnd" holds pine_valley's length of 1074, and "PropOnTheBed" relies on the
// first prop of frost_pass being a StationPlatform. Other numbers follow from the edit: anchors at
// z = -3 and z = 3 make the track of 6 units in "ShortTrack", and moving the locomotive to x = 50
// gives the 50 units in "StartOffEveryTrack". A new check in the loader belongs here with one case
// of its own.
INSTANTIATE_TEST_SUITE_P(
    Content, BadTrackContentTest,
    ::testing::Values(
        BadValueCase{"CargoType", "train_scene.json", "/wagon/cargoType", "Tanker",
                     "content/train_scene.json: wagon.cargoType: unknown value \"Tanker\" (expected one of Passenger, "
                     "Freight, Tank, Flatbed, Boxcar)"},
        BadValueCase{"WheelRadius", "train_scene.json", "/locomotive/wheels/2/radius", 0,
                     "content/train_scene.json: locomotive.wheels[2].radius: must be greater than 0 (is 0)"},
        BadValueCase{"WheelAxis",
                     "train_scene.json",
                     "/wagon/wheels/0/axis",
                     {0, 0, 0},
                     "content/train_scene.json: wagon.wheels[0].axis: must not be the zero vector"},
        BadValueCase{"EndOfPath", "train_scene.json", "/endOfPathInstruction", "Bounce",
                     "content/train_scene.json: endOfPathInstruction: unknown value \"Bounce\" (expected one of Loop, "
                     "Reverse, Stop)"},
        BadValueCase{"Mesh", "train_scene.json", "/locomotive/parts/1/mesh", "Pyramid",
                     "content/train_scene.json: locomotive.parts[1].mesh: unknown mesh \"Pyramid\" (expected one of "
                     "Cube, Sphere, Capsule, Cylinder, Plane, Quad, Cone, Dome, Torus, Prism)"},
        BadValueCase{"PartScale",
                     "train_scene.json",
                     "/wagon/parts/0/scale",
                     {2, 0, 8},
                     "content/train_scene.json: wagon.parts[0].scale: every component must be greater than 0"},
        BadValueCase{"Riders", "train_scene.json", "/wagon/maxPeopleOnBoard", -2,
                     "content/train_scene.json: wagon.maxPeopleOnBoard: must be at least 0 (is -2)"},
        BadValueCase{"NoWagonParts", "train_scene.json", "/wagon/parts", nlohmann::json::array(),
                     "content/train_scene.json: wagon.parts: needs at least one part"},
        BadValueCase{"StartOffEveryTrack",
                     "train_scene.json",
                     "/locomotive/position",
                     {50, 0, 0},
                     "content/levels/red_canyon.json: track: passes 50 units from the locomotive's start "
                     "(content/train_scene.json: locomotive.position); it must pass within 2"},
        BadValueCase{"AnchorHeight", "levels/pine_valley.json", "/track/anchors/5/1", 3,
                     "content/levels/pine_valley.json: track.anchors[5]: must lie in the XZ plane (height 0, is 3)"},
        BadValueCase{"TooFewAnchors",
                     "levels/pine_valley.json",
                     "/track/anchors",
                     {{0, 0, 0}},
                     "content/levels/pine_valley.json: track.anchors: needs at least 2 anchors (has 1)"},
        BadValueCase{"ShortTrack",
                     "levels/frost_pass.json",
                     "/track/anchors",
                     {{0, 0, -3}, {0, 0, 3}},
                     "content/levels/frost_pass.json: track: is 6 units long; a track needs at least 10"},
        BadValueCase{"UnknownProp", "levels/red_canyon.json", "/scenery/props/0/kind", "Tower",
                     "content/levels/red_canyon.json: scenery.props[0].kind: unknown prop kind \"Tower\" (known: "
                     "PineTree, OakTree, Bush, Rock, Boulder, Farmhouse, Barn, WaterTower, Signal, TelegraphPole, "
                     "StationPlatform, Cactus, DesertRock, Mesa, DryBush, SnowPine, Cabin, IceRock, Snowdrift)"},
        BadValueCase{"PropOnTheBed", "levels/frost_pass.json", "/scenery/props/0/offset", 1,
                     "content/levels/frost_pass.json: scenery.props[0].offset: puts StationPlatform on the track "
                     "bed: it needs an offset of at least 3.9 either way (is 1)"},
        BadValueCase{"PropPositionOnTrack",
                     "levels/pine_valley.json",
                     "/scenery/props/1/position",
                     {1, 0, 50},
                     "content/levels/pine_valley.json: scenery.props[1].position: puts Farmhouse on the track bed: "
                     "it stands 1 from the track and needs 7.2"},
        BadValueCase{"PropBeyondTheEnd", "levels/pine_valley.json", "/scenery/props/0/distance", 99999,
                     "content/levels/pine_valley.json: scenery.props[0].distance: must be between 0 and the "
                     "track's length 1074 (is 99999)"},
        BadValueCase{"CameraTurnOffTheTrack", "levels/frost_pass.json", "/cameraTurns/1/distance", -5,
                     "content/levels/frost_pass.json: cameraTurns[1].distance: must lie on the track, from 0 to "
                     "1079.1 (is -5)"},
        BadValueCase{"CameraTurnFlag", "levels/frost_pass.json", "/cameraTurns/0/rotateOpposite", "yes",
                     "content/levels/frost_pass.json: cameraTurns[0].rotateOpposite: expected true or false, found a "
                     "string"},
        BadValueCase{"WagonLinkArea", "train_scene.json", "/wagon/link/area", 16,
                     "content/train_scene.json: wagon.link.area: expected a navigation area from 0 to 15"},
        BadValueCase{"WagonLinkZone",
                     "train_scene.json",
                     "/wagon/link/zone/size",
                     {3, 0, 4},
                     "content/train_scene.json: wagon.link.zone.size: every component must be greater than 0"},
        BadValueCase{"RowSpacing", "levels/pine_valley.json", "/scenery/rows/0/every", -5,
                     "content/levels/pine_valley.json: scenery.rows[0].every: must be greater than 0 (is -5)"},
        BadValueCase{"ScatterRange",
                     "levels/pine_valley.json",
                     "/scenery/scatter/0/offset",
                     {90, 10},
                     "content/levels/pine_valley.json: scenery.scatter[0].offset: the first value must not be above "
                     "the second (is [90, 10])"},
        BadValueCase{"ScatterSides", "levels/red_canyon.json", "/scenery/scatter/1/sides", "Middle",
                     "content/levels/red_canyon.json: scenery.scatter[1].sides: unknown value \"Middle\" (expected one "
                     "of Left, Right, Both)"},
        BadValueCase{"GroundColour", "levels/red_canyon.json", "/scenery/ground/color", "#GG0000",
                     "content/levels/red_canyon.json: scenery.ground.color: expected a colour \"#RRGGBB\" or "
                     "\"#RRGGBBAA\", found \"#GG0000\""},
        BadValueCase{"RailWidth", "levels/frost_pass.json", "/scenery/rails/width", 2,
                     "content/levels/frost_pass.json: scenery.rails.width: must be less than the gauge 1.5"},
        BadValueCase{"CheckpointFlag", "levels/pine_valley.json", "/waves/2/hasCheckPoint", "yes",
                     "content/levels/pine_valley.json: waves[2].hasCheckPoint: expected true or false, found a string"},
        BadValueCase{
            "MissingLevelFile", "levels/levels.json", "/levels/1", "red_canion.json",
            "content/levels/red_canion.json: cannot open the file (named at content/levels/levels.json: levels[1])"},
        // Names from content stay inside the content folder: nothing outside it is opened or echoed.
        BadValueCase{"LevelOutsideTheFolder", "levels/levels.json", "/levels/1", "../../outside.json",
                     "content/levels/levels.json: levels[1]: \"../../outside.json\": must stay inside the content "
                     "folder (no \"..\")"},
        BadValueCase{"LevelAbsolutePath", "levels/levels.json", "/levels/0", "/etc/passwd",
                     "content/levels/levels.json: levels[0]: \"/etc/passwd\": must be a name relative to the "
                     "content folder, not an absolute path"},
        BadValueCase{"LevelEmptyFolder", "levels/levels.json", "/levels/0", "sub//pine_valley.json",
                     "content/levels/levels.json: levels[0]: \"sub//pine_valley.json\": must not hold an empty or "
                     "\".\" folder"},
        BadValueCase{"PropsOutsideTheFolder", "levels/levels.json", "/props", "../../outside.json",
                     "content/levels/levels.json: props: \"../../outside.json\": must stay inside the content folder "
                     "(no \"..\")"},
        BadValueCase{"PropsBackslash", "levels/levels.json", "/props", "..\\props.json",
                     "content/levels/levels.json: props: \"..\\props.json\": must use \"/\" between folders, not "
                     "\"\\\""},
        BadValueCase{"NoLevels", "levels/levels.json", "/levels", nlohmann::json::array(),
                     "content/levels/levels.json: levels: needs at least one level"},
        BadValueCase{"PlayerStart", "levels/levels.json", "/playerStartPosition", "on the wagon",
                     "content/levels/levels.json: playerStartPosition: expected [x, y, z]"},
        BadValueCase{"DuplicateKind", "levels/props.json", "/kinds/1/name", "PineTree",
                     "content/levels/props.json: kinds[1].name: \"PineTree\" is already a prop kind"},
        BadValueCase{"NegativeFootprint", "levels/props.json", "/kinds/0/footprint", -1,
                     "content/levels/props.json: kinds[0].footprint: must be at least 0 (is -1)"}),
    [](const ::testing::TestParamInfo<BadValueCase>& p) { return std::string(p.param.name); });

// Covers text that cannot be parsed at all, where no field can be named and the line is the only
// guide to the mistake.
TEST(TrackFlowContent, ASyntaxErrorIsReportedWithItsLine) {
  ContentCopy copy;
  copy.Write("train_scene.json", "{\n  \"locomotive\": {\n    \"position\": [0, 0, 0],,\n  }\n}\n");
  ContentDiagnostics diag;
  TrackFlowContent content;
  EXPECT_FALSE(content.Load(copy.dir(), diag));
  // Guards the index below, which needs at least one issue to exist.
  ASSERT_FALSE(diag.Ok());
  EXPECT_EQ(diag.Issues()[0].file, "content/train_scene.json");
  // Looks for the line number only, so the rest of the parser's wording may change without
  // breaking the test.
  EXPECT_NE(diag.Issues()[0].message.find("line 3"), std::string::npos) << diag.Report();
}

// The enemy catalogue is an optional argument of the load, left out by the tests above. Given one,
// the load also compares what the waves ask for with what the catalogue defines.
TEST(TrackFlowContent, WavesAreCheckedAgainstTheEnemyCatalogue) {
  ContentDiagnostics diag;
  // The last argument is the name used in messages, in place of the full path on disk.
  const auto enemiesDoc =
      engine::content::ContentDocument::Load((kContent / "enemies.json").string(), diag, "content/enemies.json");
  game::EnemiesData enemies;
  enemies.Load(enemiesDoc.Root(), nullptr);
  // The same diagnostics object is passed to the load below, so it has to be without issues before
  // the waves are judged.
  ASSERT_TRUE(diag.Ok()) << diag.Report();
  TrackFlowContent shipped;
  EXPECT_TRUE(shipped.Load(kContent, diag, &enemies)) << diag.Report();

  // This folder has no enemies.json. The check works on the catalogue object already in memory, so
  // only the level file needs to be broken.
  ContentCopy copy;
  copy.Set("levels/pine_valley.json", "/waves/1/enemies/0/enemyColorType", "Melvo_Blue");
  ContentDiagnostics broken;
  TrackFlowContent content;
  // The message must name the wave by its title as well as by its index, and the enemy together
  // with the colour, so that a level designer can find the entry from either side.
  EXPECT_FALSE(content.Load(copy.dir(), broken, &enemies));
  EXPECT_TRUE(HasIssue(broken,
                       "content/levels/pine_valley.json: waves[1].enemies[0].enemyColorType: wave \"Runners in the "
                       "Grass\" asks for Zombie_Runner in colour \"Melvo_Blue\", which its catalogue entry does not "
                       "define"))
      << broken.Report();
}
