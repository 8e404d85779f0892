/*
 * Serves saved values from memory and mirrors them to one SQLite table. Opening vets the file and
 * loads its rows into values_; after that, reads never touch the database. Setters change values_
 * and note the key in changed_, and Save() writes the present state of those keys in one
 * transaction. A file judged damaged is renamed aside and a new one is created. When no database
 * can be used, db_ stays null and the store works in memory only.
 */
#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// STRICT with an ANY column keeps each value's own storage type, so ints, floats and strings load
// as what they were saved as. The schema checks in TryOpen() must agree with this statement.
constexpr const char* kCreateTable = "CREATE TABLE kv(k TEXT PRIMARY KEY NOT NULL, v ANY) STRICT, WITHOUT ROWID";

std::string Quoted(const fs::path& p) {
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "\"" + s + "\"".
  std::string q(1, '"');
  q.append(p.string());
  q.push_back('"');
  return q;
}

// Renames `from` to `to` unless `to` exists; returns 0 or an errno value (EEXIST when taken).
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(__linux__)
  // Check and rename are one step here, so a file that appears at the last moment is not
  // overwritten.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors mean that the flag or the call is unsupported; others are real failures
  // and go to the caller.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system can't do it atomically: a hard link fails when the target exists.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
#endif
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
  fs::rename(from, to, ec);
  return ec ? ec.value() : 0;
}

// Does not follow links: a dangling symlink still occupies its name.
bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Moves `file` (with the journal files SQLite keeps beside it, which must not meet a fresh
// database of the same name) to `file.damaged-N`, the first N whose names are all free; the
// shared-memory index beside it is only a cache and is removed.
// Returns the new path, or empty with `error` set.
fs::path SetAside(const fs::path& file, std::string& error) {
  static const char* const kCompanions[] = {"-wal", "-shm", "-journal"};
  // A number counts as free only if its companion names are free too. With a lone
  // "x.damaged-1-wal" on disk, "x" goes to "x.damaged-2", so it is never paired with another
  // database's journal.
  for (int n = 1; n < 10000; ++n) {
    fs::path target = file;
    target += ".damaged-" + std::to_string(n);
    bool taken = Exists(target);
    for (const char* c : kCompanions) taken = taken || Exists(fs::path(target.string() + c));
    if (taken) continue;
    const int err = RenameNoReplace(file, target);
    if (err == EEXIST) continue;  // appeared meanwhile: try the next number
    if (err != 0) {
      error = std::strerror(err);
      return {};
    }
    for (const char* c : kCompanions) {
      const fs::path companion(file.string() + c);
      if (!Exists(companion)) continue;
      std::error_code ec;
      // The shared-memory index is rebuilt from the journal by whoever opens it next.
      if (std::strcmp(c, "-shm") == 0) {
        fs::remove(companion, ec);
      } else {
        // The journal takes the main file's new name plus its own suffix, the place where SQLite
        // looks for it when the set-aside file is opened.
        RenameNoReplace(companion, fs::path(target.string() + c));
      }
    }
    return target;
  }
  error = "no free name left for it";
  return {};
}

// Decides whether a failure condemns the file or only this session. The mask reduces an extended
// code to its primary one: SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR. Access
// errors count as damage only for a file that was already there.
bool IsDamage(int rc, bool existing) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return true;
    // The file is there but can't be read: unreadable counts as damaged.
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_AUTH: return existing;
    default: return false;  // busy, locked, out of memory, disk full: the file itself is fine
  }
}

}  // namespace

// Result of one attempt to open. kDamaged makes Open() set the file aside, while kUnavailable
// leaves it where it is.
struct SqliteKeyValueStore::OpenOutcome {
  enum Kind { kOk, kDamaged, kUnavailable } kind = kOk;
  std::string reason;

  static OpenOutcome Ok() { return {}; }
  static OpenOutcome From(int rc, bool existing, std::string reason) {
    return {IsDamage(rc, existing) ? kDamaged : kUnavailable, std::move(reason)};
  }
};

// The reporter can be called before the constructor returns, because Open() runs here.
SqliteKeyValueStore::SqliteKeyValueStore(fs::path file, Reporter reporter)
    : file_(std::move(file)), reporter_(std::move(reporter)) {
  Open();
}

