/*
 * Checks stateless helpers for text, rounding and remapping against tables of inputs with exact
 * expected outputs, then a tree search and a dictionary kept as two parallel lists. The table
 * tests share no state, and each failure prints its input, so a row can be added or moved freely.
 * The search test builds a real scene, because the result depends on parent links and creation
 * order. The dictionary test runs in sequence: it loads the lists, edits the result, writes the
 * lists back and then tries a refused insert.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/core/CustomMaths.h"
#include "game/core/NumberFormat.h"
#include "game/core/SerializedDictionary.h"
#include "game/core/TransformDeepChildExtension.h"
#include "game/core/UITools.h"

using game::CustomMaths;
using game::UITools;

// The field first formats values below 1000, and F formats the scaled number in front of a suffix.
// The unit is picked from the value before rounding, which is why 999.6 prints as 1000 and 999999
// as 1000.00K instead of moving up a unit.
TEST(UITools, ConvertValueShortForms) {
  struct Case {
    double value;
    const char* F;
    const char* first;
    const char* expected;
  };
  for (const Case& c : {
           Case{999.5, "F2", "F0", "1000"},  // below 1000: the small-number format (halves go to even)
           Case{999.4, "F2", "F0", "999"},
           Case{999.6, "F2", "F0", "1000"},
           Case{0, "F2", "F0", "0"},
           Case{1000, "F2", "F0", "1.00K"},
           Case{1500, "F2", "F0", "1.50K"},
           Case{1234.5, "F2", "F0", "1.23K"},
           Case{999999, "F2", "F0", "1000.00K"},  // not yet a million
           Case{1e6, "F2", "F0", "1.00M"},
           Case{2500000, "F2", "F0", "2.50M"},
           Case{3.2e9, "F1", "F0", "3.2B"},
           Case{4e12, "F0", "F0", "4T"},
           Case{5e15, "F2", "F0", "5.00Q"},
           Case{7e18, "F2", "F0", "7000.00Q"},  // Q is the last suffix
           Case{12.345, "F2", "F2", "12.35"},
       }) {
    EXPECT_EQ(UITools::ConvertValue(c.value, c.F, c.first), c.expected) << c.value << " " << c.F;
  }
}

TEST(UITools, ConvertDecimalValue) {
  struct Case {
    float value;
    const char* expected;
  };
  // Whole numbers print without a decimal point. 2.25 comes out with one decimal, its half going
  // to the even digit, while 0.05 keeps its second decimal and does not collapse to 0 or 0.1.
  for (const Case& c : {Case{12.0f, "12"}, Case{0.0f, "0"}, Case{0.5f, "0.5"}, Case{0.1f, "0.1"}, Case{0.05f, "0.05"},
                        Case{2.25f, "2.2"}, Case{1234.0f, "1234"}, Case{0.0f, "0"}}) {
    EXPECT_EQ(UITools::ConvertDecimalValue(c.value), c.expected) << c.value;
  }
}

TEST(NumberFormat, FixedAndCustomPatterns) {
  struct Case {
    double value;
    const char* format;
    const char* expected;
  };
  // A bare F means two decimals. A # prints nothing for a digit that is not needed, so 0.5 under
  // #.## loses its leading zero and 1.0 under 0.# loses the point as well.
  for (const Case& c : {Case{3.14159, "F0", "3"}, Case{3.14159, "F2", "3.14"}, Case{3.14159, "F", "3.14"},
                        Case{2.5, "0", "2"}, Case{2.0, "0.00", "2.00"}, Case{0.5, "#.##", ".5"},
                        Case{1.5, "0.#", "1.5"}, Case{1.0, "0.#", "1"}, Case{42.0, "G", "42"},
                        Case{30.0, "G", "30"}, Case{7.5, "G", "7.5"}, Case{0.1, "G", "0.1"}, Case{2e20, "G", "2e+20"}}) {
    EXPECT_EQ(game::FormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
  }
}

TEST(CustomMaths, RoundHalvesToEven) {
  struct Case {
    float value;
    int digits;
    float expected;
  };
  // Negative digits round to the left of the point: 1250 with -2 is 12.5 hundreds, and the half
  // goes to the even 12, giving 1200. In the same way 1.25 to one digit is 12.5 tenths and gives
  // 1.2, while 1.35 gives 1.4.
  for (const Case& c : {Case{2.5f, 0, 2.0f}, Case{3.5f, 0, 4.0f}, Case{-2.5f, 0, -2.0f}, Case{-3.5f, 0, -4.0f},
                        Case{2.4f, 0, 2.0f}, Case{2.6f, 0, 3.0f}, Case{1.25f, 1, 1.2f}, Case{1.35f, 1, 1.4f},
                        Case{123.456f, 2, 123.46f}, Case{1250.0f, -2, 1200.0f}}) {
    EXPECT_FLOAT_EQ(CustomMaths::Round(c.value, c.digits), c.expected) << c.value << " to " << c.digits;
  }
}

TEST(CustomMaths, RemapingIsLinearAndUnclamped) {
  EXPECT_FLOAT_EQ(CustomMaths::Remaping(5, 0, 10, 0, 100), 50);
  EXPECT_FLOAT_EQ(CustomMaths::Remaping(15, 0, 10, 0, 100), 150);
  // The input lies half a range below the source start, so the result lies half a range below the
  // target start: 100 - 0.5 * 100 = 50.
  EXPECT_FLOAT_EQ(CustomMaths::Remaping(-5, 0, 10, 100, 200), 50);
  // A target range may run downwards: 2 is halfway from 1 to 3, and halfway from 10 to 0 is 5.
  EXPECT_FLOAT_EQ(CustomMaths::Remaping(2, 1, 3, 10, 0), 5);
}

TEST(FindDeepChildBreadth, ShallowerMatchWinsOverAnEarlierDeeperOne) {
  engine::Scene scene;
  engine::GameObject& root = scene.CreateObject("Root");
  engine::GameObject& a = scene.CreateObject("A", &root.transform());
  // Created before the shallow match and under the first child, so a depth-first search would
  // return this one.
  engine::GameObject& deep = scene.CreateObject("Bar", &a.transform());
  engine::GameObject& b = scene.CreateObject("B", &root.transform());
  engine::GameObject& shallow = scene.CreateObject("Bar", &root.transform());
  (void)deep;
  (void)b;
  using game::TransformDeepChildExtension;
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(root.transform(), "Bar"), &shallow.transform());
  // The starting transform is itself a candidate, not just its descendants.
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(root.transform(), "Root"), &root.transform());
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(a.transform(), "Bar"), &deep.transform());
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(root.transform(), "bar"), nullptr);
}

TEST(SerializedDictionary, LoadingRebuildsInOrderAndALaterDuplicateOverwrites) {
  game::SerializedDictionary<std::string, int> d;
  // The lists pair up by index as b=1, a=2, b=3. The second b replaces the value but keeps the
  // first position, so the order stays b, a.
  d.keyData = {"b", "a", "b", "c"};
  d.valueData = {1, 2, 3};  // one short: the extra key is not read
  d.OnAfterDeserialize();
  ASSERT_EQ(d.Count(), 2u);
  EXPECT_EQ(*d.Find("b"), 3);
  EXPECT_EQ(*d.Find("a"), 2);
  EXPECT_FALSE(d.Contains("c"));
  std::vector<std::string> order;
  for (const auto& [k, v] : d) order.push_back(k);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));

  d["z"] = 9;
  // Both lists are rebuilt from the live entries, so the duplicate b and the unpaired c vanish
  // from the saved form.
  d.OnBeforeSerialize();
  EXPECT_EQ(d.keyData, (std::vector<std::string>{"b", "a", "z"}));
  EXPECT_EQ(d.valueData, (std::vector<int>{3, 2, 9}));
  // Unlike the index operator, Add refuses an existing key and leaves its value as it was.
  EXPECT_FALSE(d.Add("a", 5));
  EXPECT_EQ(*d.Find("a"), 2);
}
