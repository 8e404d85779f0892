/*
 * Runs the SQLite-backed store through whole sessions on a real file in a temporary folder. A
 * typical test opens the store, changes values, saves, reopens and checks what came back, because
 * reads include unsaved changes while a reopened store knows only what reached disk. Later tests
 * first put something damaged, foreign or unreadable at the store's path and expect it to be moved
 * to a numbered name beside it, with a working store in its place. The fixture owns the open store
 * and collects its messages, while the helpers prepare and inspect files without going through the
 * store.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace fs = std::filesystem;
using engine::SqliteKeyValueStore;

namespace {

// Reads in binary so that files can be compared byte for byte. A file that cannot be opened gives
// an empty string, so compare the result with content known not to be empty.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAll(const fs::path& p, const std::string& bytes) {
  // Creates the file if needed and otherwise replaces its whole content.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on a file directly, as another program (or an older build) would.
void RunSql(const fs::path& file, const std::string& sql) {
  // sqlite3_open creates a missing file, which lets the schema tests build one from nothing. The
  // connection is closed again before the helper ends normally, so the store under test opens the
  // file alone.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// Returns the first column of the first row as text. A failed open, a bad statement, no row and an
// SQL NULL all come back as an empty string, so tests ask for typeof(v) or count(*) where that
// difference matters. Opening read-only keeps a query from creating a missing file.
std::string QueryText(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      out = t ? reinterpret_cast<const char*>(t) : "";
    }
    // The statement has to go before the connection, since sqlite3_close refuses while one is
    // still open. Finalizing a null statement does nothing, so a failed prepare needs no branch of
    // its own.
    sqlite3_finalize(st);
  }
  // SQLite usually hands back a handle even when opening fails, so the close sits outside the
  // success branch.
  sqlite3_close(db);
  return out;
}

class SqliteStore : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's own name keep test processes running side by side out of each
    // other's folders.
    dir_ = fs::temp_directory_path() /
           ("railguard-kv-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    fs::remove_all(dir_);
    // Names of parameterized tests contain slashes, so dir_ can be several levels deep and all of
    // them have to be created.
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.sqlite";
  }
  void TearDown() override {
    // Closes the database before its folder is deleted.
    store_.reset();
    std::error_code ec;
    // Gives the owner access again in case a test took it away. The error_code overloads keep a
    // failed cleanup from throwing out of TearDown.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  // Opens the store as a new session of the game would ("restart").
  SqliteKeyValueStore& Open() {
    // The old store must be closed before the new one is built; assigning directly would construct
    // the second while the first still had the file open. Changes not saved are lost here, and
    // references returned by earlier calls become invalid.
    store_.reset();
    store_ = std::make_unique<SqliteKeyValueStore>(file_, [this](const std::string& m) { messages_.push_back(m); });
    return *store_;
  }
  fs::path Aside(int n) const { return fs::path(file_.string() + ".damaged-" + std::to_string(n)); }

  fs::path dir_;
  fs::path file_;
  // Collects over all sessions of a test and is not emptied by Open(), so tests clear it before a
  // session whose messages they count separately.
  std::vector<std::string> messages_;
  // Declared last so that it is destroyed first: its callback writes to messages_.
  std::unique_ptr<SqliteKeyValueStore> store_;
};

}  // namespace

// ---------------------------------------------------------------- saving and restarting

TEST_F(SqliteStore, NewFileStartsEmptyWithoutComplaint) {
  SqliteKeyValueStore& s = Open();
  EXPECT_TRUE(s.Persistent());
  EXPECT_TRUE(messages_.empty());
  EXPECT_FALSE(s.HasKey("anything"));
  EXPECT_EQ(s.GetInt("anything", 5), 5);
  // The file is there as soon as the store is open, before any Save().
  EXPECT_TRUE(fs::exists(file_));
}

TEST_F(SqliteStore, SavedValuesSurviveARestart) {
  {
    // The braces only limit how long the reference can be used. The store stays open past them
    // until the next Open() closes it.
    SqliteKeyValueStore& s = Open();
    s.SetInt("CurrentGameLevel", 4);
    s.SetFloat("ResourceAmountCoins", 12.5f);
    s.SetString("name", "Ada");
    s.Save();
  }
  SqliteKeyValueStore& s = Open();
  EXPECT_EQ(s.GetInt("CurrentGameLevel"), 4);
  EXPECT_EQ(s.GetFloat("ResourceAmountCoins"), 12.5f);
  EXPECT_EQ(s.GetString("name"), "Ada");
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SqliteStore, ValuesNotSavedAreLostAtRestart) {
  {
    SqliteKeyValueStore& s = Open();
    s.SetInt("kept", 1);
    s.Save();
    s.SetInt("kept", 2);             // changed after the save
    s.SetInt("unsaved", 3);          // never saved
    EXPECT_EQ(s.GetInt("kept"), 2);  // reads see the change at once
    EXPECT_TRUE(s.HasUnsavedChanges());
  }
  SqliteKeyValueStore& s = Open();
  EXPECT_EQ(s.GetInt("kept"), 1);
  EXPECT_FALSE(s.HasKey("unsaved"));
}

TEST_F(SqliteStore, SaveWithNothingChangedKeepsTheFileAsItIs) {
  SqliteKeyValueStore& s = Open();
  s.SetInt("a", 1);
  s.Save();
  EXPECT_FALSE(s.HasUnsavedChanges());
  s.Save();
  // A save with nothing to write counts as a success.
  EXPECT_TRUE(s.LastSaveOk());
  EXPECT_EQ(Open().GetInt("a"), 1);
}

TEST_F(SqliteStore, TypesStayApartAcrossARestart) {
  {
    SqliteKeyValueStore& s = Open();
    s.SetInt("i", 123);
    s.SetFloat("f", 0.1f);
    s.SetString("s", "123");  // a non-strict table would turn this into the integer 123
    s.SetString("e", "");
    s.SetInt("min", INT_MIN);
    s.SetInt("max", INT_MAX);
    s.SetFloat("neg", -3.75e-7f);
    s.SetString("utf8", "Wagon \xE2\x86\x92 caf\xC3\xA9");
    // The explicit lengths, 7 and 3, carry the zero byte into the string; without them the
    // constructor would stop there and store "nul" and "a". Key and value must both keep what
    // follows the zero.
    s.SetString(std::string("nul\0key", 7), std::string("a\0b", 3));
    s.Save();
  }
  SqliteKeyValueStore& s = Open();
  EXPECT_EQ(s.GetInt("i"), 123);
  EXPECT_EQ(s.GetFloat("i", -1.0f), 123.0f);  // an int where a float is asked for is that number
  EXPECT_EQ(s.GetString("i", "d"), "d");
  EXPECT_EQ(s.GetFloat("f"), 0.1f);  // bit-exact: floats go through double losslessly
  // 0.1 has a fraction, so reading it as an int gives the default instead of 0.
  EXPECT_EQ(s.GetInt("f", -1), -1);
  EXPECT_EQ(s.GetString("s"), "123");
  EXPECT_EQ(s.GetInt("s", -1), -1);
  // A stored empty string is a value: the key exists, and the default must not take its place.
  EXPECT_TRUE(s.HasKey("e"));
  EXPECT_EQ(s.GetString("e", "default"), "");
  EXPECT_EQ(s.GetInt("min"), INT_MIN);
  EXPECT_EQ(s.GetInt("max"), INT_MAX);
  EXPECT_EQ(s.GetFloat("neg"), -3.75e-7f);
  EXPECT_EQ(s.GetString("utf8"), "Wagon \xE2\x86\x92 caf\xC3\xA9");
  EXPECT_EQ(s.GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
}

TEST_F(SqliteStore, OverwritingWithAnotherTypeReachesDisk) {
  {
    SqliteKeyValueStore& s = Open();
    s.SetInt("k", 1);
    s.Save();
    // The row on disk already holds an integer, so this save has to replace the type as well as
    // the value.
    s.SetString("k", "one");
    s.Save();
  }
  SqliteKeyValueStore& s = Open();
  EXPECT_EQ(s.GetInt("k", -1), -1);
  EXPECT_EQ(s.GetString("k"), "one");
}

TEST_F(SqliteStore, DeleteKeyReachesDiskAtTheNextSave) {
  {
    SqliteKeyValueStore& s = Open();
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.Save();
    s.DeleteKey("a");
    EXPECT_FALSE(s.HasKey("a"));
  }
  {
    SqliteKeyValueStore& s = Open();  // the delete was never saved
    EXPECT_EQ(s.GetInt("a"), 1);
    s.DeleteKey("a");
    s.Save();
  }
  SqliteKeyValueStore& s = Open();
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(s.GetInt("b"), 2);
}

TEST_F(SqliteStore, KeysListsWhatIsHeldSortedAndAsReadBackFromDisk) {
  {
    SqliteKeyValueStore& s = Open();
    s.SetInt("b", 1);
    s.SetFloat("a", 2.0f);
    s.SetString("c", "x");
    s.DeleteKey("b");
    // Written as b, a, c with b deleted again; the list is ordered by key, not by time of writing.
    EXPECT_EQ(s.Keys(), (std::vector<std::string>{"a", "c"}));  // unsaved changes included
    s.Save();
  }
  EXPECT_EQ(Open().Keys(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(SqliteStore, DeleteAllReachesDiskAtTheNextSave) {
  {
    SqliteKeyValueStore& s = Open();
    s.SetInt("a", 1);
    s.SetString("b", "x");
    s.Save();
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("a"));
  }
  {
    SqliteKeyValueStore& s = Open();  // not saved: everything is still there
    EXPECT_EQ(s.GetInt("a"), 1);
    // The run reset of the game: delete every key, write some back, flush.
    s.DeleteAll();
    // Written after DeleteAll() and saved together with it, so the save must not let the deletion
    // wipe this new key.
    s.SetInt("_SoundOn", 1);
    s.Save();
  }
  SqliteKeyValueStore& s = Open();
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_FALSE(s.HasKey("b"));
  EXPECT_EQ(s.GetInt("_SoundOn"), 1);
}

TEST_F(SqliteStore, SetThenDeleteBeforeSavingLeavesNothingOnDisk) {
  {
    SqliteKeyValueStore& s = Open();
    s.SetInt("a", 1);
    // The key never reached disk, so the save has to cope with a delete that has no row to remove.
    s.DeleteKey("a");
    s.Save();
  }
  EXPECT_FALSE(Open().HasKey("a"));
}

TEST_F(SqliteStore, FileHasTheDocumentedSchemaAndJournal) {
  {
    SqliteKeyValueStore& s = Open();
    s.SetInt("a", 1);
    s.Save();
    // The query uses a second connection while the store is still open, so it sees what was
    // committed, not what the store holds in memory.
    EXPECT_EQ(QueryText(file_, "PRAGMA journal_mode"), "wal");
    // Joins two flags into one text, strict and without-rowid. "11" means both are set, and "10"
    // or "01" would show which one is missing.
    EXPECT_EQ(QueryText(file_, "SELECT strict || wr FROM pragma_table_list WHERE name = 'kv'"), "11");
    EXPECT_EQ(QueryText(file_, "SELECT typeof(v) FROM kv WHERE k = 'a'"), "integer");
  }
  // Another program reading the file sees the types as written.
  {
    SqliteKeyValueStore& s = Open();
    s.SetString("s", "123");
    s.SetFloat("f", 2.0f);
    s.Save();
  }
  EXPECT_EQ(QueryText(file_, "SELECT typeof(v) FROM kv WHERE k = 's'"), "text");
  // 2.0 must stay a real although it is whole; stored as an integer it would come back as an Int
  // after a restart.
  EXPECT_EQ(QueryText(file_, "SELECT typeof(v) FROM kv WHERE k = 'f'"), "real");
}

TEST_F(SqliteStore, ManyValuesInOneSave) {
  {
    SqliteKeyValueStore& s = Open();
    for (int i = 0; i < 5000; ++i) s.SetInt(std::string("k").append(std::to_string(i)), i);
    s.Save();
  }
  SqliteKeyValueStore& s = Open();
  EXPECT_EQ(s.GetInt("k0", -1), 0);
  EXPECT_EQ(s.GetInt("k4999", -1), 4999);
}

TEST_F(SqliteStore, WorksAsTheGamesPrefs) {
  {
    SqliteKeyValueStore& s = Open();
    // Ends with this block, before the next Open() destroys the store it points to, so Prefs is
    // not left with a dangling store.
    engine::ScopedPrefs use(s);
    engine::Prefs::Store().SetInt("CurrentWeapon", 2);
    engine::Prefs::Store().Save();
  }
  EXPECT_EQ(Open().GetInt("CurrentWeapon"), 2);
}

// ---------------------------------------------------------------- damaged files

TEST_F(SqliteStore, FileThatIsNotADatabaseIsSetAsideAndTheGameGoesOn) {
  const std::string garbage = "this is not a database, just some text that happens to be here\n";
  WriteAll(file_, garbage);
  {
    SqliteKeyValueStore& s = Open();
    ASSERT_EQ(messages_.size(), 1u);
    const std::string& m = messages_[0];
    EXPECT_EQ(m.find('\n'), std::string::npos) << "one line";
    EXPECT_NE(m.find(file_.string()), std::string::npos) << m;
    EXPECT_NE(m.find(Aside(1).string()), std::string::npos) << m;
    EXPECT_EQ(s.SetAsidePath(), Aside(1));
    // The damaged file is kept as it was, under its new name.
    EXPECT_EQ(ReadAll(Aside(1)), garbage);
    // The game goes on with defaults, and its new values are kept.
    EXPECT_TRUE(s.Persistent());
    EXPECT_FALSE(s.HasKey("CurrentGameLevel"));
    EXPECT_EQ(s.GetInt("_SoundOn", 1), 1);
    s.SetInt("CurrentGameLevel", 3);
    s.Save();
  }
  // Cleared so that the next check proves the second session has nothing to report about the file
  // set aside in the first.
  messages_.clear();
  SqliteKeyValueStore& s = Open();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(s.GetInt("CurrentGameLevel"), 3);
  EXPECT_EQ(ReadAll(Aside(1)), garbage);
}

TEST_F(SqliteStore, ASecondDamagedFileGetsANewNameAndTheFirstStaysUntouched) {
  WriteAll(file_, "first damaged file");
  Open();
  ASSERT_TRUE(fs::exists(Aside(1)));
  // The store has to let go of the fresh file before that file is overwritten with new damage.
  store_.reset();
  WriteAll(file_, "second damaged file");
  messages_.clear();
  SqliteKeyValueStore& s = Open();
  EXPECT_EQ(s.SetAsidePath(), Aside(2));
  EXPECT_EQ(ReadAll(Aside(1)), "first damaged file");
  EXPECT_EQ(ReadAll(Aside(2)), "second damaged file");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find(Aside(2).string()), std::string::npos) << messages_[0];
}

TEST_F(SqliteStore, SetAsideSkipsNamesAlreadyTaken) {
  WriteAll(Aside(1), "someone's file");
  // Only the journal name of number 2 is taken, yet the number must be skipped: a database moved
  // there would end up next to a journal that is not its own.
  WriteAll(fs::path(Aside(2).string() + "-wal"), "a journal left from an earlier set-aside");
  WriteAll(file_, "damaged");
  SqliteKeyValueStore& s = Open();
  EXPECT_EQ(s.SetAsidePath(), Aside(3));
  EXPECT_EQ(ReadAll(Aside(1)), "someone's file");
  EXPECT_EQ(ReadAll(Aside(3)), "damaged");
}

TEST_F(SqliteStore, CorruptPagesAreDetected) {
  {
    SqliteKeyValueStore& s = Open();
    // 400 values of 200 bytes make 80,000 bytes, enough to fill well over the eight pages asserted
    // below.
    for (int i = 0; i < 400; ++i)
      s.SetString(std::string("key").append(std::to_string(i)), std::string(200, static_cast<char>('a' + i % 26)));
    s.Save();
  }
  store_.reset();  // closing checkpoints the journal into the main file
  // Without a journal left over, the main file holds all the data and nothing can restore the
  // pages overwritten next.
  ASSERT_FALSE(fs::exists(file_.string() + "-wal"));
  std::string bytes = ReadAll(file_);
  ASSERT_GT(bytes.size(), 4096u * 8);
  // Scribble over the b-tree page headers of a few pages past the first.
  for (std::size_t page = 1; page < 6; ++page) {
    // With 4096-byte pages this overwrites bytes 4096 to 4159 for page 1 and 20480 to 20543 for
    // page 5, inside the 32,768 bytes asserted above. The first page keeps its header, so the file
    // still looks like a database and the damage has to be found further in.
    for (std::size_t i = 0; i < 64; ++i) bytes[page * 4096 + i] = static_cast<char>(0xA5 ^ i);
  }
  WriteAll(file_, bytes);
  messages_.clear();
  SqliteKeyValueStore& s = Open();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("damaged"), std::string::npos) << messages_[0];
  EXPECT_EQ(s.SetAsidePath(), Aside(1));
  // Looking for damage must not have changed the file: it is moved aside byte for byte.
  EXPECT_EQ(ReadAll(Aside(1)), bytes);
  EXPECT_FALSE(s.HasKey("key0"));
  s.SetInt("fresh", 1);
  s.Save();
  EXPECT_EQ(Open().GetInt("fresh"), 1);
}

TEST_F(SqliteStore, TruncatedFileIsDetected) {
  {
    SqliteKeyValueStore& s = Open();
    for (int i = 0; i < 400; ++i) s.SetString(std::string("key").append(std::to_string(i)), std::string(200, 'x'));
    s.Save();
  }
  store_.reset();
  std::string bytes = ReadAll(file_);
  // The first half keeps a valid header, but the header describes more pages than the file now
  // has.
  WriteAll(file_, bytes.substr(0, bytes.size() / 2));
  SqliteKeyValueStore& s = Open();
  EXPECT_EQ(s.SetAsidePath(), Aside(1));
  EXPECT_FALSE(s.HasKey("key0"));
}

struct SchemaCase {
  const char* name;
  const char* sql;
};

// SqliteStore already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in Test a second time.
class SqliteWrongSchema : public SqliteStore, public ::testing::WithParamInterface<SchemaCase> {};

TEST_P(SqliteWrongSchema, IsSetAside) {
  RunSql(file_, GetParam().sql);
  // Read after RunSql has closed its connection, so these are the final bytes the set-aside copy
  // is compared with.
  const std::string before = ReadAll(file_);
  SqliteKeyValueStore& s = Open();
  EXPECT_EQ(s.SetAsidePath(), Aside(1)) << GetParam().name;
  ASSERT_EQ(messages_.size(), 1u);
  // The message has to name the schema as the reason, since these files are intact databases.
  EXPECT_NE(messages_[0].find("schema"), std::string::npos) << messages_[0];
  EXPECT_EQ(ReadAll(Aside(1)), before);
  EXPECT_FALSE(s.HasKey("a"));
  s.SetInt("a", 5);
  s.Save();
  EXPECT_EQ(Open().GetInt("a"), 5);
}

// The expected table is kv(k, v), both STRICT and WITHOUT ROWID. The first five cases have
// something called kv that differs in one respect or more, down to a view of that name. The last
// has no kv at all, and the store must move that database aside rather than add its table to it.
INSTANTIATE_TEST_SUITE_P(
    Schemas, SqliteWrongSchema,
    ::testing::Values(
        SchemaCase{"not strict",
                   "CREATE TABLE kv(k TEXT PRIMARY KEY NOT NULL, v ANY) WITHOUT ROWID; INSERT INTO kv VALUES('a', 1)"},
        SchemaCase{"rowid table",
                   "CREATE TABLE kv(k TEXT PRIMARY KEY NOT NULL, v ANY) STRICT; INSERT INTO kv VALUES('a', 1)"},
        SchemaCase{"other columns", "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID"},
        SchemaCase{"three columns",
                   "CREATE TABLE kv(k TEXT PRIMARY KEY NOT NULL, v ANY, t INTEGER) STRICT, WITHOUT ROWID"},
        SchemaCase{"view", "CREATE TABLE t(k, v); CREATE VIEW kv AS SELECT k, v FROM t"},
        SchemaCase{"another program's database", "CREATE TABLE scores(name TEXT, points INTEGER)"}),
    [](const ::testing::TestParamInfo<SchemaCase>& i) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "not strict"
      // becomes "not_strict".
      std::string n = i.param.name;
      for (char& c : n) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return n;
    });

TEST_F(SqliteStore, EmptyFileIsAFreshStoreNotDamage) {
  // SQLite treats a file of zero length as a new, empty database, so there is nothing to preserve
  // and no message is due.
  WriteAll(file_, "");
  SqliteKeyValueStore& s = Open();
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(s.SetAsidePath().empty());
  s.SetInt("a", 1);
  s.Save();
  EXPECT_EQ(Open().GetInt("a"), 1);
}

TEST_F(SqliteStore, AFolderInTheWayIsSetAside) {
  fs::create_directories(file_ / "inside");
  SqliteKeyValueStore& s = Open();
  EXPECT_EQ(s.SetAsidePath(), Aside(1));
  // The folder is moved whole, with its contents.
  EXPECT_TRUE(fs::is_directory(Aside(1) / "inside"));
  EXPECT_TRUE(s.Persistent());
  s.SetInt("a", 1);
  s.Save();
  EXPECT_EQ(Open().GetInt("a"), 1);
}

TEST_F(SqliteStore, UnreadableFileIsSetAside) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  {
    SqliteKeyValueStore& s = Open();
    s.SetInt("a", 1);
    s.Save();
  }
  store_.reset();
  // Renaming depends on the permissions of the folder, not of the file, so the file can still be
  // moved although it cannot be opened.
  fs::permissions(file_, fs::perms::none);
  SqliteKeyValueStore& s = Open();
  EXPECT_EQ(s.SetAsidePath(), Aside(1));
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_TRUE(s.Persistent());
}

TEST_F(SqliteStore, ReadOnlyFileIsReadButNotSetAside) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes every file";
  {
    SqliteKeyValueStore& s = Open();
    s.SetInt("a", 1);
    s.Save();
  }
  store_.reset();
  fs::permissions(file_, fs::perms::owner_read);
  messages_.clear();
  SqliteKeyValueStore& s = Open();
  // The values can still be read here, so moving the file away would lose them to the player; it
  // stays in place and just the saves fail.
  EXPECT_TRUE(s.SetAsidePath().empty());
  EXPECT_EQ(s.GetInt("a"), 1);
  s.SetInt("a", 2);
  s.Save();
  EXPECT_FALSE(s.LastSaveOk());
  // The failed save does not undo the change in memory, so the session goes on with 2 while the
  // file keeps 1.
  EXPECT_EQ(s.GetInt("a"), 2);
  EXPECT_FALSE(messages_.empty());
  store_.reset();
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Open().GetInt("a"), 1);
}

TEST_F(SqliteStore, JournalFilesOfADamagedFileGoAsideWithIt) {
  WriteAll(file_, "damaged main file");
  WriteAll(file_.string() + "-wal", "stale journal");
  SqliteKeyValueStore& s = Open();
  EXPECT_EQ(s.SetAsidePath(), Aside(1));
  // The journal gets the same number as its database. Left behind, it would lie next to the fresh
  // file created under the old name.
  EXPECT_EQ(ReadAll(Aside(1).string() + "-wal"), "stale journal");
  s.SetInt("a", 1);
  s.Save();
  EXPECT_EQ(Open().GetInt("a"), 1);
}

TEST_F(SqliteStore, MissingFolderRunsInMemoryAndSaysSo) {
  // None of these folders exist, and the last check makes sure the store did not create them.
  file_ = dir_ / "no" / "such" / "folder" / "prefs.sqlite";
  SqliteKeyValueStore& s = Open();
  EXPECT_FALSE(s.Persistent());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find(file_.string()), std::string::npos) << messages_[0];
  s.SetInt("a", 1);
  EXPECT_EQ(s.GetInt("a"), 1);
  s.Save();  // nothing to save to; no crash, no second message
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(SqliteStore, ValuesNoReadCanGiveAreSetAsideAtOpenAndSurviveAReset) {
  // Five of the six rows fit no getter: 9999999999 is above INT_MAX, 9e999 overflows to infinity,
  // 1e300 is a finite double but beyond the range of float, and a blob and a NULL have no matching
  // type. Only 'ok' can be read.
  RunSql(file_,
         "CREATE TABLE kv(k TEXT PRIMARY KEY NOT NULL, v ANY) STRICT, WITHOUT ROWID;"
         "INSERT INTO kv VALUES('big', 9999999999), ('blob', x'00ff'), ('null', NULL), ('ok', 7),"
         " ('inf', 9e999), ('huge', 1e300)");
  {
    SqliteKeyValueStore& s = Open();
    // Single unreadable rows do not condemn the file; they move to a table inside it.
    EXPECT_TRUE(s.SetAsidePath().empty());
    EXPECT_EQ(s.GetInt("ok"), 7);
    for (const char* key : {"big", "blob", "null", "inf", "huge"}) EXPECT_FALSE(s.HasKey(key)) << key;
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("5 value(s) cannot be read"), std::string::npos) << messages_[0];
    EXPECT_NE(messages_[0].find("kv_set_aside"), std::string::npos) << messages_[0];
    // The game's run reset wipes every key: what was set aside is not among them.
    s.DeleteAll();
    s.SetInt("ok", 8);
    s.Save();
  }
  EXPECT_EQ(QueryText(file_, "SELECT count(*) FROM kv_set_aside"), "5");
  EXPECT_EQ(QueryText(file_, "SELECT v FROM kv_set_aside WHERE k = 'big'"), "9999999999");
  // The blob starts with a zero byte, which would end the text in QueryText at once, hence hex.
  EXPECT_EQ(QueryText(file_, "SELECT hex(v) FROM kv_set_aside WHERE k = 'blob'"), "00FF");
  // A NULL would come back as an empty string, the same as a missing row, so the type is asked
  // for.
  EXPECT_EQ(QueryText(file_, "SELECT typeof(v) FROM kv_set_aside WHERE k = 'null'"), "null");
  EXPECT_EQ(QueryText(file_, "SELECT v FROM kv_set_aside WHERE k = 'huge'"), "1.0e+300");
  messages_.clear();
  EXPECT_EQ(Open().GetInt("ok"), 8);
  EXPECT_TRUE(messages_.empty()) << messages_[0];  // set aside once, not again at each start
}

TEST_F(SqliteStore, TypeOfSurvivesARestart) {
  {
    SqliteKeyValueStore& s = Open();
    // All three values look like 1, so only the type kept on disk can tell them apart after the
    // restart.
    s.SetInt("i", 1);
    s.SetFloat("f", 1.0f);
    s.SetString("s", "1");
    s.Save();
  }
  SqliteKeyValueStore& s = Open();
  using T = engine::KeyValueStore::ValueType;
  EXPECT_EQ(s.TypeOf("i"), T::Int);
  EXPECT_EQ(s.TypeOf("f"), T::Float);
  EXPECT_EQ(s.TypeOf("s"), T::String);
  EXPECT_EQ(s.TypeOf("gone"), T::None);
}
// A value of the wrong type for its read: the default is used, and the stored value is kept aside
// when the game writes over it, in the very save that does so.
TEST_F(SqliteStore, AValueReadAsTheWrongTypeIsKeptAsideWhenWrittenOver) {
  RunSql(file_,
         "CREATE TABLE kv(k TEXT PRIMARY KEY NOT NULL, v ANY) STRICT, WITHOUT ROWID;"
         "INSERT INTO kv VALUES('CurrentGameLevel', 'abc'), ('Fraction', 2.5), ('Whole', 3.0), ('Coins', 500)");
  {
    SqliteKeyValueStore& s = Open();
    EXPECT_EQ(s.GetInt("CurrentGameLevel", 0), 0);
    EXPECT_EQ(s.GetInt("Fraction", 0), 0);
    EXPECT_EQ(s.GetInt("Whole", 0), 3);
    EXPECT_EQ(s.GetFloat("Coins", 0.0f), 500.0f);
    // Of the four reads above, two fail: "abc" and 2.5 are not whole numbers. 3.0 read as an int
    // and 500 read as a float succeed and say nothing.
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_NE(messages_[0].find("\"CurrentGameLevel\" is the string \"abc\", not a whole number"), std::string::npos)
        << messages_[0];
    EXPECT_EQ(s.GetInt("CurrentGameLevel", 0), 0);
    EXPECT_EQ(messages_.size(), 2u);  // said once
    s.Save();                         // nothing written over yet: nothing moves
    // The table for set-aside values is created when a save first has something to put there, so a
    // failed read alone leaves the schema unchanged.
    EXPECT_EQ(QueryText(file_, "SELECT count(*) FROM pragma_table_list WHERE name = 'kv_set_aside'"), "0");
    // Deleting counts as writing over: "Fraction" is not set again afterwards and must still be
    // kept.
    s.DeleteAll();
    s.SetInt("CurrentGameLevel", 0);
    s.SetFloat("Coins", 500.0f);
    s.Save();
  }
  EXPECT_EQ(QueryText(file_, "SELECT v FROM kv_set_aside WHERE k = 'CurrentGameLevel'"), "abc");
  EXPECT_EQ(QueryText(file_, "SELECT v FROM kv_set_aside WHERE k = 'Fraction'"), "2.5");
  // "Whole" and "Coins" were read without trouble, so their old values are not kept: 2 rows, not
  // 4.
  EXPECT_EQ(QueryText(file_, "SELECT count(*) FROM kv_set_aside"), "2");
  EXPECT_EQ(Open().GetFloat("Coins"), 500.0f);
}

TEST_F(SqliteStore, AForeignSetAsideTableIsAnotherSchema) {
  RunSql(file_,
         "CREATE TABLE kv(k TEXT PRIMARY KEY NOT NULL, v ANY) STRICT, WITHOUT ROWID;"
         "CREATE TABLE kv_set_aside(k TEXT);");
  // kv itself is as expected here. The store must not write to a kv_set_aside table with other
  // columns, so the whole file goes aside.
  SqliteKeyValueStore& s = Open();
  EXPECT_EQ(s.SetAsidePath(), Aside(1));
}

// ---------------------------------------------------------------- what is in the file's place

namespace {
struct InTheWay {
  const char* name;
  // Makes `file` (or a journal beside it) something other than a regular file; `outside` is a
  // file out of the data folder that must stay as it is.
  void (*make)(const fs::path& file, const fs::path& outside);
};
void PrintTo(const InTheWay& c, std::ostream* os) { *os << c.name; }
class SqliteInTheWay : public SqliteStore, public ::testing::WithParamInterface<InTheWay> {};
}  // namespace

TEST_P(SqliteInTheWay, IsSetAsideAndNothingOutsideIsWritten) {
  const fs::path outsideDir = dir_ / "outside";
  fs::create_directories(outsideDir);
  const fs::path outside = outsideDir / "victim.sqlite";
  {
    // A store of its own, closed at the end of this block, so the bytes read next are final.
    SqliteKeyValueStore victim(outside, [](const std::string&) {});
    victim.SetInt("theirs", 1);
    victim.Save();
  }
  const std::string before = ReadAll(outside);
  GetParam().make(file_, outside);
  {
    SqliteKeyValueStore& s = Open();
    // What moves is the link or pipe itself, not the file a link leads to.
    EXPECT_EQ(s.SetAsidePath(), Aside(1));
    EXPECT_TRUE(s.Persistent());
    // Finding this key would mean the link had been followed.
    EXPECT_FALSE(s.HasKey("theirs"));
    s.SetInt("ours", 2);
    s.Save();
  }
  // Closing first brings out any write that waits until then, before the outside file is compared.
  store_.reset();
  EXPECT_EQ(ReadAll(outside), before);
  // SQLite keeps its journal beside the database, so a write through the link could also show up
  // here. The journal may be absent or empty.
  EXPECT_FALSE(fs::exists(outside.string() + "-wal") && fs::file_size(outside.string() + "-wal") > 0);
  // symlink_status does not follow links, so a link still in place would be reported as one even
  // if it led to a regular file.
  EXPECT_EQ(fs::symlink_status(file_).type(), fs::file_type::regular);
  EXPECT_EQ(Open().GetInt("ours"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SqliteInTheWay,
    ::testing::Values(InTheWay{"LinkToAStoreOutside",
                               [](const fs::path& file, const fs::path& outside) {
                                 fs::create_symlink(outside, file);
                               }},
                      InTheWay{"DanglingLink",
                               [](const fs::path& file, const fs::path& outside) {
                                 // The target does not exist, so opening through this link with
                                 // permission to create would make a new file in the outside
                                 // folder.
                                 fs::create_symlink(outside.parent_path() / "nothing", file);
                               }},
                      InTheWay{"Fifo", [](const fs::path& file, const fs::path&) { ::mkfifo(file.c_str(), 0600); }},
                      InTheWay{"JournalLinkedOutside",
                               [](const fs::path& file, const fs::path& outside) {
                                 // The main file is an intact copy of a store, which leaves the
                                 // linked journal name as the one reason to set it aside.
                                 WriteAll(file, ReadAll(outside));
                                 fs::create_symlink(outside.string() + "-wal", file.string() + "-wal");
                               }}),
    [](const ::testing::TestParamInfo<InTheWay>& p) { return std::string(p.param.name); });

namespace {
struct HeaderDamage {
  const char* name;
  std::size_t offset;
  char byte;
};
void PrintTo(const HeaderDamage& c, std::ostream* os) { *os << c.name; }
class SqliteHeaderDamage : public SqliteStore, public ::testing::WithParamInterface<HeaderDamage> {};
}  // namespace

// Header damage that SQLite reports as an error or a read-only file rather than as corruption
// kept the file in place and every later session's saves out of it.
TEST_P(SqliteHeaderDamage, IsSetAsideSoThatSavesGoOn) {
  {
    SqliteKeyValueStore& s = Open();
    s.SetInt("a", 1);
    s.Save();
  }
  store_.reset();
  std::string bytes = ReadAll(file_);
  // The SQLite header fills the first 100 bytes, so both offsets in the table below lie inside the
  // file and inside the header.
  ASSERT_GT(bytes.size(), 100u);
  bytes[GetParam().offset] = GetParam().byte;
  WriteAll(file_, bytes);
  // A journal left behind could supply its own copy of the first page and hide the changed byte.
  fs::remove(file_.string() + "-wal");
  fs::remove(file_.string() + "-shm");
  SqliteKeyValueStore& s = Open();
  EXPECT_EQ(s.SetAsidePath(), Aside(1));
  s.SetInt("b", 2);
  s.Save();
  // Being able to open is not enough: a database treated as read-only would still open and then
  // refuse this save.
  EXPECT_TRUE(s.LastSaveOk());
  EXPECT_EQ(Open().GetInt("b"), 2);
}

// Byte 18 is the header's write version, where SQLite itself uses 1 and 2, so 3 is unknown to it.
// Byte 47 is the lowest byte of the four-byte schema format at offset 44, whose known values end
// at 4; 99 is beyond them.
INSTANTIATE_TEST_SUITE_P(Bytes, SqliteHeaderDamage,
                         ::testing::Values(HeaderDamage{"WriteVersionFromTheFuture", 18, 3},
                                           HeaderDamage{"SchemaFormatUnknown", 47, 99}),
                         [](const ::testing::TestParamInfo<HeaderDamage>& p) { return std::string(p.param.name); });
