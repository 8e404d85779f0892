// Bounded, seeded mutation runs over the saved-values store: damaged files, and sound files
// holding values of every odd type under the game's keys. Nothing may crash or hang, and no value
// may be lost that the game did not itself mean to remove.
//
// RAILGUARD_MUTATION_CASES=N runs N cases of each instead of the defaults.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/SqliteKeyValueStore.h"

namespace fs = std::filesystem;
using engine::SqliteKeyValueStore;

namespace {

int Cases(int byDefault) {
  const char* n = std::getenv("RAILGUARD_MUTATION_CASES");
  return n && std::atoi(n) > 0 ? std::atoi(n) : byDefault;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Rows of a table as quote(k) -> quote(v), read as another program would.
std::multimap<std::string, std::string> Rows(const fs::path& file, const char* table) {
  std::multimap<std::string, std::string> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = std::string("SELECT quote(k), quote(v) FROM ") + table;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        out.emplace(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

// A quoted SQL number as a 32-bit float; NaN (equal to nothing) for anything else.
float AsFloat(const std::string& quoted) {
  char* end = nullptr;
  const float f = std::strtof(quoted.c_str(), &end);
  return end && *end == '\0' && end != quoted.c_str() ? f : std::numeric_limits<float>::quiet_NaN();
}

class StoreMutation : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device device;
    dir_ = fs::temp_directory_path() / ("railguard-kvm-" + std::to_string(device()) + std::to_string(device()));
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.sqlite";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Clear() {
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
  }

  fs::path dir_;
  fs::path file_;
};

const char* const kKeys[] = {"CurrentGameLevel",
                             "HighestGameLevel",
                             "_SoundOn",
                             "_HapticsOn",
                             "ResourceAmountCoins",
                             "ResourceAmountGems",
                             "TalentUnlocked_Health",
                             "UpgradeProperty_x_CurrentLevel"};

}  // namespace

// Random damage to a sound file: open, read everything every way, write, save, open again.
TEST_F(StoreMutation, DamagedFilesNeverCrashAndAreSetAsideOrRead) {
  {
    SqliteKeyValueStore s(file_, [](const std::string&) {});
    for (int i = 0; i < 200; ++i) s.SetInt("Kills_" + std::to_string(i), i);
    for (const char* k : kKeys) s.SetFloat(k, 3.0f);
    s.SetString("name", std::string(5000, 'n'));
    s.Save();
  }
  const std::string sound = ReadAll(file_);
  ASSERT_GT(sound.size(), 4096u);
  const int cases = Cases(150);
  for (int seed = 1; seed <= cases; ++seed) {
    std::mt19937_64 random(static_cast<std::uint64_t>(seed));
    std::string bytes = sound;
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % bytes.size();
      switch (random() % 4) {
        case 0:
          bytes[at] = static_cast<char>(random());
          break;  // one byte
        case 1:
          bytes.resize(at);
          break;  // cut short
        case 2:
          bytes.replace(at, std::min<std::size_t>(512, bytes.size() - at), 512, '\0');
          break;  // zeroed run
        default:
          bytes[at % 100] = static_cast<char>(random());
          break;  // the header
      }
      if (bytes.empty()) break;
    }
    Clear();
    std::ofstream(file_, std::ios::binary) << bytes;
    std::vector<std::string> messages;
    {
      SqliteKeyValueStore s(file_, [&](const std::string& m) { messages.push_back(m); });
      for (const std::string& key : s.Keys()) {
        s.GetInt(key);
        s.GetFloat(key);
        s.GetString(key);
      }
      s.DeleteAll();
      s.SetInt("CurrentGameLevel", seed);
      s.Save();
      std::string said;
      for (const std::string& m : messages) said += m + "\n";
      ASSERT_TRUE(s.Persistent()) << "seed " << seed << "\n" << said;
      said.clear();
      for (const std::string& m : messages) said += m + "\n";
      ASSERT_TRUE(s.LastSaveOk()) << "seed " << seed << "\n" << said;
    }
    SqliteKeyValueStore again(file_, [](const std::string&) {});
    ASSERT_EQ(again.GetInt("CurrentGameLevel"), seed) << "seed " << seed;
  }
  RecordProperty("cases", cases);
}

// A sound file holding odd values under the game's keys, read the way the game reads them, then
// reset as the game resets: every value is kept in kv, or in kv_set_aside when the game could not
// read it, or was removed because the game read it and chose to.
TEST_F(StoreMutation, NoUnreadableValueIsSilentlyLost) {
  const char* const kOdd[] = {"7",
                              "-1",
                              "2147483647",
                              "2147483648",
                              "-9223372036854775808",
                              "2.5",
                              "3.0",
                              "-0.0",
                              "1e300",
                              "9e999",
                              "'abc'",
                              "''",
                              "'123'",
                              "x'00ff'",
                              "NULL",
                              "1099511627776.0",
                              "'\xC3\x28'",
                              "0.25"};
  const int cases = Cases(80);
  for (int seed = 1; seed <= cases; ++seed) {
    std::mt19937_64 random(static_cast<std::uint64_t>(seed) * 104729u);
    Clear();
    std::string sql = "CREATE TABLE kv(k TEXT PRIMARY KEY NOT NULL, v ANY) STRICT, WITHOUT ROWID;";
    for (const char* key : kKeys) {
      if (random() % 4 == 0) continue;
      sql += std::string("INSERT INTO kv VALUES('") + key + "', " + kOdd[random() % std::size(kOdd)] + ");";
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
    const auto before = Rows(file_, "kv");

    std::set<std::string> readFine;  // quote(k) of values the game read as what it wanted
    {
      SqliteKeyValueStore s(file_, [](const std::string&) {});
      for (const char* key : kKeys) {
        if (!s.HasKey(key)) continue;
        const std::size_t reports = s.Problems().size();
        switch (random() % 3) {
          case 0:
            s.GetInt(key);
            break;
          case 1:
            s.GetFloat(key);
            break;
          default:
            s.GetString(key);
            break;
        }
        if (s.Problems().size() == reports) readFine.insert(std::string("'") + key + "'");
      }
      // The run reset: everything goes, a few keys are written back.
      s.DeleteAll();
      s.SetInt("CurrentGameLevel", 1);
      s.SetFloat("ResourceAmountCoins", 2.0f);
      s.Save();
      ASSERT_TRUE(s.LastSaveOk()) << "seed " << seed;
    }
    const auto aside = Rows(file_, "kv_set_aside");
    for (const auto& [key, value] : before) {
      if (readFine.count(key)) continue;  // the game had it and let it go
      bool kept = false;
      for (auto [it, end] = aside.equal_range(key); it != end; ++it) {
        // Floats are the store's 32-bit floats once in memory; compare as such.
        kept = kept || it->second == value || AsFloat(it->second) == AsFloat(value);
      }
      EXPECT_TRUE(kept) << "seed " << seed << ": " << key << " = " << value << " was lost\n" << sql;
    }
  }
  RecordProperty("cases", cases);
}
