/*
 * Parses small JSON texts and checks both the values that chained field reads return and the
 * problems they leave behind. A text goes through Parse or Load together with a
 * ContentDiagnostics, Root gives a Field, indexing by name or number narrows it, and a typed read
 * returns the value or the caller's fallback. Problems do not stop the reading: they gather in the
 * diagnostics object with source name and path, so the tests read first and compare the collected
 * text afterwards. A test that expects a single issue twice has to clear the diagnostics in
 * between.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"

using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;
using engine::content::Field;

namespace {

// Entry 0 is good, entry 1 has a string as its speed and a fractional health, entry 2 lacks both
// properties, and entry 3 has numbers where a name and an object belong. The tests address entries
// by index, so reordering them changes the expected paths.
constexpr const char* kEnemies = R"({
  "Enemies": [
    {"name": "Runner", "enemyProperties": {"moveSpeed": 3.5, "health": 10}, "color": "#FF8000"},
    {"name": "Tank", "enemyProperties": {"moveSpeed": "fast", "health": 40.5}},
    {"name": "Ghost", "enemyProperties": {}},
    {"name": 7, "enemyProperties": 3}
  ],
  "count": 4,
  "ratio": 4.0,
  "enabled": true
})";

struct ContentFixture : ::testing::Test {
  // Members are initialised in declaration order: Parse needs diag, and root is taken from doc, so
  // these three lines must stay in this order.
  ContentDiagnostics diag;
  ContentDocument doc = ContentDocument::Parse(kEnemies, "content/enemies.json", diag);
  Field root = doc.Root();

  // Returns the text of the one expected issue. A fatal ASSERT cannot be used in a function that
  // returns a value, so the test goes on after a wrong count, and the check for an empty list
  // keeps back() from running on nothing.
  std::string Only() {
    EXPECT_EQ(diag.Count(), 1u) << diag.Report();
    return diag.Issues().empty() ? std::string() : diag.Issues().back().ToString();
  }
};

// A name is matched to an enumerator by position: "Wander" is entry 1 of the names and kWander has
// value 1. Both lists must keep the same order.
enum class Behaviour { kChase, kWander, kFlee };
constexpr std::array<std::string_view, 3> kBehaviourNames{"Chase", "Wander", "Flee"};

}  // namespace

TEST_F(ContentFixture, GoodValuesReadWithoutIssues) {
  ASSERT_TRUE(doc.Loaded());
  EXPECT_EQ(root["Enemies"][0]["name"].String(), "Runner");
  EXPECT_FLOAT_EQ(root["Enemies"][0]["enemyProperties"]["moveSpeed"].Float(), 3.5f);
  EXPECT_EQ(root["Enemies"][0]["enemyProperties"]["health"].Int(), 10);
  EXPECT_EQ(root["count"].Int(), 4);
  EXPECT_EQ(root["ratio"].Int(), 4);  // a whole number written as 4.0 is fine as an int
  EXPECT_TRUE(root["enabled"].Bool());
  EXPECT_EQ(root["Enemies"].Items().size(), 4u);
  EXPECT_TRUE(diag.Ok()) << diag.Report();
}

TEST_F(ContentFixture, WrongTypeIsLocatedWithArrayIndex) {
  // The speed is the string "fast", so the read gives back the fallback 2.0, and the index appears
  // in the path as Enemies[1].
  EXPECT_EQ(root["Enemies"][1]["enemyProperties"]["moveSpeed"].Float(2.0f), 2.0f);
  EXPECT_EQ(Only(), "content/enemies.json: Enemies[1].enemyProperties.moveSpeed: expected a number, found a string");
}

TEST_F(ContentFixture, MissingFieldIsLocated) {
  // Here the object exists but is empty. A missing value has no found type to name, so the message
  // only says what was expected.
  EXPECT_EQ(root["Enemies"][2]["enemyProperties"]["moveSpeed"].Float(1.0f), 1.0f);
  EXPECT_EQ(Only(), "content/enemies.json: Enemies[2].enemyProperties.moveSpeed: missing (expected a number)");
}

TEST_F(ContentFixture, FractionIsNotAnInteger) {
  // The health is 40.5. It is refused rather than cut to 40, so the fallback -1 comes back; 4.0
  // passes as an integer because it has no fraction.
  EXPECT_EQ(root["Enemies"][1]["enemyProperties"]["health"].Int(-1), -1);
  const std::string m = Only();
  EXPECT_NE(m.find("Enemies[1].enemyProperties.health: expected an integer"), std::string::npos) << m;
}

TEST_F(ContentFixture, IndexPastTheEndIsMissing) {
  // The array has four entries. Indexing past the end and then asking for a member is harmless,
  // and the single issue carries the full path down to the name.
  EXPECT_EQ(root["Enemies"][9]["name"].String("none"), "none");
  EXPECT_EQ(Only(), "content/enemies.json: Enemies[9].name: missing (expected a string)");
}

TEST_F(ContentFixture, MemberOfANonObjectNamesTheRealProblem) {
  // enemyProperties is 3: reading a member of it must not blame a missing member alone.
  EXPECT_EQ(root["Enemies"][3]["enemyProperties"]["moveSpeed"].Float(1.0f), 1.0f);
  root["Enemies"][3]["enemyProperties"]["health"].Int();  // the same problem, reported once
  EXPECT_EQ(Only(), "content/enemies.json: Enemies[3].enemyProperties: expected an object, found an integer");
  diag.Clear();
  // A numeric index asks for an array, so the message expects an array here, whereas the lookup by
  // name above expected an object.
  root["count"][0].Int();
  EXPECT_EQ(Only(), "content/enemies.json: count: expected an array, found an integer");
}

TEST_F(ContentFixture, ItemsOfANonArrayIsAnError) {
  // The value 4 is present but is no array, which is an error even without asking for the list to
  // be required. The caller still gets an empty list to loop over.
  EXPECT_TRUE(root["count"].Items().empty());
  EXPECT_EQ(Only(), "content/enemies.json: count: expected an array, found an integer");
  diag.Clear();
  EXPECT_TRUE(root["absent"].Items().empty());  // optional by default
  EXPECT_TRUE(diag.Ok());
  // Passing true makes the list required, so the same absent member that was silent before now
  // leaves an issue.
  EXPECT_TRUE(root["absent"].Items(true).empty());
  EXPECT_EQ(Only(), "content/enemies.json: absent: missing (expected an array)");
}

TEST_F(ContentFixture, OptionalValuesAreSilentWhenMissingButCheckedWhenPresent) {
  Field e = root["Enemies"][1];
  // The form that takes a member name and a fallback treats the member as optional: no issue is
  // recorded when it is absent, unlike indexing first and then reading.
  EXPECT_EQ(e.Float("armor", 0.5f), 0.5f);
  EXPECT_EQ(e.String("title", "none"), "none");
  EXPECT_TRUE(diag.Ok());
  // Optional covers absence only. This member is present with the wrong type, so the fallback 9 is
  // returned and the problem is still recorded.
  EXPECT_EQ(e["enemyProperties"].Float("moveSpeed", 9.0f), 9.0f);
  EXPECT_EQ(Only(), "content/enemies.json: Enemies[1].enemyProperties.moveSpeed: expected a number, found a string");
}

TEST_F(ContentFixture, IssuesAreCollectedNotStoppedAtTheFirst) {
  // Two reads for each of four entries: the first entry passes both, the next two fail on the
  // speed, and the last fails on both, giving 0 + 1 + 1 + 2 = 4.
  for (Field e : root["Enemies"].Items()) {
    e["name"].String();
    e["enemyProperties"]["moveSpeed"].Float();
  }
  // Tank's speed, Ghost's speed, the 7 as a name, and the speed of enemyProperties 3.
  EXPECT_EQ(diag.Count(), 4u) << diag.Report();
  const std::string report = diag.Report();
  EXPECT_NE(report.find("Enemies[3].name: expected a string, found an integer"), std::string::npos) << report;
  // The report ends each issue with a line break, the last one included, so four issues give four
  // breaks.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 4);
}

TEST(Content, ColoursFromHexAndArrays) {
  ContentDiagnostics diag;
  ContentDocument doc = ContentDocument::Parse(
      R"({"a": "#FF8000", "b": "#00000080", "c": [0.25, 0.5, 1], "d": [1, 0, 0, 0.5],
          "bad": "#GG0000", "short": "#FFF", "num": 5, "two": [1, 2]})",
      "c.json", diag);
  Field r = doc.Root();
  // Each pair of hex digits is a byte divided by 255: FF gives 1, 80 is 128 and gives about 0.502,
  // 00 gives 0. Without a fourth pair alpha is 1.
  const glm::vec4 a = r["a"].Color();
  EXPECT_FLOAT_EQ(a.r, 1.0f);
  EXPECT_FLOAT_EQ(a.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(a.b, 0.0f);
  EXPECT_FLOAT_EQ(a.a, 1.0f);
  EXPECT_FLOAT_EQ(r["b"].Color().a, 128.0f / 255.0f);
  // Arrays hold the channel values directly, not bytes. Three numbers leave alpha at 1, and a
  // fourth sets it.
  EXPECT_EQ(r["c"].Color(), glm::vec4(0.25f, 0.5f, 1.0f, 1.0f));
  EXPECT_EQ(r["d"].Color(), glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
  EXPECT_TRUE(diag.Ok()) << diag.Report();

  // Four distinct channel values make a partly read colour show up, since a rejected value must
  // return the whole fallback.
  const glm::vec4 fallback(0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_EQ(r["bad"].Color(fallback), fallback);
  EXPECT_EQ(r["short"].Color(fallback), fallback);
  EXPECT_EQ(r["num"].Color(fallback), fallback);
  EXPECT_EQ(r["two"].Color(fallback), fallback);
  EXPECT_EQ(r["none"].Color(fallback), fallback);
  // The entries at 0 and 4 are read below, so a wrong count has to end the test here. Issues stay
  // in the order of the reads.
  ASSERT_EQ(diag.Count(), 5u) << diag.Report();
  EXPECT_EQ(diag.Issues()[0].ToString(), "c.json: bad: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"#GG0000\"");
  EXPECT_EQ(diag.Issues()[4].ToString(), "c.json: none: missing (expected a colour)");
}

TEST(Content, EnumsByName) {
  ContentDiagnostics diag;
  ContentDocument doc = ContentDocument::Parse(R"({"a": "Wander", "b": "wander", "c": 1})", "e.json", diag);
  Field r = doc.Root();
  // The fallback differs from the expected result, so a failed lookup cannot pass for a match.
  EXPECT_EQ(r["a"].Enum(kBehaviourNames, Behaviour::kChase), Behaviour::kWander);
  EXPECT_TRUE(diag.Ok());
  EXPECT_EQ(r["b"].Enum(kBehaviourNames, Behaviour::kFlee), Behaviour::kFlee);  // names are exact
  ASSERT_EQ(diag.Count(), 1u);
  EXPECT_EQ(diag.Issues()[0].ToString(),
            "e.json: b: unknown value \"wander\" (expected one of Chase, Wander, Flee)");
  // A number is not taken as an index: 1 would have been kWander, but the read reports a wrong
  // type and returns the fallback.
  EXPECT_EQ(r["c"].Enum(kBehaviourNames, Behaviour::kFlee), Behaviour::kFlee);
  EXPECT_EQ(r["missing"].Enum(kBehaviourNames, Behaviour::kChase), Behaviour::kChase);
  ASSERT_EQ(diag.Count(), 3u) << diag.Report();
  EXPECT_EQ(diag.Issues()[1].ToString(), "e.json: c: expected a string, found an integer");
  EXPECT_EQ(diag.Issues()[2].ToString(), "e.json: missing: missing (expected a string)");
}

TEST(Content, VectorsAsArraysOrObjects) {
  ContentDiagnostics diag;
  ContentDocument doc = ContentDocument::Parse(
      R"({"p": [1, 2, 3], "q": {"x": 4, "y": 5, "z": 6}, "v": [1, 2], "bad": [1, "two", 3], "short": [1, 2]})", "v.json",
      diag);
  Field r = doc.Root();
  EXPECT_EQ(r["p"].Vec3(), glm::vec3(1, 2, 3));
  EXPECT_EQ(r["q"].Vec3(), glm::vec3(4, 5, 6));
  EXPECT_EQ(r["v"].Vec2(), glm::vec2(1, 2));
  EXPECT_TRUE(diag.Ok()) << diag.Report();
  // Components fall back one at a time: x = 1 and z = 3 come from the text, while the string at
  // index 1 is replaced by the fallback's 9.
  EXPECT_EQ(r["bad"].Vec3(glm::vec3(9)), glm::vec3(1, 9, 3));
  EXPECT_EQ(diag.Issues().back().ToString(), "v.json: bad[1]: expected a number, found a string");
  // A wrong length rejects the vector as a whole, so the result is (7, 7, 7) and not (1, 2, 7).
  EXPECT_EQ(r["short"].Vec3(glm::vec3(7)), glm::vec3(7));
  EXPECT_EQ(diag.Issues().back().ToString(), "v.json: short: expected [x, y, z]");
}

TEST(Content, ListsOfNumbersAndStrings) {
  ContentDiagnostics diag;
  ContentDocument doc =
      ContentDocument::Parse(R"({"f": [1, 2.5], "i": [1, 2, 3], "s": ["a", "b"], "mixed": [1, "x"]})", "l.json", diag);
  Field r = doc.Root();
  EXPECT_EQ(r["f"].Floats(), (std::vector<float>{1.0f, 2.5f}));
  EXPECT_EQ(r["i"].Ints(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(r["s"].Strings(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(diag.Ok());
  // Only the recorded issue matters here: the path names the element at index 1, not just the
  // list.
  r["mixed"].Ints();
  ASSERT_EQ(diag.Count(), 1u);
  EXPECT_EQ(diag.Issues()[0].ToString(), "l.json: mixed[1]: expected an integer, found a string");
}

TEST(Content, IntegersOutOfRangeAreReportedNotWrapped) {
  ContentDiagnostics diag;
  // 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, -3000000000 lies below -2147483648, and
  // 1e30 does not fit 64 bits either. The fallback -1 differs from those wrapped values.
  ContentDocument doc = ContentDocument::Parse(R"({"big": 4294967297, "neg": -3000000000, "huge": 1e30})", "n.json", diag);
  Field r = doc.Root();
  EXPECT_EQ(r["big"].Int(-1), -1);
  EXPECT_EQ(r["neg"].Int(-1), -1);
  EXPECT_EQ(r["huge"].Int(-1), -1);
  EXPECT_EQ(diag.Count(), 3u) << diag.Report();
}

TEST(Content, RangeChecksAreLocated) {
  ContentDiagnostics diag;
  ContentDocument doc = ContentDocument::Parse(R"({"a": [{"speed": -1}, {"speed": 0}]})", "r.json", diag);
  Field r = doc.Root();
  // Both checks return a bool and record an issue when it is false. AtLeast includes its bound and
  // Positive does not, so a speed of 0 passes the first and fails the second.
  EXPECT_FALSE(r["a"][0]["speed"].AtLeast(0));
  EXPECT_FALSE(r["a"][1]["speed"].Positive());
  EXPECT_TRUE(r["a"][1]["speed"].AtLeast(0));
  ASSERT_EQ(diag.Count(), 2u);
  EXPECT_EQ(diag.Issues()[0].ToString(), "r.json: a[0].speed: must be at least 0 (is -1)");
  EXPECT_EQ(diag.Issues()[1].ToString(), "r.json: a[1].speed: must be greater than 0 (is 0)");
}

// ---------------------------------------------------------------- syntax errors

struct SyntaxCase {
  // Becomes the suffix of the generated test name, so it must be unique and use only letters,
  // digits and underscores.
  const char* name;
  const char* text;
  int line;
  int column;
};

class SyntaxErrorTest : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(SyntaxErrorTest, ReportsLineAndColumn) {
  const SyntaxCase c = GetParam();
  ContentDiagnostics diag;
  ContentDocument doc = ContentDocument::Parse(c.text, "content/rooms.json", diag);
  EXPECT_FALSE(doc.Loaded());
  EXPECT_FALSE(doc.Root().Exists());
  ASSERT_EQ(diag.Count(), 1u);
  const std::string m = diag.Issues()[0].ToString();
  const std::string where =
      "content/rooms.json: syntax error at line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ";
  // Searching backwards from position 0 can only match at the very start, which makes this a test
  // for the prefix.
  EXPECT_EQ(m.rfind(where, 0), 0u) << m;
  // The parser's own words follow, without its internal prefix.
  EXPECT_EQ(m.find("[json.exception"), std::string::npos) << m;
  EXPECT_GT(m.size(), where.size() + 10) << m;
  // Reading a document that failed to load reports nothing more than the syntax error.
  doc.Root()["x"].Float();
  // On a loaded document this required list would add a missing issue; after a failed parse it has
  // to stay silent.
  doc.Root()["list"].Items(true);
  EXPECT_EQ(diag.Count(), 1u) << diag.Report();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SyntaxErrorTest,
    // The column is that of the last character read: the end of the token that did not fit.
    ::testing::Values(SyntaxCase{"missing_comma", "{\n  \"a\": 1\n  \"b\": 2\n}", 3, 5},
                      SyntaxCase{"trailing_comma", "{\n  \"a\": [1, 2,]\n}", 2, 14},
                      SyntaxCase{"bad_literal", "{\"a\": tru}", 1, 10},
                      SyntaxCase{"unclosed", "{\n  \"a\": 1\n", 3, 1},
                      SyntaxCase{"empty", "", 1, 1},
                      SyntaxCase{"crlf_lines", "{\r\n\"a\": 1,\r\n\"b\": x\r\n}", 3, 6}),
    [](const ::testing::TestParamInfo<SyntaxCase>& i) { return std::string(i.param.name); });

TEST(Content, SyntaxErrorKeepsTheParsersWholeMessage) {
  ContentDiagnostics diag;
  // The returned document is dropped at once; the issue lives in diag and does not depend on it.
  ContentDocument::Parse("{\"a\": tru}", "x.json", diag);
  ASSERT_EQ(diag.Count(), 1u);
  const std::string m = diag.Issues()[0].ToString();
  EXPECT_EQ(m.rfind("x.json: syntax error at line 1, column 10: syntax error while parsing value - invalid literal; "
                    "last read: '",
                    0),
            0u)
      << m;
  EXPECT_NE(m.find("tru}'"), std::string::npos) << m;
}

TEST(Content, CommentsAreAllowed) {
  ContentDiagnostics diag;
  // Standard JSON has no comments, so this pins down an extension that covers both the line form
  // and the block form.
  ContentDocument doc = ContentDocument::Parse("{\n // tuning\n \"a\": 1 /* per second */\n}", "c.json", diag);
  EXPECT_TRUE(doc.Loaded()) << diag.Report();
  EXPECT_EQ(doc.Root()["a"].Int(), 1);
}

