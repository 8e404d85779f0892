/*
 * Parses small JSON documents and loads paths from their fields, checking the anchors read from
 * good input and the exact message given for bad input. Load() receives just a field, yet its
 * problems arrive in the diagnostics object given to Parse(), so each test checks that object
 * after loading.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/path/PathLoader.h"

using engine::BezierPath;
using engine::PathLoader;
using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;

TEST(PathLoader, ReadsAListOfAnchorsOrAnObject) {
  ContentDiagnostics diag;
  // Covers both forms of a path, and both forms of an anchor mixed within one list.
  const ContentDocument doc = ContentDocument::Parse(
      R"({"a": [[0, 0, -14], [-5.5, 0, 4.5], [0, 0, 23]],
          "b": {"anchors": [{"x": 1, "y": 0.5, "z": 2}, [1, 0.5, 9]], "autoControlLength": 0.5}})",
      "levels/level1.json", diag);
  const auto a = PathLoader::Load(doc.Root()["a"]);
  const auto b = PathLoader::Load(doc.Root()["b"]);
  ASSERT_TRUE(diag.Ok()) << diag.Report();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->AnchorCount(), 3u);
  EXPECT_FLOAT_EQ(a->GetAnchor(1).x, -5.5f);
  EXPECT_EQ(b->AnchorCount(), 2u);
  EXPECT_FLOAT_EQ(b->GetAnchor(0).y, 0.5f);
  EXPECT_FLOAT_EQ(b->AutoControlLength(), 0.5f);
}

// Input that is valid JSON but not a valid path, so the fault is found by Load() and not by
// Parse().
struct BadPathCase {
  const char* json;
  const char* expected;  // the whole located message
};

class BadPathTest : public ::testing::TestWithParam<BadPathCase> {};

TEST_P(BadPathTest, IsReportedAtItsFieldAndGivesNoPath) {
  ContentDiagnostics diag;
  const ContentDocument doc = ContentDocument::Parse(GetParam().json, "levels/level1.json", diag);
  // Rules out parse errors, so the issue counted below comes from loading.
  ASSERT_TRUE(diag.Ok()) << diag.Report();
  EXPECT_FALSE(PathLoader::Load(doc.Root()["track"]).has_value());
  // Exactly one issue: a bad anchor must not also be reported as too few anchors, as could happen
  // in the first case, where one good anchor remains.
  ASSERT_EQ(diag.Count(), 1u) << diag.Report();
  EXPECT_EQ(diag.Issues()[0].ToString(), GetParam().expected);
}

// The location goes as deep as the fault: track[1][1] is the second number of the second anchor.
// An absent field still knows its own name, and an out-of-range control length rejects the path
// even though its anchors are good.
INSTANTIATE_TEST_SUITE_P(
    Content, BadPathTest,
    ::testing::Values(
        BadPathCase{R"({"track": [[0, 0, 0], [1, 0]]})", "levels/level1.json: track[1]: expected [x, y, z]"},
        BadPathCase{R"({"track": [[0, 0, 0], [1, "high", 0]]})",
                    "levels/level1.json: track[1][1]: expected a number, found a string"},
        BadPathCase{R"({"track": [[0, 0, 0]]})", "levels/level1.json: track: needs at least 2 anchors (has 1)"},
        BadPathCase{R"({"track": 5})",
                    "levels/level1.json: track: expected a list of anchors or an object with \"anchors\""},
        BadPathCase{R"({})", "levels/level1.json: track: missing (expected a list of anchors)"},
        BadPathCase{R"({"track": {"points": []}})", "levels/level1.json: track.anchors: missing (expected an array)"},
        BadPathCase{R"({"track": {"anchors": [[0, 0, 0], [0, 0, 1]], "autoControlLength": 3}})",
                    "levels/level1.json: track.autoControlLength: must be between 0.01 and 1 (is 3.000000)"}));
