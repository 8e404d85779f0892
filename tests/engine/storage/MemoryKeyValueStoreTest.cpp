#include <gtest/gtest.h>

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
  EXPECT_FALSE(s.HasKey("a"));
}

TEST(MemoryKeyValueStore, TypesAreKeptApart) {
  MemoryKeyValueStore s;
  s.SetInt("i", 3);
  s.SetFloat("f", 2.5f);
  s.SetString("s", "123");
  EXPECT_EQ(s.GetInt("i"), 3);
  EXPECT_EQ(s.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(s.GetString("i", "d"), "d");
  EXPECT_EQ(s.GetInt("f", -1), -1);
  EXPECT_EQ(s.GetFloat("f"), 2.5f);
  EXPECT_EQ(s.GetInt("s", -1), -1);  // "123" is a string, not a number
  EXPECT_EQ(s.GetString("s"), "123");
  // Writing another type replaces the value and its type.
  s.SetFloat("i", 0.25f);
  EXPECT_EQ(s.GetInt("i", -1), -1);
  EXPECT_EQ(s.GetFloat("i"), 0.25f);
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
  KeyValueStore& standIn = Prefs::Store();
  MemoryKeyValueStore outer, inner;
  {
    ScopedPrefs a(outer);
    EXPECT_EQ(&Prefs::Store(), &outer);
    {
      ScopedPrefs b(inner);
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
  s.SetString("i", "now a string");
  EXPECT_EQ(s.TypeOf("i"), T::String);
}