// Does not save: changes still pending are dropped.
SqliteKeyValueStore::~SqliteKeyValueStore() { CloseDb(); }

void SqliteKeyValueStore::Report(std::string message) {
  problems_.push_back(message);
  if (reporter_) {
    reporter_(message);
  } else {
    std::cerr << message << '\n';
  }
}

// Works from any half-open state: finalizing a null statement does nothing, and the cleared
// pointers make a second call harmless. Statements go before their connection. A null db_ is also
// what turns Save() into a no-op.
void SqliteKeyValueStore::CloseDb() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqliteKeyValueStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void SqliteKeyValueStore::Open() {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(file_, ec);
  // A dangling symlink counts as existing, so it is not opened with the create flag.
  const bool existing = fs::exists(st);

  OpenOutcome outcome = TryOpen(existing);
  if (outcome.kind == OpenOutcome::kOk) return;
  // A failed attempt may leave the connection open and rows loaded. The connection must be closed
  // before the file is renamed, and the rows must not pass for saved values.
  CloseDb();
  values_.DeleteAll();

  if (outcome.kind == OpenOutcome::kUnavailable) {
    Report("saved values: cannot use " + Quoted(file_) + " (" + outcome.reason +
           "); saved values will not be kept this session");
    return;
  }

  std::string error;
  setAside_ = SetAside(file_, error);
  // An empty path is SetAside()'s sign of failure. The damaged file is then still in place, so no
  // new one is created over it.
  if (setAside_.empty()) {
    Report("saved values: " + Quoted(file_) + " is damaged (" + outcome.reason + ") and could not be set aside (" +
           error + "); starting with empty saved values that will not be kept this session");
    return;
  }
  Report("saved values: " + Quoted(file_) + " is damaged (" + outcome.reason + "); set aside as " +
         Quoted(setAside_) + "; starting with empty saved values");

  // The name is free now, so this attempt creates the file. It is the last one: another failure
  // leaves the store in memory only.
  outcome = TryOpen(false);
  if (outcome.kind != OpenOutcome::kOk) {
    CloseDb();
    values_.DeleteAll();
    Report("saved values: cannot create " + Quoted(file_) + " (" + outcome.reason +
           "); saved values will not be kept this session");
  }
}

