// Content as an adversary writes it: numbers out of range, endless nesting, huge values, names
// that lead out of the folder, files that are not files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Field.h"

namespace fs = std::filesystem;
using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;
using engine::content::ContentFolder;
using engine::content::Field;

namespace {

// Uses EXPECT because GoogleTest's fatal ASSERT cannot be used in a function that returns a value.
// Execution therefore goes on after a wrong count, and the empty list has to be handled before its
// first entry is taken.
std::string OnlyIssue(const ContentDiagnostics& diag) {
  EXPECT_EQ(diag.Count(), 1u) << diag.Report();
  return diag.Issues().empty() ? std::string() : diag.Issues()[0].ToString();
}

// A fresh folder of its own per test.
class TempFolder {
 public:
  // Two random numbers in the name keep tests that run at the same time out of each other's
  // folder. The content folder lies one level down, so that a test can place files beside it that
  // are outside the content yet still cleaned up.
  TempFolder() {
    std::random_device device;
    dir_ = fs::temp_directory_path() / ("railguard-hostile-" + std::to_string(device()) + std::to_string(device()));
    fs::create_directories(dir_ / "content" / "levels");
  }
  ~TempFolder() {
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A copy would remove the same folder a second time, and while the other object still used it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  fs::path Content() const { return dir_ / "content"; }
  fs::path Root() const { return dir_; }
  // The temporary stream closes at the end of the statement, so the whole text is in the file
  // before a test loads it. An existing file is overwritten.
  void Write(const fs::path& file, const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }

 private:
  fs::path dir_;
};

}  // namespace

// ---------------------------------------------------------------- numbers and nesting

struct BadDocument {
  // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores,
  // and must differ between the cases of a suite.
  const char* name;
  std::string text;
  std::string expected;  // the one issue, whole
};
// Prints the short name in failure output, since one of the texts is over a mebibyte long.
void PrintTo(const BadDocument& c, std::ostream* os) { *os << c.name; }
class BadDocumentTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(BadDocumentTest, IsALocatedErrorNotACrash) {
  const BadDocument& c = GetParam();
  ContentDiagnostics diag;
  const ContentDocument doc = ContentDocument::Parse(c.text, "content/enemies.json", diag);
  EXPECT_FALSE(doc.Loaded());
  EXPECT_EQ(OnlyIssue(diag), c.expected);
  // Root and the reads below it must stay usable on a document that did not load, so a loader
  // needs no check of its own before walking it.
  doc.Root()["Enemies"].Items(true);  // a document that failed says nothing more
  EXPECT_EQ(diag.Count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDocumentTest,
    ::testing::Values(
        BadDocument{"NumberBeyondDouble", "{\n  \"moveSpeed\": 1e999\n}",
                    "content/enemies.json: number out of range at line 2, column 20: 1e999 is too large for a number"},
        BadDocument{"NegativeBeyondDouble", "[1, -1e400]",
                    "content/enemies.json: number out of range at line 1, column 10: -1e400 is too large for a number"},
        BadDocument{"IntegerDigitsBeyondDouble", "[" + std::string(400, '9') + "]",
                    "content/enemies.json: number out of range at line 1, column 401: 999999999999999999999999999999"
                    "9999999999999999999999999999999999... (400 bytes) is too large for a number"},
        BadDocument{"NestedTooDeep", "{\"a\":\n" + std::string(200, '[') + std::string(200, ']') + "}",
                    "content/enemies.json: nested deeper than 128 levels at line 2, column 128"},
        BadDocument{"NestedTooDeepUnclosed", std::string(100000, '['),
                    "content/enemies.json: nested deeper than 128 levels at line 1, column 129"},
        BadDocument{"UnterminatedHugeString", "{\"name\": \"" + std::string(1 << 20, 'x'),
                    "content/enemies.json: syntax error at line 1, column 1048587: syntax error while parsing value - "
                    "invalid string: missing closing quote; last read: '\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                    "xxxxxxxxxxxxxxxxxxx... (1048577 bytes)'"}),
    [](const ::testing::TestParamInfo<BadDocument>& p) { return std::string(p.param.name); });

TEST(HostileContent, BracketsInsideStringsAndCommentsDoNotCountAsNesting) {
  ContentDiagnostics diag;
  // Each run of 500 brackets is far above the limit of 128, while the real depth is three: the
  // object and two arrays. The newline ends the comment, so the second member is still read. This
  // guards a depth check that counts brackets without regard to where they stand.
  const std::string text =
      "{\"s\": \"" + std::string(500, '[') + "\", // " + std::string(500, '{') + "\n \"a\": [[1]]}";
  const ContentDocument doc = ContentDocument::Parse(text, "c.json", diag);
  EXPECT_TRUE(doc.Loaded()) << diag.Report();
}

struct FloatCase {
  const char* name;
  const char* text;
  const char* expected;  // empty: read without a problem
};
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }
class FloatRangeTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatRangeTest, AFloatAboveTheFloatMaximumIsAnError) {
  const FloatCase& c = GetParam();
  ContentDiagnostics diag;
  const ContentDocument doc = ContentDocument::Parse(std::string("{\"v\": ") + c.text + "}", "c.json", diag);
  // All of these values fit a double, so the document itself loads; the narrower range is checked
  // only when the value is read as a float.
  ASSERT_TRUE(doc.Loaded()) << diag.Report();
  // The fallback 2 equals none of the values in the cases, so getting it back shows that the value
  // was refused. A number too small for a float, such as 1e-300, is not a problem.
  const float v = doc.Root()["v"].Float(2.0f);
  if (*c.expected == '\0') {
    EXPECT_TRUE(diag.Ok()) << diag.Report();
  } else {
    EXPECT_EQ(v, 2.0f);  // the fallback, never an infinity
    EXPECT_EQ(OnlyIssue(diag), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatRangeTest,
    ::testing::Values(FloatCase{"FloatMaximum", "3.4028234e38", ""}, FloatCase{"Tiny", "1e-300", ""},
                      FloatCase{"AboveFloat", "1e300", "c.json: v: number out of range for a 32-bit float (is 1e+300)"},
                      FloatCase{"BelowFloat", "-3.5e38",
                                "c.json: v: number out of range for a 32-bit float (is -3.5e+38)"}),
    [](const ::testing::TestParamInfo<FloatCase>& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- how much is echoed

TEST(HostileContent, AHugeValueIsEchoedOnlyInPart) {
  ContentDiagnostics diag;
  const std::string huge(20 << 20, 'A');
  const ContentDocument doc = ContentDocument::Parse("{\"color\": \"" + huge + "\"}", "content/ui/home.json", diag);
  doc.Root()["color"].Color();
  const std::string m = OnlyIssue(diag);
  // States the limit apart from the exact text, so it still guards the size if the wording is
  // changed along with the expectation below.
  EXPECT_LT(m.size(), 300u);
  EXPECT_EQ(m, "content/ui/home.json: color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" +
                   std::string(64, 'A') + "... (20971520 bytes)\"");
}

TEST(HostileContent, EveryMessageAndPathIsBounded) {
  ContentDiagnostics diag;
  // With the words put before it, the path comes to 1048581 bytes and the message to 1048590.
  // Neither is quoted, so the limit has to apply where the issue is stored and not only where a
  // value is quoted.
  const std::string key(1 << 20, 'k');
  // A loader's own message that echoes without quotes, at a path made of a huge key.
  diag.Error("content/x.json", "list." + key, "unknown field " + key);
  ASSERT_EQ(diag.Count(), 1u);
  EXPECT_LE(diag.Issues()[0].path.size(), ContentDiagnostics::kMessageLimit + 32);
  EXPECT_LE(diag.Issues()[0].message.size(), ContentDiagnostics::kMessageLimit + 32);
}

TEST(HostileContent, AnExcerptNeverCutsAUtf8Character) {
  // The two-byte character takes bytes 64 and 65, so a cut after 64 bytes would split it. The
  // excerpt backs up to 63 and still gives the full size: 63 + 2 + 10 = 75 bytes.
  const std::string text = std::string(63, 'a') + "\xC3\xA9" + std::string(10, 'b');
  EXPECT_EQ(ContentDiagnostics::Excerpt(text), std::string(63, 'a') + "... (75 bytes)");
}

TEST(HostileContent, AMillionBadEntriesReportInTime) {
  std::string text = "[";
  for (int i = 0; i < 1000000; ++i) text += i ? ",1" : "1";
  text += "]";
  ContentDiagnostics diag;
  const ContentDocument doc = ContentDocument::Parse(text, "content/levels/levels.json", diag);
  // Each element is a number read as a string, so each one adds exactly one issue.
  for (const Field& f : doc.Root().Items()) f.String();
  EXPECT_EQ(diag.Count(), 1000000u);
  // Count goes on past the limit while the stored list stops there. The report makes up the
  // difference: 1000000 found less 1000 kept leaves the 999000 it mentions.
  EXPECT_EQ(diag.Issues().size(), ContentDiagnostics::kMaxIssues);
  const std::string report = diag.Report();
  EXPECT_NE(report.find("... and 999000 more problem(s)"), std::string::npos);
}

// ---------------------------------------------------------------- names from content

struct NameCase {
  const char* name;
  const char* given;
  const char* problem;  // empty: acceptable
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
class ContentNameTest : public ::testing::TestWithParam<NameCase> {};

// No folder is set up, so the name is judged by its text alone. This check cannot notice symbolic
// links, which have tests of their own further down.
TEST_P(ContentNameTest, StaysInsideTheFolder) {
  EXPECT_EQ(ContentFolder::CheckName(GetParam().given), GetParam().problem);
}

// Two dots count only as a whole part between slashes: "a..b.json" passes, while "a/.." is refused
// although it would end up inside the folder. Where two rules could apply, the more telling
// message wins: a leading slash is reported as an absolute path, not as an empty folder name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentNameTest,
    ::testing::Values(NameCase{"Plain", "pine_valley.json", ""}, NameCase{"Subfolder", "more/frost.json", ""},
                      NameCase{"DotsInAName", "a..b.json", ""}, NameCase{"Empty", "", "must name a file"},
                      NameCase{"Up", "../../outside.json", "must stay inside the content folder (no \"..\")"},
                      NameCase{"UpInTheMiddle", "a/../../b.json", "must stay inside the content folder (no \"..\")"},
                      NameCase{"UpAtTheEnd", "a/..", "must stay inside the content folder (no \"..\")"},
                      NameCase{"Absolute", "/etc/passwd",
                               "must be a name relative to the content folder, not an absolute path"},
                      NameCase{"Backslash", "..\\x.json", "must use \"/\" between folders, not \"\\\""},
                      NameCase{"Dot", "./x.json", "must not hold an empty or \".\" folder"},
                      NameCase{"TrailingSlash", "levels/", "must not hold an empty or \".\" folder"},
                      NameCase{"DoubleSlash", "a//b.json", "must not hold an empty or \".\" folder"}),
    [](const ::testing::TestParamInfo<NameCase>& p) { return std::string(p.param.name); });

TEST(ContentFolder, ANulInANameIsRefused) {
  // The length is given because a string built from the bare literal would end at the NUL and
  // become the harmless name "a". The eight characters include the NUL.
  EXPECT_EQ(ContentFolder::CheckName(std::string("a\0b.json", 8)), "must not hold a NUL character");
}

namespace {
// The level list names `entry`; returns the one issue loading it gives.
std::string LoadEntry(const TempFolder& t, const std::string& entry, bool* loaded = nullptr) {
  // Written anew on each call, so one test may try several entries in turn. The JSON library
  // escapes the entry, which lets a name hold quotes or backslashes.
  t.Write(t.Content() / "levels" / "levels.json", nlohmann::json{{"levels", {entry}}}.dump());
  ContentDiagnostics diag;
  const ContentFolder folder(t.Content());
  const ContentDocument list = folder.Load("levels/levels.json", diag);
  // Passes the field and not its text, so that a problem can be reported at the place that named
  // the file, levels[0] of the list. It lands in the same diagnostics as the list's own problems.
  const ContentDocument doc = folder.LoadNamed("levels", list.Root()["levels"][0]);
  if (loaded) *loaded = doc.Loaded();
  return diag.Ok() ? std::string() : OnlyIssue(diag);
}
}  // namespace

TEST(ContentFolder, AGoodNameLoads) {
  TempFolder t;
  t.Write(t.Content() / "levels" / "a.json", "{\"levelName\": \"A\"}");
  bool loaded = false;
  EXPECT_EQ(LoadEntry(t, "a.json", &loaded), "");
  EXPECT_TRUE(loaded);
}

TEST(ContentFolder, ANameOutsideIsNeverOpened) {
  TempFolder t;
  // The file really exists where the name leads, so a refusal cannot be mistaken for a file that
  // was not found.
  t.Write(t.Root() / "outside.json", "{\"secret\": 1}");
  // Starts as true so that the later check shows LoadEntry really set it to false.
  bool loaded = true;
  EXPECT_EQ(LoadEntry(t, "../../outside.json", &loaded),
            "content/levels/levels.json: levels[0]: \"../../outside.json\": must stay inside the content folder (no "
            "\"..\")");
  EXPECT_FALSE(loaded);
  // An absolute path to a system file: refused by its name, so none of it is echoed.
  EXPECT_EQ(LoadEntry(t, "/etc/passwd", &loaded),
            "content/levels/levels.json: levels[0]: \"/etc/passwd\": must be a name relative to the content folder, "
            "not an absolute path");
}

TEST(ContentFolder, ALinkThatLeadsOutIsRefused) {
  TempFolder t;
  t.Write(t.Root() / "outside.json", "{\"secret\": 1}");
  // The link's own name is a plain one that passes the name check, so only resolving where it
  // leads can reveal that the target lies outside.
  fs::create_symlink(t.Root() / "outside.json", t.Content() / "levels" / "sneaky.json");
  bool loaded = true;
  EXPECT_EQ(LoadEntry(t, "sneaky.json", &loaded),
            "content/levels/levels.json: levels[0]: \"sneaky.json\": leads outside the content folder (through a "
            "symbolic link)");
  EXPECT_FALSE(loaded);
  // A link within the folder is only another name for a file of it.
  t.Write(t.Content() / "levels" / "real.json", "{}");
  // A relative target is resolved from the folder that holds the link, so this leads to the
  // real.json beside it.
  fs::create_symlink("real.json", t.Content() / "levels" / "alias.json");
  EXPECT_EQ(LoadEntry(t, "alias.json", &loaded), "");
  EXPECT_TRUE(loaded);
}

TEST(ContentFolder, AMissingFileSaysWhereItWasNamed) {
  TempFolder t;
  // Here the message starts with the path that was tried, and the place that named it follows in
  // brackets, so a misspelt entry can be found in the list.
  EXPECT_EQ(LoadEntry(t, "red_canion.json"),
            "content/levels/red_canion.json: cannot open the file (named at content/levels/levels.json: levels[0])");
}

struct SpecialFile {
  const char* name;
  // A plain function pointer, so the lambdas in the cases cannot capture anything; all they need
  // is the path at which to create the file.
  void (*make)(const fs::path& file);
  const char* expected;
};
void PrintTo(const SpecialFile& c, std::ostream* os) { *os << c.name; }
class SpecialFileTest : public ::testing::TestWithParam<SpecialFile> {};

// A FIFO would block the game's start for good, an endless device would fill memory: neither is
// read, and the answer comes at once.
TEST_P(SpecialFileTest, IsRefusedWithoutReadingIt) {
  TempFolder t;
  // An ASSERT that fails inside this function leaves only the function, not the test; the
  // comparison below then fails as well, because the expected kind of file is not there.
  GetParam().make(t.Content() / "levels" / "x.json");
  EXPECT_EQ(LoadEntry(t, "x.json"), std::string("content/levels/x.json: ") + GetParam().expected +
                                        " (named at content/levels/levels.json: levels[0])");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialFileTest,
    ::testing::Values(SpecialFile{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                                  "cannot read the file: it is a FIFO, not a regular file"},
                      SpecialFile{"Folder", [](const fs::path& f) { fs::create_directory(f); },
                                  "cannot read the file: it is a folder, not a regular file"},
                      SpecialFile{"TooLarge",
                                  [](const fs::path& f) {
                                    std::ofstream(f) << "[";
                                    // Grows the file to one byte above the limit without writing
                                    // the content out; the added bytes read as zeros.
                                    fs::resize_file(f, ContentDocument::kMaxFileBytes + 1);
                                  },
                                  "cannot read the file: it is larger than 16 MiB"}),
    [](const ::testing::TestParamInfo<SpecialFile>& p) { return std::string(p.param.name); });

TEST(ContentDocument, AFileLinkedToAnEndlessDeviceIsRefusedAtOnce) {
  TempFolder t;
  // Reading this device never reaches an end, so a size limit found by reading on would come too
  // late; the kind of file has to be looked at first.
  fs::create_symlink("/dev/zero", t.Content() / "enemies.json");
  ContentDiagnostics diag;
  // A fixed name of the program, not one from content: the link is followed, but only to a
  // regular file.
  const ContentDocument doc = ContentFolder(t.Content()).Load("enemies.json", diag);
  EXPECT_FALSE(doc.Loaded());
  // No "named at" part follows, as there is no content entry to point to: the program gave this
  // name itself.
  EXPECT_EQ(OnlyIssue(diag), "content/enemies.json: cannot read the file: it is a device, not a regular file");
}
