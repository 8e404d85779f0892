#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The device's saved values in one SQLite file, like a game engine's preferences:
//   - every value is read from the file when the store opens;
//   - writes (sets and deletes) stay in memory until Save(), which commits them all in one
//     transaction; a value set and never saved is lost when the process ends;
//   - ints, floats and strings keep their type; reads follow KeyValueStore's rules;
//   - a value that no read can give (a blob, a null, an integer beyond 32 bits, a number that is
//     no finite 32-bit float) is moved at open to the table kv_set_aside(n, k, v, reason) of the
//     same file, and one that the game could not read and then wrote over goes there at the
//     save that replaces it: an unreadable value is reported, never silently lost.
// Table `kv(k TEXT PRIMARY KEY NOT NULL, v ANY) STRICT, WITHOUT ROWID`, WAL journal,
// synchronous=NORMAL.
//
// A file that is damaged or unreadable (not a database, corrupt pages, another schema, cannot be
// opened, not a regular file: a symbolic link, which is never written through, a FIFO, a device;
// or a journal beside it that is not a regular file) is renamed aside next to itself ("prefs.sqlite" →
// "prefs.sqlite.damaged-1", the first number not yet taken, never overwriting anything), one line naming both paths is
// reported, and the store starts empty. When the file can't be used at all (set aside impossible, locked by another
// process, folder missing) the store keeps working in memory only and says so. It never throws and never crashes the
// game.
class SqliteKeyValueStore final : public KeyValueStore {
 public:
  // Receives each problem as one line, for the application's log.
  using Reporter = std::function<void(const std::string& message)>;

  static constexpr const char* kDefaultFileName = "prefs.sqlite";

  // Opens (or creates) `file` and reads every value. Without a reporter, problems go to stderr.
  explicit SqliteKeyValueStore(std::filesystem::path file, Reporter reporter = {});
  // Closes the file without saving: unsaved changes are dropped.
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  int GetInt(std::string_view key, int fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  ValueType TypeOf(std::string_view key) const override { return values_.TypeOf(key); }
  std::vector<std::string> Keys() const override { return values_.Keys(); }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Commits every change since the last successful save in one transaction. On failure the
  // changes stay pending (the next Save tries again) and the failure is reported once.
  void Save() override;

  const std::filesystem::path& File() const { return file_; }
  // True while the values are backed by the file; false when running in memory only.
  bool Persistent() const { return db_ != nullptr; }
  // Where a damaged file was moved at open; empty when nothing was set aside.
  const std::filesystem::path& SetAsidePath() const { return setAside_; }
  // Every problem reported so far, oldest first.
  const std::vector<std::string>& Problems() const { return problems_; }
  bool LastSaveOk() const { return lastSaveOk_; }
  bool HasUnsavedChanges() const { return clearAll_ || !changed_.empty(); }

 private:
  struct OpenOutcome;

  void Open();
  OpenOutcome TryOpen(bool existing);
  OpenOutcome LoadValues();
  void CloseDb();
  void Report(std::string message);
  void MarkChanged(std::string_view key);
  bool Exec(const char* sql);
  // Moves values that no read can give (key, why) to the table kv_set_aside.
  void MoveAside(const std::vector<std::pair<std::string, std::string>>& unreadable);
  static void Bind(sqlite3_stmt* stmt, int index, const MemoryKeyValueStore::Value& v);

  std::filesystem::path file_;
  Reporter reporter_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  MemoryKeyValueStore values_;
  std::set<std::string, std::less<>> changed_;
  bool clearAll_ = false;
  bool lastSaveOk_ = true;
  std::size_t setAsideSaved_ = 0;  // values_.SetAside() entries already in kv_set_aside
  std::filesystem::path setAside_;
  std::vector<std::string> problems_;
};

}  // namespace engine