// Vets the file in stages: header, pages, schema, then settings, table, rows and prepared
// statements. Any stage may return early with db_ still open; Open() cleans up.
SqliteKeyValueStore::OpenOutcome SqliteKeyValueStore::TryOpen(bool existing) {
  if (existing) {
    std::error_code ec;
    if (fs::is_directory(file_, ec)) return {OpenOutcome::kDamaged, "unreadable: it is a folder"};
  }
  // Without the create flag, an existing file that vanishes meanwhile gives an error instead of a
  // silent empty database.
  const int flags = SQLITE_OPEN_READWRITE | (existing ? 0 : SQLITE_OPEN_CREATE);
  int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite hands back a null connection when it can't allocate one; the text then comes from the
    // code alone.
    std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (existing && (rc & 0xff) == SQLITE_CANTOPEN) why = "unreadable: " + why;
    return OpenOutcome::From(rc, existing, why);
  }
  sqlite3_extended_result_codes(db_, 1);
  // Waits up to two seconds for another connection's lock. A lock held longer gives SQLITE_BUSY,
  // which IsDamage() does not count as damage.
  sqlite3_busy_timeout(db_, 2000);
  // Until the file has proved sound, closing must not checkpoint a journal into it: a damaged
  // file is set aside exactly as it was found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Reads the connection's latest message, so call it before running another statement on db_.
  auto fail = [&](int code) { return OpenOutcome::From(code, existing, sqlite3_errmsg(db_)); };

  // The first read of the header tells a database from anything else.
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_schema", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(stmt);
  // Columns must be read before the statement is finalized, which frees the row.
  const int tables = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return fail(rc);

  // Corrupt pages.
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // A sound database gives the single row "ok", otherwise the rows describe problems. The first
  // row is enough to decide and to name a reason.
  rc = sqlite3_step(stmt);
  std::string check = rc == SQLITE_ROW && sqlite3_column_text(stmt, 0)
                          ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                          : std::string();
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return fail(rc);
  if (check != "ok") return {OpenOutcome::kDamaged, "corrupt pages: " + check};

  // The schema: exactly ours, or nothing at all (a new file).
  bool haveTable = false;
  rc = sqlite3_prepare_v2(db_, "SELECT type, ncol, wr, strict FROM pragma_table_list WHERE schema = 'main' AND name = 'kv'",
                          -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // These match kCreateTable: two columns, wr set for WITHOUT ROWID, and strict set.
    haveTable = type == "table" && sqlite3_column_int(stmt, 1) == 2 && sqlite3_column_int(stmt, 2) == 1 &&
                sqlite3_column_int(stmt, 3) == 1;
    if (!haveTable) {
      sqlite3_finalize(stmt);
      return {OpenOutcome::kDamaged, "wrong schema: kv is not a strict two-column table without rowid"};
    }
  }
  sqlite3_finalize(stmt);
  // SQLITE_DONE only means that there is no kv table, which is judged further down.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
  if (haveTable) {
    rc = sqlite3_prepare_v2(db_, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('kv') ORDER BY cid", -1,
                            &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // pk is the column's 1-based place in the primary key, 0 for none. Names must match exactly,
    // type names in any letter case.
    static const struct {
      const char* name;
      const char* type;
      int notNull, pk;
    } kColumns[] = {{"k", "TEXT", 1, 1}, {"v", "ANY", 0, 0}};
    bool same = true;
    for (const auto& col : kColumns) {
      rc = sqlite3_step(stmt);
      if (rc != SQLITE_ROW) break;
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      same = same && name && type && std::strcmp(name, col.name) == 0 && sqlite3_stricmp(type, col.type) == 0 &&
             sqlite3_column_int(stmt, 2) == col.notNull && sqlite3_column_int(stmt, 3) == col.pk;
    }
    sqlite3_finalize(stmt);
    // rc is from the last step taken: SQLITE_DONE means that fewer than two columns came back.
    // More than two were already ruled out by the ncol check.
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? OpenOutcome{OpenOutcome::kDamaged, "wrong schema"} : fail(rc);
    if (!same) return {OpenOutcome::kDamaged, "wrong schema: the columns of kv differ"};
  } else if (tables > 0) {
    // The count covers every schema entry, so a database holding anything else is refused. An
    // empty one, even an existing file of zero bytes, counts as new and gets its table below.
    return {OpenOutcome::kDamaged, "wrong schema: no kv table"};
  }

  // Journal and durability: WAL, synced at checkpoints only. A read-only file keeps its mode.
  if (!sqlite3_db_readonly(db_, "main")) {
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  if (!haveTable) {
    rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }

  OpenOutcome loaded = LoadValues();
  if (loaded.kind != OpenOutcome::kOk) return loaded;

  rc = sqlite3_prepare_v3(db_, "INSERT INTO kv(k, v) VALUES(?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v", -1,
                          SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_prepare_v3(db_, "DELETE FROM kv WHERE k = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // The file has passed every check, so closing may move the journal into it again.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // SQLite falls back to read-only when the file is write-protected. The values are loaded, so
  // this is a warning and not a failed open.
  if (sqlite3_db_readonly(db_, "main")) {
    Report("saved values: " + Quoted(file_) + " is read-only; changes will not be saved");
  }
  return OpenOutcome::Ok();
}

SqliteKeyValueStore::OpenOutcome SqliteKeyValueStore::LoadValues() {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT k, v FROM kv", -1, &stmt, nullptr);
  // The table exists by now, so the file counts as existing and a read error is judged as damage.
  if (rc != SQLITE_OK) return OpenOutcome::From(rc, true, sqlite3_errmsg(db_));
  int skipped = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // Built from the byte count, so a key with an embedded zero byte stays whole. The text is
    // fetched before its length, the order SQLite recommends.
    const std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    switch (sqlite3_column_type(stmt, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
        // 2147483648, one above INT_MAX, is skipped rather than wrapped to a negative number.
        if (v < INT_MIN || v > INT_MAX) {
          ++skipped;
        } else {
          values_.SetInt(key, static_cast<int>(v));
        }
        break;
      }
      case SQLITE_FLOAT: values_.SetFloat(key, static_cast<float>(sqlite3_column_double(stmt, 1))); break;
      case SQLITE_TEXT: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        values_.SetString(key, std::string_view(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1))));
        break;
      }
      default: ++skipped; break;  // blobs and nulls are nothing the game wrote
    }
  }
  sqlite3_finalize(stmt);
  // Any other end means that the rows are incomplete, so a partial set is dropped rather than
  // used.
  if (rc != SQLITE_DONE) {
    values_.DeleteAll();
    return OpenOutcome::From(rc, true, sqlite3_errmsg(db_));
  }
  // Skipped rows don't fail the load, and loading does not delete them from the file.
  if (skipped > 0) {
    Report("saved values: " + Quoted(file_) + ": ignored " + std::to_string(skipped) +
           " value(s) that are not a 32-bit int, a float or a string");
  }
  return OpenOutcome::Ok();
}

