/*
 * Checks how animation clips and controllers are loaded from JSON, with both good and broken
 * content. One test reads a valid document and inspects the result; a parameterized test feeds in
 * one mistake at a time and compares the full diagnostic text; the last covers a file that cannot
 * be opened. The library and the diagnostics are created afresh in each test, so no state passes
 * between cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"

using engine::AnimationLibrary;
using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;

// The document covers both ways a state can get its clip: Closed defines one in place, while Open
// names one from the clips list. Both event times, 0.3 and 1.2, lie within the clip's length of 2,
// so loading must report nothing.
TEST(AnimationLibrary, ReadsClipsAndControllers) {
  ContentDiagnostics diag;
  const auto doc = ContentDocument::Parse(R"({
    "clips": [{"name": "Open", "length": 2, "events": [{"time": 0.3, "function": "ChestDropped"},
                                                       {"time": 1.2, "function": "chestOpened"}]}],
    "controllers": [{"name": "Chest",
                     "parameters": [{"name": "Action", "type": "trigger"}],
                     "states": [{"name": "Closed", "clip": {"length": 1, "loop": true}},
                                {"name": "Open", "clip": "Open", "speed": 0.5}],
                     "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "Action"}]}]}]
  })",
                                          "content/animations.json", diag);
  AnimationLibrary library;
  library.Load(doc.Root());
  // Stops the test here on a content problem and prints the report, which says more than the
  // failed lookups that would follow.
  ASSERT_TRUE(diag.Ok()) << diag.Report();
  const auto chest = library.FindController("Chest");
  ASSERT_TRUE(chest);
  // The document sets no initialState, so the first state in the list is expected.
  EXPECT_EQ(chest->InitialState(), 0);
  ASSERT_EQ(chest->States().size(), 2u);
  EXPECT_EQ(chest->States()[0].clip->Name(), "Closed");  // an in-place clip is named after its state
  EXPECT_TRUE(chest->States()[0].clip->Loop());
  // Compares the clip handles themselves, not their contents: a state that names a clip must share
  // the library's clip.
  EXPECT_EQ(chest->States()[1].clip, library.FindClip("Open"));
  EXPECT_FLOAT_EQ(chest->States()[1].speed, 0.5f);
  EXPECT_EQ(library.FindClip("Open")->Events().size(), 2u);
}

// Each broken file gives exactly one located message, and the broken controller or clip is left
// out while its healthy neighbour loads.
struct BadCase {
  const char* clips;       // the "clips" list; a broken clip "Attack" is left out
  const char* controller;  // the first controller (a good one follows it); a broken "Bad" is left out
  // The complete message, with file, field path and reason. The path also tells the test whether
  // the clip or the controller is expected to be absent.
  const char* expected;
};

class BadAnimationContentTest : public ::testing::TestWithParam<BadCase> {};

// Puts the case's two fragments into one document and appends the controller Good. Good brings its
// own in-place clip, so it does not depend on the clips list and must load even when Attack is
// broken.
TEST_P(BadAnimationContentTest, IsReportedAtItsFieldAndLeftOut) {
  const BadCase c = GetParam();
  const std::string json = std::string(R"({"clips": )") + c.clips + R"(, "controllers": [)" + c.controller +
                           R"(, {"name": "Good", "states": [{"name": "Idle", "clip": {"length": 1}}]}]})";
  ContentDiagnostics diag;
  const auto doc = ContentDocument::Parse(json, "content/animations.json", diag);
  // The fragments must be well-formed JSON, so that the single issue counted below comes from Load
  // and not from parsing.
  ASSERT_TRUE(diag.Ok()) << diag.Report();
  AnimationLibrary library;
  library.Load(doc.Root());
  // A second message caused by the same mistake would also fail the case. As an assertion it also
  // guards the access to the first issue below.
  ASSERT_EQ(diag.Count(), 1u) << diag.Report();
  EXPECT_EQ(diag.Issues()[0].ToString(), c.expected);
  EXPECT_TRUE(library.FindController("Good"));
  // The colon before the path makes this match only paths that start at the clips list. A path
  // such as controllers[0].states[0].clip follows the file name with ": controllers[" and is not
  // taken for a broken clip.
  const bool clipBroken = std::string(c.expected).find(": clips[") != std::string::npos;
  if (clipBroken) {
    EXPECT_FALSE(library.FindClip("Attack"));
  } else {
    // With a broken controller the clips list is healthy, so Attack must still be there.
    EXPECT_TRUE(library.FindClip("Attack"));
    EXPECT_FALSE(library.FindController("Bad"));
  }
}

// The healthy clips list shared by the controller cases, whose states can name Attack without
// causing an issue of their own.
constexpr const char* kClips = R"([{"name": "Attack", "length": 1}])";

// The first three cases break the clip and pair it with a sound controller, Other; the rest use
// kClips and break Bad. Everything apart from the tested mistake must be valid, or the count of
// one fails. That is why the transition to the unknown state B has an exit time, and why the float
// condition with the wrong mode still gives a threshold. Changing the wording of a loader message
// means changing the matching text here.
INSTANTIATE_TEST_SUITE_P(
    Content, BadAnimationContentTest,
    ::testing::Values(
        BadCase{R"([{"name": "Attack", "length": 1, "events": [{"time": 1.5, "function": "Hit"}]}])",
                R"({"name": "Other", "states": [{"name": "A", "clip": {"length": 1}}]})",
                "content/animations.json: clips[0].events[0].time: must be within the clip, 0 to 1 (is 1.5)"},
        BadCase{R"([{"name": "Attack", "length": -1}])",
                R"({"name": "Other", "states": [{"name": "A", "clip": {"length": 1}}]})",
                "content/animations.json: clips[0].length: must be greater than 0 (is -1)"},
        BadCase{R"([{"name": "Attack", "length": 1, "events": [{"time": 0.5}]}])",
                R"({"name": "Other", "states": [{"name": "A", "clip": {"length": 1}}]})",
                "content/animations.json: clips[0].events[0].function: missing (expected a string)"},
        BadCase{kClips, R"({"name": "Bad", "states": [{"name": "A", "clip": "Atack"}]})",
                "content/animations.json: controllers[0].states[0].clip: no clip named \"Atack\""},
        BadCase{kClips,
                R"({"name": "Bad", "states": [{"name": "A", "clip": "Attack"}, {"name": "A", "clip": "Attack"}]})",
                "content/animations.json: controllers[0].states[1].name: a state named \"A\" is already defined"},
        BadCase{kClips, R"({"name": "Bad", "states": [{"name": "Any", "clip": "Attack"}]})",
                "content/animations.json: controllers[0].states[0].name: \"Any\" is reserved for transitions from any "
                "state"},
        BadCase{kClips, R"({"name": "Bad", "states": []})",
                "content/animations.json: controllers[0].states: needs at least one state"},
        BadCase{kClips, R"({"name": "Bad", "initialState": "Run", "states": [{"name": "A", "clip": "Attack"}]})",
                "content/animations.json: controllers[0].initialState: no state named \"Run\""},
        BadCase{
            kClips,
            R"({"name": "Bad", "parameters": [{"name": "Speed", "type": "vector"}], "states": [{"name": "A", "clip": "Attack"}]})",
            "content/animations.json: controllers[0].parameters[0].type: unknown value \"vector\" (expected one of "
            "float, int, bool, trigger)"},
        BadCase{
            kClips,
            R"({"name": "Bad", "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Hit", "type": "bool"}], "states": [{"name": "A", "clip": "Attack"}]})",
            "content/animations.json: controllers[0].parameters[1].name: a parameter named \"Hit\" is already defined"},
        BadCase{
            kClips,
            R"({"name": "Bad", "states": [{"name": "A", "clip": "Attack"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
            "content/animations.json: controllers[0].transitions[0].to: no state named \"B\""},
        BadCase{
            kClips,
            R"({"name": "Bad", "states": [{"name": "A", "clip": "Attack"}], "transitions": [{"from": "Any", "to": "A"}]})",
            "content/animations.json: controllers[0].transitions[0]: a transition needs conditions or an exit time"},
        BadCase{
            kClips,
            R"({"name": "Bad", "states": [{"name": "A", "clip": "Attack"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Atack"}]}]})",
            "content/animations.json: controllers[0].transitions[0].conditions[0].parameter: no parameter named "
            "\"Atack\""},
        BadCase{
            kClips,
            R"({"name": "Bad", "parameters": [{"name": "Speed", "type": "float"}], "states": [{"name": "A", "clip": "Attack"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Speed", "mode": "equals", "threshold": 1}]}]})",
            "content/animations.json: controllers[0].transitions[0].conditions[0].mode: a float can only be tested "
            "with \"greater\" or \"less\""},
        BadCase{
            kClips,
            R"({"name": "Bad", "parameters": [{"name": "Speed", "type": "float"}], "states": [{"name": "A", "clip": "Attack"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Speed", "threshold": 1}]}]})",
            "content/animations.json: controllers[0].transitions[0].conditions[0].mode: missing (expected a string)"},
        BadCase{
            kClips,
            R"({"name": "Bad", "parameters": [{"name": "Phase", "type": "int"}], "states": [{"name": "A", "clip": "Attack"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Phase", "mode": "equals"}]}]})",
            "content/animations.json: controllers[0].transitions[0].conditions[0].threshold: missing (expected a "
            "number)"},
        BadCase{
            kClips,
            R"({"name": "Bad", "parameters": [{"name": "Go", "type": "trigger", "default": true}], "states": [{"name": "A", "clip": "Attack"}]})",
            "content/animations.json: controllers[0].parameters[0].default: a trigger has no default (it starts "
            "unset)"}));

TEST(AnimationLibrary, AMissingFileIsReported) {
  ContentDiagnostics diag;
  AnimationLibrary library;
  // The path to open and the name to show are separate arguments; the expected message contains
  // only the second.
  library.LoadFile("/nonexistent/animations.json", diag, "content/animations.json");
  ASSERT_EQ(diag.Count(), 1u);
  EXPECT_EQ(diag.Issues()[0].ToString(), "content/animations.json: cannot open the file");
  // After the failed load the library can still be queried and holds no controllers.
  EXPECT_TRUE(library.Controllers().empty());
}
