/*
 * Checks the in-memory key-value store by writing values under one type and reading them under
 * others, and checks how Prefs switches between stores. A read that cannot make sense of the
 * stored value returns the caller's default and is reported through the callback given to the
 * constructor. The failed read also affects what happens later: when such a key is then
 * overwritten or deleted, the old value shows up in SetAside(), while a key without a failed read
 * is simply replaced. The order of reads and writes in these tests therefore matters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"

using engine::KeyValueStore;
using engine::MemoryKeyValueStore;
using engine::Prefs;
using engine::ScopedPrefs;

TEST(MemoryKeyValueStore, MissingKeysGiveTheDefault) {
  MemoryKeyValueStore s;
  EXPECT_EQ(s.GetInt("a"), 0);
  EXPECT_EQ(s.GetInt("a", 7), 7);
  EXPECT_EQ(s.GetFloat("a", 1.5f), 1.5f);
  EXPECT_EQ(s.GetString("a", "x"), "x");
  // The reads above passed defaults for this key, and none of them may have created it.
  EXPECT_FALSE(s.HasKey("a"));
}

namespace {
// One stored value read with each getter: what it gives (with -1, -1.0 and "d" as the defaults)
// and which reads find it unreadable.
struct ReadCase {
  const char* name;
  MemoryKeyValueStore::Value stored;
  int asInt;
  float asFloat;
  std::string asString;
  // These say whether a getter gives the stored value rather than its default, which is not the
  // same as matching types: 3.0f is readable as an int.
  bool intReadable, floatReadable, stringReadable;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
class MemoryStoreReads : public ::testing::TestWithParam<ReadCase> {};
}  // namespace

TEST_P(MemoryStoreReads, AreTolerantWhereTheMeaningIsClear) {
  const ReadCase& c = GetParam();
  std::vector<std::string> reports;
  // The callback holds a reference to reports, so the vector is declared first and outlives the
  // store.
  MemoryKeyValueStore s([&](const std::string& m) { reports.push_back(m); });
  // The lambda is instantiated for each alternative of the variant, and if constexpr keeps the one
  // setter whose type matches, so no value is converted on its way in.
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int>) s.SetInt("k", v);
        if constexpr (std::is_same_v<T, float>) s.SetFloat("k", v);
        if constexpr (std::is_same_v<T, std::string>) s.SetString("k", v);
      },
      c.stored);
  EXPECT_EQ(s.GetInt("k", -1), c.asInt);
  EXPECT_EQ(s.GetFloat("k", -1.0f), c.asFloat);
  EXPECT_EQ(s.GetString("k", "d"), c.asString);
  // Each negated flag counts as 0 or 1. For "Fraction" the int and string reads fail, giving 2,
  // and still one report is expected.
  const std::size_t unreadable = !c.intReadable + !c.floatReadable + !c.stringReadable;
  // Reported once, however many reads fail.
  EXPECT_EQ(reports.size(), unreadable > 0 ? 1u : 0u);
}

// A float reads as an int when it is whole and fits: 3.0 gives 3, 2.7 is not cut to 2, and 3e9
// lies above INT_MAX (2,147,483,647). Infinity and NaN are refused even as floats, and a string of
// digits is not parsed.
INSTANTIATE_TEST_SUITE_P(
    Values, MemoryStoreReads,
    ::testing::Values(ReadCase{"Int", 500, 500, 500.0f, "d", true, true, false},
                      ReadCase{"WholeFloat", 3.0f, 3, 3.0f, "d", true, true, false},
                      ReadCase{"Fraction", 2.7f, -1, 2.7f, "d", false, true, false},
                      ReadCase{"FloatBeyondInt", 3e9f, -1, 3e9f, "d", false, true, false},
                      ReadCase{"Infinite", std::numeric_limits<float>::infinity(), -1, -1.0f, "d", false, false, false},
                      ReadCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), -1, -1.0f, "d", false, false,
                               false},
                      ReadCase{"Text", std::string("abc"), -1, -1.0f, "abc", false, false, true},
                      ReadCase{"DigitsAreText", std::string("123"), -1, -1.0f, "123", false, false, true}),
    [](const ::testing::TestParamInfo<ReadCase>& p) { return std::string(p.param.name); });

TEST(MemoryKeyValueStore, AnUnreadableValueGoesAsideWhenWrittenOverOrDeleted) {
  MemoryKeyValueStore s([](const std::string&) {});
  s.SetString("level", "abc");
  s.SetFloat("fraction", 2.5f);
  s.SetString("fine", "text");
  s.SetInt("gone", 1);
  // These two failed reads are what later sends the old values aside. "fine" and "gone" have none,
  // so their old values are dropped.
  EXPECT_EQ(s.GetInt("level"), 0);
  EXPECT_EQ(s.GetInt("fraction"), 0);
  s.SetInt("fine", 2);  // written over without a failed read: an ordinary write
  s.DeleteKey("gone");
  EXPECT_TRUE(s.SetAside().empty());

  s.SetInt("level", 4);
  ASSERT_EQ(s.SetAside().size(), 1u);
  EXPECT_EQ(s.SetAside()[0].key, "level");
  EXPECT_EQ(std::get<std::string>(s.SetAside()[0].value), "abc");
  EXPECT_EQ(s.SetAside()[0].reason, "is the string \"abc\", not a whole number");
  EXPECT_EQ(s.GetInt("level"), 4);

  // "level" now holds the int 4, which has been read without trouble, so deleting everything adds
  // just "fraction" to the list: 1 + 1 = 2.
  s.DeleteAll();
  ASSERT_EQ(s.SetAside().size(), 2u);
  EXPECT_EQ(std::get<float>(s.SetAside()[1].value), 2.5f);
  s.SetInt("fraction", 1);
  EXPECT_EQ(s.SetAside().size(), 2u);  // gone aside once
}

TEST(MemoryKeyValueStore, AReportEchoesALongValueOnlyInPart) {
  std::vector<std::string> reports;
  MemoryKeyValueStore s([&](const std::string& m) { reports.push_back(m); });
  // A little over a million characters, ending in a line break; the report about it has to stay
  // under 300.
  s.SetString("k", std::string(1 << 20, 'x') + "\n");
  EXPECT_EQ(s.GetInt("k"), 0);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_LT(reports[0].size(), 300u) << reports[0];
}

TEST(MemoryKeyValueStore, DeleteKeyAndDeleteAll) {
  MemoryKeyValueStore s;
  s.SetInt("a", 1);
  s.SetInt("b", 2);
  s.DeleteKey("a");
  s.DeleteKey("missing");  // nothing happens
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_TRUE(s.HasKey("b"));
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("b"));
  EXPECT_TRUE(s.Values().empty());
}

TEST(MemoryKeyValueStore, SaveIsCounted) {
  MemoryKeyValueStore s;
  s.Save();
  s.Save();
  EXPECT_EQ(s.SaveCount(), 2);
}

TEST(Prefs, StandInUntilInstalledAndScopedRestoresThePrevious) {
  // Taken before anything is installed, so its address can be compared again once both scopes have
  // ended.
  KeyValueStore& standIn = Prefs::Store();
  MemoryKeyValueStore outer, inner;
  {
    ScopedPrefs a(outer);
    EXPECT_EQ(&Prefs::Store(), &outer);
    {
      ScopedPrefs b(inner);
      // Goes to the innermost installed store alone; the last two checks confirm that outer never
      // saw the key.
      Prefs::Store().SetInt("k", 1);
    }
    EXPECT_EQ(&Prefs::Store(), &outer);
  }
  EXPECT_EQ(&Prefs::Store(), &standIn);
  EXPECT_EQ(inner.GetInt("k"), 1);
  EXPECT_FALSE(outer.HasKey("k"));
}

TEST(MemoryKeyValueStore, TypeOfNamesWhatIsHeld) {
  MemoryKeyValueStore s;
  s.SetInt("i", 3);
  s.SetFloat("f", 2.5f);
  s.SetString("s", "x");
  using T = KeyValueStore::ValueType;
  EXPECT_EQ(s.TypeOf("i"), T::Int);
  EXPECT_EQ(s.TypeOf("f"), T::Float);
  EXPECT_EQ(s.TypeOf("s"), T::String);
  EXPECT_EQ(s.TypeOf("missing"), T::None);
  // Overwriting replaces the type along with the value.
  s.SetString("i", "now a string");
  EXPECT_EQ(s.TypeOf("i"), T::String);
}