TEST(Content, MissingFileIsReportedWithItsName) {
  ContentDiagnostics diag;
  // The third argument is the name shown in messages, in place of the path that was opened.
  ContentDocument doc = ContentDocument::Load("/no/such/file.json", diag, "content/file.json");
  EXPECT_FALSE(doc.Loaded());
  ASSERT_EQ(diag.Count(), 1u);
  EXPECT_EQ(diag.Issues()[0].ToString(), "content/file.json: cannot open the file");
}

TEST(Content, LoadsFromDiskAndFieldsSurviveMovingTheDocument) {
  // The process id keeps test runs going on at the same time from writing to the same file.
  const auto path = std::filesystem::temp_directory_path() / ("railguard-content-" + std::to_string(::getpid()) + ".json");
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // Load reads it.
  std::ofstream(path) << R"({"list": [{"v": 1}, {"v": 2}]})";
  ContentDiagnostics diag;
  ContentDocument loaded = ContentDocument::Load(path.string(), diag);
  // Taken before the move and read after it: a Field must stay valid when its document changes
  // owner, so it may not depend on the address of the document object.
  Field f = loaded.Root()["list"][1];
  ContentDocument moved = std::move(loaded);
  EXPECT_EQ(f["v"].Int(), 2);
  EXPECT_EQ(moved.Root()["list"][0]["v"].Int(), 1);
  // No display name was given to Load, so the message starts with the path itself.
  moved.Root()["list"][0]["w"].Int();
  ASSERT_EQ(diag.Count(), 1u);
  EXPECT_EQ(diag.Issues()[0].ToString(), path.string() + ": list[0].w: missing (expected an integer)");
  std::filesystem::remove(path);
}

TEST(Content, MembersInDocumentOrderWithPaths) {
  ContentDiagnostics diag;
  ContentDocument doc = ContentDocument::Parse(R"({"sounds": {"Shot": 1, "Hit": "x"}})", "s.json", diag);
  auto members = doc.Root()["sounds"].Members();
  ASSERT_EQ(members.size(), 2u);
  // Each field keeps the path it was reached by: Shot reads as 1, while Hit holds "x" and is
  // reported under sounds.Hit.
  for (auto& [name, field] : members) field.Int();
  ASSERT_EQ(diag.Count(), 1u);
  EXPECT_EQ(diag.Issues()[0].path, "sounds.Hit");
}