// ---------------------------------------------------------------- values

int SqliteKeyValueStore::GetInt(std::string_view key, int fallback) const { return values_.GetInt(key, fallback); }
float SqliteKeyValueStore::GetFloat(std::string_view key, float fallback) const {
  return values_.GetFloat(key, fallback);
}
std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  return values_.GetString(key, fallback);
}
bool SqliteKeyValueStore::HasKey(std::string_view key) const { return values_.HasKey(key); }

// Notes the key and not the value: Save() looks up the latest value, so a key set a hundred times
// between saves is written once.
void SqliteKeyValueStore::MarkChanged(std::string_view key) {
  if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void SqliteKeyValueStore::SetInt(std::string_view key, int value) {
  values_.SetInt(key, value);
  MarkChanged(key);
}

void SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
  values_.SetFloat(key, value);
  MarkChanged(key);
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
  values_.SetString(key, value);
  MarkChanged(key);
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
  // Deleting an unknown key leaves nothing to save.
  if (!values_.HasKey(key)) return;
  values_.DeleteKey(key);
  // A key in changed_ but absent from values_ is what tells Save() to delete its row.
  MarkChanged(key);
}

void SqliteKeyValueStore::DeleteAll() {
  values_.DeleteAll();
  // The full wipe covers all earlier changes. Keys set afterwards enter changed_ again and are
  // written after the wipe.
  changed_.clear();
  clearAll_ = true;
}

void SqliteKeyValueStore::Save() {
  if (!db_ || !HasUnsavedChanges()) return;
  // IMMEDIATE asks for the write lock at the start, so a competing writer is met before any row is
  // touched.
  bool ok = Exec("BEGIN IMMEDIATE");
  // Must come before the loop: DeleteAll() followed by SetInt("a", 1) has to leave just "a" in the
  // table.
  if (ok && clearAll_) ok = Exec("DELETE FROM kv");
  const auto& values = values_.Values();
  for (auto it = changed_.begin(); ok && it != changed_.end(); ++it) {
    const std::string& key = *it;
    auto found = values.find(key);
    sqlite3_stmt* stmt = found == values.end() ? erase_ : upsert_;
    // SQLITE_STATIC makes no copy, so the key and value strings must stay unchanged until the
    // bindings are cleared. The loop modifies neither container.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (found != values.end()) {
      const MemoryKeyValueStore::Value& v = found->second;
      if (const int* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(stmt, 2, *i);
      } else if (const float* f = std::get_if<float>(&v)) {
        // Every finite float fits a double exactly, so the cast back in LoadValues() restores the
        // same number.
        sqlite3_bind_double(stmt, 2, static_cast<double>(*f));
      } else {
        const std::string& s = std::get<std::string>(v);
        sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    ok = sqlite3_step(stmt) == SQLITE_DONE;
    // The statement is shared by later keys and must be reset before it is bound again. Clearing
    // the bindings drops the pointers into this key and value.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  std::string error;
  if (ok) ok = Exec("COMMIT");
  if (!ok) {
    // Read before the rollback, which would replace the message.
    error = sqlite3_errmsg(db_);
    // Autocommit is on when BEGIN failed or SQLite has already rolled back by itself; there is
    // then no transaction to end.
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  }
  if (ok) {
    // Forgotten only after a successful commit. After a failure both stay, and the next Save()
    // writes everything again.
    changed_.clear();
    clearAll_ = false;
  } else if (lastSaveOk_) {
    // Only the first failure in a row is reported: three failed saves give one message, and a
    // successful save arms it again.
    Report("saved values: could not save to " + Quoted(file_) + " (" + error + "); will try again at the next save");
  }
  lastSaveOk_ = ok;
}

}  // namespace engine
