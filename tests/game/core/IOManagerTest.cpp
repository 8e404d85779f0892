/*
 * Exercises saving, loading and deleting a data object as a named file, along with the byte
 * envelope that wraps its JSON text. The envelope tests work on byte vectors alone, while the
 * manager tests use real files in a temporary folder. Save turns the object into JSON, encodes it
 * and writes it under the Scriptables folder; Load reverses this and fills an existing object.
 * Refusals and damage come back as a result with an error text and are also logged, so the tests
 * compare the result, the log, the object and the disk. The data path is global state that the
 * fixture sets before each test and empties afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Scene.h"
#include "game/core/Application.h"
#include "game/core/GameData.h"
#include "game/core/IOManager.h"
#include "game/core/SaveEnvelope.h"
#include "tests/game/GameTestSupport.h"

namespace fs = std::filesystem;
using game::IOManager;
using game::SaveEnvelope;

namespace {

// Stream buffer iterators copy the raw bytes, whereas formatted reading would skip those that look
// like white space. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  // An output stream does not create missing folders, so the parents must exist before the file is
  // opened.
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every file below `root`, relative, in sorted order.
std::vector<std::string> Files(const fs::path& root) {
  std::vector<std::string> out;
  // Folders are listed as well as files, which is why expected lists contain a bare Scriptables
  // entry. The iteration order is unspecified, so comparisons depend on the sort that follows.
  for (const auto& e : fs::recursive_directory_iterator(root)) out.push_back(fs::relative(e.path(), root).string());
  std::sort(out.begin(), out.end());
  return out;
}

class IOManagerTest : public ::testing::Test {
 protected:
  gametest::Services services;
  gametest::TempFolder temp;
  // One level below the temporary root, which leaves room for files beside the data folder that an
  // escaping name could reach. It must be declared after temp, because members are initialised in
  // declaration order.
  fs::path data = temp.path() / "data";
  engine::Scene scene;
  IOManager* io = nullptr;

  void SetUp() override {
    game::Application::SetPersistentDataPath(data);
    io = &scene.CreateObject("IOManager").AddComponent<IOManager>();
  }
  // The path is static and would otherwise carry this test's temporary folder into the next test.
  void TearDown() override { game::Application::SetPersistentDataPath({}); }

  static game::GameData Table(std::initializer_list<game::XpPerLevels> entries) {
    game::GameData g;
    g.XpPerLevelsList = entries;
    return g;
  }
};

}  // namespace

TEST(SaveEnvelope, WritesTheFixedHeaderTheLengthTheTextAndTheEnd) {
  // The length byte 0x02 sits at offset 22, right after the fixed part; then come the two text
  // bytes and the closing 0x0B. The other envelope tests rely on that offset when they cut or
  // index the bytes.
  const std::vector<std::uint8_t> expected{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00,
                                           0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x02, '{',
                                           '}',  0x0B};
  EXPECT_EQ(SaveEnvelope::Encode("{}"), expected);
  // 200 bytes need two length bytes, lowest group first: 200 = 0x48 | 0x80, then 0x01.
  const std::string text(200, 'a');
  const auto bytes = SaveEnvelope::Encode(text);
  EXPECT_EQ(bytes[22], 0xC8);
  EXPECT_EQ(bytes[23], 0x01);
  EXPECT_EQ(bytes.size(), 22u + 2u + 200u + 1u);
  EXPECT_EQ(SaveEnvelope::Decode(bytes), text);
  EXPECT_EQ(SaveEnvelope::Decode(SaveEnvelope::Encode("")), "");
}

TEST(SaveEnvelope, DamagedEnvelopesAreReportedNotTrusted) {
  const auto good = SaveEnvelope::Encode("{\"a\":1}");
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  // Takes a fresh copy of the good envelope for each case, so one kind of damage never carries
  // over into the next.
  auto with = [&](auto change) {
    auto b = good;
    change(b);
    return b;
  };
  for (const Case& c : std::vector<Case>{
           {"empty", {}, "too short for the header (0 bytes)"},
           {"header", with([](auto& b) { b[5] = 0x00; }), "unexpected header byte at offset 5"},
           {"cut text", with([](auto& b) { b.resize(b.size() - 3); }), "the text is cut off (7 bytes announced, 4 present)"},
           {"no end", with([](auto& b) { b.back() = 0x00; }), "the closing byte is missing"},
           {"trailing", with([](auto& b) { b.push_back(0x0B); }), "unexpected bytes after the closing byte"},
           {"huge length", with([](auto& b) {
              // Keeps the 22 header bytes and appends a length that ends properly but is far too
              // big: four groups of seven set bits plus 0x0F make 0xFFFFFFFF.
              b.resize(22);
              for (int i = 0; i < 4; ++i) b.push_back(0xFF);
              b.push_back(0x0F);
            }),
            "the text length is out of range"},
           {"endless length", with([](auto& b) {
              // 0x80 carries no value bits and says that another byte follows, so this number
              // never finishes. The decoder has to give up on the count of length bytes and not
              // just at the end of the input.
              b.resize(22);
              for (int i = 0; i < 8; ++i) b.push_back(0x80);
            }),
            "the text length is too long"},
           {"no length", with([](auto& b) { b.resize(22); }), "the text length is cut off"},
       }) {
    std::string error;
    EXPECT_FALSE(SaveEnvelope::Decode(c.bytes, &error).has_value()) << c.name;
    // Comparing the exact text proves that the intended check fired, since a damaged envelope
    // could also be refused for some other reason.
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST_F(IOManagerTest, SaveThenLoadRestoresTheFields) {
  const game::GameData saved = Table({{1, 10}, {2, 25}});
  ASSERT_TRUE(io->Save("xp_table", saved));
  const fs::path file = data / "Scriptables" / "xp_table";
  ASSERT_TRUE(fs::exists(file));
  // Ties the file to its two layers: the decoded text must equal the object's own JSON dump,
  // character for character.
  EXPECT_EQ(SaveEnvelope::Decode(ReadBytes(file)), saved.ToJson().dump());
  // Starts with an unrelated entry, so a size of two after loading shows that the list is replaced
  // and not appended to.
  game::GameData loaded = Table({{9, 9}});
  ASSERT_TRUE(io->Load("xp_table", loaded));
  ASSERT_EQ(loaded.XpPerLevelsList.size(), 2u);
  EXPECT_EQ(loaded.XpPerLevelsList[1].xpNeeded, 25);
  // Saving again truncates: no leftovers, no temporary file.
  ASSERT_TRUE(io->Save("xp_table", Table({})));
  EXPECT_EQ(Files(data), (std::vector<std::string>{"Scriptables", "Scriptables/xp_table"}));
}

TEST_F(IOManagerTest, LoadOfAMissingFileChangesNothingAndDeleteRemovesTheFile) {
  game::GameData asset = Table({{1, 5}});
  // A missing file counts as success and leaves the object as it was, so a caller cannot tell from
  // the result whether anything was read. The empty log at the end confirms that this is not
  // treated as an error.
  EXPECT_TRUE(io->Load("absent", asset));
  EXPECT_EQ(asset.XpPerLevelsList.size(), 1u);
  ASSERT_TRUE(io->Save("gone", asset));
  EXPECT_TRUE(io->Delete("gone"));
  EXPECT_FALSE(fs::exists(data / "Scriptables" / "gone"));
  EXPECT_TRUE(io->Delete("gone"));  // nothing left to delete is fine
  EXPECT_TRUE(services.log.Messages().empty());
}

TEST_F(IOManagerTest, FieldsAbsentFromTheTextKeepTheirValues) {
  // A valid envelope whose JSON lacks the list. The unknown key is ignored, and the absent one
  // leaves the current list in place instead of emptying it.
  WriteBytes(data / "Scriptables" / "partial", SaveEnvelope::Encode(R"({"other":1})"));
  game::GameData asset = Table({{1, 5}});
  EXPECT_TRUE(io->Load("partial", asset));
  EXPECT_EQ(asset.XpPerLevelsList.size(), 1u);
}

TEST_F(IOManagerTest, UnsafeSaveNamesTouchNothingAndSayWhy) {
  // A file beside the data folder that an escaping name would reach.
  const fs::path outside = temp.path() / "x";
  // Holds a valid but empty table. If a name reached this file, loading would succeed and shrink
  // the asset from one entry to none, which the size check below would catch.
  WriteBytes(outside, SaveEnvelope::Encode(R"({"XpPerLevelsList":[]})"));
  const auto outsideBefore = ReadBytes(outside);
  fs::create_directories(data / "Scriptables");
  struct Case {
    std::string name;
    std::string why;
  };
  // The reasons also fix the order of the checks. /tmp/x contains a separator but is reported as
  // absolute, and ../x contains two dots but is reported for its separator. The backslash counts
  // as a separator whatever the platform uses. The null case passes its length explicitly, because
  // a plain literal would end at the null.
  for (const Case& c : std::vector<Case>{
           {"", "the save name is empty"},
           {"../x", "the save name contains a path separator"},
           {"..", "the save name contains \"..\""},
           {(temp.path() / "x").string(), "the save name is an absolute path"},
           {"/tmp/x", "the save name is an absolute path"},
           {"sub/x", "the save name contains a path separator"},
           {"..\\x", "the save name contains a path separator"},
           {std::string("a\0b", 3), "the save name contains a null character"},
           {".", "the save name is not a file name"},
       }) {
    SCOPED_TRACE(c.name);
    services.log.Clear();
    game::GameData asset = Table({{1, 5}});
    const auto saved = io->Save(c.name, asset);
    const auto loaded = io->Load(c.name, asset);
    const auto deleted = io->Delete(c.name);
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(loaded.ok);
    EXPECT_FALSE(deleted.ok);
    EXPECT_EQ(saved.error, "save \"" + c.name + "\" refused: " + c.why);
    EXPECT_EQ(loaded.error, "load \"" + c.name + "\" refused: " + c.why);
    EXPECT_EQ(deleted.error, "delete \"" + c.name + "\" refused: " + c.why);
    // One message for each of the three refused calls; the log is cleared at the start of every
    // case so that the count holds.
    EXPECT_EQ(services.log.Messages().size(), 3u);
    EXPECT_EQ(asset.XpPerLevelsList.size(), 1u);  // nothing was read into it
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(ReadBytes(outside), outsideBefore);
    EXPECT_EQ(Files(data), (std::vector<std::string>{"Scriptables"}));
  }
}

TEST_F(IOManagerTest, ASymbolicLinkInTheFolderIsNotFollowed) {
  const fs::path outside = temp.path() / "secret";
  // The link target is a readable envelope, so following the link would succeed and empty the
  // asset instead of failing by accident.
  WriteBytes(outside, SaveEnvelope::Encode(R"({"XpPerLevelsList":[]})"));
  fs::create_directories(data / "Scriptables");
  fs::create_symlink(outside, data / "Scriptables" / "link");
  game::GameData asset = Table({{1, 5}});
  // Load has to run first, because the last check expects its message at the front of the log.
  EXPECT_FALSE(io->Load("link", asset).ok);
  EXPECT_FALSE(io->Save("link", asset).ok);
  EXPECT_FALSE(io->Delete("link").ok);
  EXPECT_EQ(asset.XpPerLevelsList.size(), 1u);
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_EQ(services.log.Messages().front(), "load \"link\" refused: the file is a symbolic link");
}

TEST_F(IOManagerTest, ADamagedFileIsReportedAndLeavesTheAssetAlone) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string why;
  };
  // The first case fails in the envelope, before any text exists. The other two decode properly
  // and fail one layer later: one is not JSON at all, and the other is valid JSON but an array
  // where an object is required.
  for (const Case& c : std::vector<Case>{
           {"truncated", {0x00, 0x01}, "too short for the header (2 bytes)"},
           {"not json", SaveEnvelope::Encode("not json"), "the text is not a JSON object"},
           {"json array", SaveEnvelope::Encode("[1,2]"), "the text is not a JSON object"},
       }) {
    SCOPED_TRACE(c.name);
    services.log.Clear();
    const fs::path file = data / "Scriptables" / "broken";
    WriteBytes(file, c.bytes);
    game::GameData asset = Table({{1, 5}});
    const auto r = io->Load("broken", asset);
    EXPECT_FALSE(r.ok);
    // The reason from the failing layer is appended to a prefix with the save name and the full
    // path, so the report tells which file to look at.
    EXPECT_EQ(r.error, "load \"broken\": damaged file " + file.string() + ": " + c.why);
    EXPECT_EQ(asset.XpPerLevelsList.size(), 1u);
    ASSERT_EQ(services.log.Messages().size(), 1u);
  }
}

TEST_F(IOManagerTest, WithoutADataFolderNothingIsWritten) {
  // Undoes the path from SetUp; an empty path counts as no folder being set.
  game::Application::SetPersistentDataPath({});
  EXPECT_EQ(io->Save("x", Table({})).error, "save \"x\" refused: no data folder is set");
}
