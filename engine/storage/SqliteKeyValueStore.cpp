/*
 * Keeps typed key-value pairs in memory and mirrors them to one SQLite database. The constructor
 * runs Open, which examines the path, has TryOpen verify the database and LoadValues fill values_,
 * and moves a damaged file out of the way before one more try with a new one. From then on reads
 * and writes work on values_, while changed_ and clearAll_ record what differs from the file. Save
 * turns that record into one transaction and clears it after the commit. db_ is null when no file
 * could be used.
 */
#include "engine/storage/SqliteKeyValueStore.h"

#include "engine/storage/SafeFile.h"

#include <sqlite3.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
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

// TryOpen compares a file with this layout, so a change here must be matched in its checks, or the
// store would refuse its own files. In a STRICT table an ANY column keeps the type of each value
// as bound, so the float 2.0 comes back as a float and not as an integer.
constexpr const char* kCreateTable = "CREATE TABLE kv(k TEXT PRIMARY KEY NOT NULL, v ANY) STRICT, WITHOUT ROWID";
// Values the game could not read, kept rather than lost when they would be written over.
constexpr const char* kCreateSetAsideTable =
    "CREATE TABLE IF NOT EXISTS kv_set_aside(n INTEGER PRIMARY KEY, k TEXT NOT NULL, v ANY, reason TEXT NOT NULL) "
    "STRICT";
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string Quoted(const fs::path& p) {
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "\"" + s + "\"".
  std::string q(1, '"');
  q.append(p.string());
  q.push_back('"');
  return q;
}

// Moves `file`, with the journals SQLite keeps beside it (which must not meet a fresh database of
// the same name), to `file.damaged-N`; the shared-memory index beside it is only a cache and is
// removed. Returns the new path, or empty with `error` set.
fs::path SetAside(const fs::path& file, std::string& error) {
  fs::path target = SafeFile::SetAside(file, ".damaged", {"-wal", "-journal"}, error);
  if (!target.empty()) {
    std::error_code ec;
    fs::remove(fs::path(file.string() + "-shm"), ec);  // rebuilt from the journal by whoever opens it next
  }
  return target;
}

// What must be true of each column of a table the store keeps.
struct Column {
  const char* name;
  const char* type;
  // `pk` is the column's place in the primary key, counted from 1, or 0 outside it.
  int notNull, pk;
};

// Whether `table` of the open database has exactly `columns`; SQLITE_OK, or an error code.
int CheckColumns(sqlite3* db, const char* table, std::initializer_list<Column> columns, bool& same) {
  sqlite3_stmt* stmt = nullptr;
  const std::string sql =
      std::string("SELECT name, type, \"notnull\", pk FROM pragma_table_info('") + table + "') ORDER BY cid";
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  same = true;
  for (const Column& col : columns) {
    rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) break;
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    same = same && name && type && std::strcmp(name, col.name) == 0 && sqlite3_stricmp(type, col.type) == 0 &&
           sqlite3_column_int(stmt, 2) == col.notNull && sqlite3_column_int(stmt, 3) == col.pk;
  }
  if (rc == SQLITE_ROW) rc = sqlite3_step(stmt);  // one column too many?
  sqlite3_finalize(stmt);
  if (rc == SQLITE_ROW) {
    same = false;
    return SQLITE_OK;
  }
  if (rc != SQLITE_DONE) return rc;
  return SQLITE_OK;
}

// The mask reduces an extended code to its primary one: SQLITE_IOERR_READ is 266, and 266 & 0xff
// is 10, SQLITE_IOERR. With `existing` false the access errors are no damage, since there is no
// file to set aside.
bool IsDamage(int rc, bool existing) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return true;
    // The file is there but can't be read: unreadable counts as damaged.
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return existing;
    default:
      return false;  // busy, locked, out of memory, disk full: the file itself is fine
  }
}

}  // namespace

// The kind steers Open: kDamaged gets the file renamed and a new one tried, while kUnavailable
// leaves the file where it is and the store in memory.
struct SqliteKeyValueStore::OpenOutcome {
  enum Kind { kOk, kDamaged, kUnavailable } kind = kOk;
  std::string reason;

  static OpenOutcome Ok() { return {}; }
  static OpenOutcome From(int rc, bool existing, std::string reason) {
    return {IsDamage(rc, existing) ? kDamaged : kUnavailable, std::move(reason)};
  }
};

SqliteKeyValueStore::SqliteKeyValueStore(fs::path file, Reporter reporter)
    : file_(std::move(file)), reporter_(std::move(reporter)) {
  // Set before Open, so that what values_ reports while it is filled reaches problems_ too. The
  // lambda holds `this`, so the store must stay at one address; its copy operations are deleted.
  values_.SetReporter([this](const std::string& message) { Report(message); });
  Open();
}

SqliteKeyValueStore::~SqliteKeyValueStore() { CloseDb(); }

void SqliteKeyValueStore::Report(std::string message) {
  problems_.push_back(message);
  if (reporter_) {
    reporter_(message);
  } else {
    std::cerr << message << '\n';
  }
}

// Finalizing null does nothing, so this also fits a TryOpen that stopped halfway, and a second
// call does no harm. The statements go before the connection they belong to.
void SqliteKeyValueStore::CloseDb() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqliteKeyValueStore::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteKeyValueStore::Open() {
  const SafeFile::Kind kind = SafeFile::Inspect(file_);
  // kUnknown counts as existing too: a path that cannot be examined is treated as something in the
  // way, not as a free name.
  const bool existing = kind != SafeFile::Kind::kMissing;

  // The store and its journals are regular files of the data folder: a link is never written
  // through (it could lead anywhere), and a FIFO or device is no store.
  OpenOutcome outcome;
  if (existing && kind != SafeFile::Kind::kRegular) {
    outcome = {OpenOutcome::kDamaged, std::string("not a regular file: it is ") + SafeFile::Describe(kind)};
  }
  for (const char* c : kCompanions) {
    if (outcome.kind != OpenOutcome::kOk) break;
    const SafeFile::Kind companion = SafeFile::Inspect(fs::path(file_.string() + c));
    if (companion != SafeFile::Kind::kMissing && companion != SafeFile::Kind::kRegular) {
      outcome = {OpenOutcome::kDamaged, std::string("its journal ") + Quoted(file_.filename().string() + c) + " is " +
                                            SafeFile::Describe(companion) + ", not a regular file"};
    }
  }
  if (outcome.kind == OpenOutcome::kOk) outcome = TryOpen(existing);
  if (outcome.kind == OpenOutcome::kOk) return;
  // The connection must be closed before the file is renamed. The values go as well, since TryOpen
  // can still fail after LoadValues has filled them.
  CloseDb();
  values_.DeleteAll();

  if (outcome.kind == OpenOutcome::kUnavailable) {
    Report("saved values: cannot use " + Quoted(file_) + " (" + outcome.reason +
           "); saved values will not be kept this session");
    return;
  }

  std::string error;
  setAside_ = SetAside(file_, error);
  if (setAside_.empty()) {
    Report("saved values: " + Quoted(file_) + " is damaged (" + outcome.reason + ") and could not be set aside (" +
           error + "); starting with empty saved values that will not be kept this session");
    return;
  }
  Report("saved values: " + Quoted(file_) + " is damaged (" + outcome.reason + "); set aside as " + Quoted(setAside_) +
         "; starting with empty saved values");

  // The old name is free now, so the file is created. A second failure of either kind ends in
  // memory without another rename, so this cannot loop.
  outcome = TryOpen(false);
  if (outcome.kind != OpenOutcome::kOk) {
    CloseDb();
    values_.DeleteAll();
    Report("saved values: cannot create " + Quoted(file_) + " (" + outcome.reason +
           "); saved values will not be kept this session");
  }
}

// The order matters: no statement that writes is run until the header, the pages and the schema
// have passed. An early return may leave db_ open; Open then closes it.
SqliteKeyValueStore::OpenOutcome SqliteKeyValueStore::TryOpen(bool existing) {
  // No link even if one appeared since the look above.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (existing ? 0 : SQLITE_OPEN_CREATE);
  int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails, and the message is read from
    // it. It is null when there was no memory for one, hence sqlite3_errstr.
    std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (existing && (rc & 0xff) == SQLITE_CANTOPEN) why = "unreadable: " + why;
    return OpenOutcome::From(rc, existing, why);
  }
  sqlite3_extended_result_codes(db_, 1);
  // A lock held elsewhere is waited for up to two seconds before SQLITE_BUSY comes back, here and
  // in later saves.
  sqlite3_busy_timeout(db_, 2000);
  // Until the file has proved sound, closing must not checkpoint a journal into it: a damaged
  // file is set aside exactly as it was found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  auto fail = [&](int code) { return OpenOutcome::From(code, existing, sqlite3_errmsg(db_)); };
  // Reading the schema of a file that is there fails only when the file is not a database this
  // SQLite can use ("unsupported file format" from a damaged header): that is damage too, or the
  // file would stay in the way of every session's saves.
  auto failReading = [&](int code) {
    if (existing && (code & 0xff) == SQLITE_ERROR) return OpenOutcome{OpenOutcome::kDamaged, sqlite3_errmsg(db_)};
    return fail(code);
  };

  // The first read of the header tells a database from anything else.
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_schema", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return failReading(rc);
  rc = sqlite3_step(stmt);
  // This counts every schema entry, indexes and views included, so 0 means an empty database.
  const int tables = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return failReading(rc);

  // Corrupt pages.
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return failReading(rc);
  rc = sqlite3_step(stmt);
  // quick_check answers with the single row "ok" or with rows that describe problems; the first
  // row is enough to decide and to give the reason. The text is copied because sqlite3_finalize
  // frees it.
  std::string check = rc == SQLITE_ROW && sqlite3_column_text(stmt, 0)
                          ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                          : std::string();
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return failReading(rc);
  if (check != "ok") return {OpenOutcome::kDamaged, "corrupt pages: " + check};

  // The schema: exactly ours, or nothing at all (a new file).
  bool haveTable = false;
  rc = sqlite3_prepare_v2(db_,
                          "SELECT type, ncol, wr, strict FROM pragma_table_list WHERE schema = 'main' AND name = 'kv'",
                          -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // These match kCreateTable: two columns, `wr` 1 for WITHOUT ROWID and `strict` 1 for STRICT.
    // No row at all is no error here; haveTable then stays false.
    haveTable = type == "table" && sqlite3_column_int(stmt, 1) == 2 && sqlite3_column_int(stmt, 2) == 1 &&
                sqlite3_column_int(stmt, 3) == 1;
    if (!haveTable) {
      sqlite3_finalize(stmt);
      return {OpenOutcome::kDamaged, "wrong schema: kv is not a strict two-column table without rowid"};
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
  if (haveTable) {
    bool same = false;
    rc = CheckColumns(db_, "kv", {{"k", "TEXT", 1, 1}, {"v", "ANY", 0, 0}}, same);
    if (rc != SQLITE_OK) return fail(rc);
    if (!same) return {OpenOutcome::kDamaged, "wrong schema: the columns of kv differ"};
    // This table is optional, because it is created when the first value has to go there, so its
    // absence passes.
    rc = sqlite3_prepare_v2(db_, "SELECT strict FROM pragma_table_list WHERE schema = 'main' AND name = 'kv_set_aside'",
                            -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(stmt);
    const bool haveSetAside = rc == SQLITE_ROW;
    const bool setAsideStrict = haveSetAside && sqlite3_column_int(stmt, 0) == 1;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    if (haveSetAside) {
      rc = CheckColumns(db_, "kv_set_aside",
                        {{"n", "INTEGER", 0, 1}, {"k", "TEXT", 1, 0}, {"v", "ANY", 0, 0}, {"reason", "TEXT", 1, 0}},
                        same);
      if (rc != SQLITE_OK) return fail(rc);
      if (!same || !setAsideStrict) return {OpenOutcome::kDamaged, "wrong schema: the columns of kv_set_aside differ"};
    }
  } else if (tables > 0) {
    // A database with entries but no kv is not this store's, and kv must not be added to it. A
    // count of 0 passes, and the table is created further down.
    return {OpenOutcome::kDamaged, "wrong schema: no kv table"};
  }

  // A header that SQLite may only read (a write version from the future, or damage) on a file we
  // may write would keep every session's saves out: that is damage, not a read-only file.
  if (existing && sqlite3_db_readonly(db_, "main") == 1 && ::access(file_.c_str(), W_OK) == 0)
    return {OpenOutcome::kDamaged, "its header lets it be read only, though the file is writable"};

  // Journal and durability: WAL, synced at checkpoints only. A read-only file keeps its mode.
  if (!sqlite3_db_readonly(db_, "main")) {
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  // Under WAL a power cut may then lose the latest commits, but the database stays consistent.
  rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // Without kv, only an empty database gets this far. If it is write-protected, the statement
  // fails with SQLITE_READONLY, which IsDamage does not list, so the file keeps its place.
  if (!haveTable) {
    rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }

  OpenOutcome loaded = LoadValues();
  if (loaded.kind != OpenOutcome::kOk) return loaded;

  // Updating on conflict lets Save use one statement for new and known keys. Both statements live
  // as long as the connection, hence the persistent flag.
  rc = sqlite3_prepare_v3(db_, "INSERT INTO kv(k, v) VALUES(?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v", -1,
                          SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_prepare_v3(db_, "DELETE FROM kv WHERE k = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (sqlite3_db_readonly(db_, "main")) {
    Report("saved values: " + Quoted(file_) + " is read-only; changes will not be saved");
  }
  return OpenOutcome::Ok();
}

// Sorts each row by its stored type into values_ or the unreadable list. The file exists by now,
// found or just created, so errors are judged with `existing` true.
SqliteKeyValueStore::OpenOutcome SqliteKeyValueStore::LoadValues() {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT k, v FROM kv", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return OpenOutcome::From(rc, true, sqlite3_errmsg(db_));
  // Values that no read could give, with why: they are moved aside at once.
  std::vector<std::pair<std::string, std::string>> unreadable;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The length comes from sqlite3_column_bytes, asked after sqlite3_column_text, so a key with a
    // zero byte inside is kept whole.
    const std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    switch (sqlite3_column_type(stmt, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
        // 2147483647 is still stored; 2147483648 goes to the unreadable list instead of being
        // changed by the cast.
        if (v < INT_MIN || v > INT_MAX) {
          unreadable.emplace_back(key, "is the integer " + std::to_string(v) + ", beyond 32 bits");
        } else {
          values_.SetInt(key, static_cast<int>(v));
        }
        break;
      }
      case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(stmt, 1);
        // Tested before the cast: 1e39 is finite as a double but above FLT_MAX, about 3.4e38. A
        // finite float written by Save passes and casts back to the same float, since widening it
        // was exact.
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
          unreadable.emplace_back(key, "is a number that is not a finite 32-bit float");
        } else {
          values_.SetFloat(key, static_cast<float>(v));
        }
        break;
      }
      case SQLITE_TEXT: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        values_.SetString(key, std::string_view(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1))));
        break;
      }
      case SQLITE_BLOB:
        unreadable.emplace_back(key, "is a blob, nothing the game writes");
        break;
      default:
        unreadable.emplace_back(key, "is null, nothing the game writes");
        break;
    }
  }
  sqlite3_finalize(stmt);
  // Ending without SQLITE_DONE means that the rest could not be read, so the half-filled values
  // are dropped rather than passed off as complete.
  if (rc != SQLITE_DONE) {
    values_.DeleteAll();
    return OpenOutcome::From(rc, true, sqlite3_errmsg(db_));
  }
  // Waits for the end of the scan, because it deletes from the table being scanned. Its success
  // does not affect the outcome: rows that cannot be moved stay in kv and the store opens without
  // them.
  if (!unreadable.empty()) MoveAside(unreadable);
  return OpenOutcome::Ok();
}

void SqliteKeyValueStore::MoveAside(const std::vector<std::pair<std::string, std::string>>& unreadable) {
  const std::string count = std::to_string(unreadable.size());
  if (sqlite3_db_readonly(db_, "main")) {
    Report("saved values: " + Quoted(file_) + ": " + count +
           " value(s) cannot be read (not a 32-bit int, a finite float or a string); they are left in the file");
    return;
  }
  sqlite3_stmt* copy = nullptr;
  sqlite3_stmt* erase = nullptr;
  // BEGIN IMMEDIATE takes the write lock at once, so a conflict shows before any work. The table
  // must exist before an insert into it can be prepared. The copy runs inside SQL, so a blob or a
  // large integer arrives unchanged. After a failure the rest of the chain is skipped, and a
  // statement left null is accepted by sqlite3_finalize.
  bool ok = Exec("BEGIN IMMEDIATE") && Exec(kCreateSetAsideTable) &&
            sqlite3_prepare_v2(db_, "INSERT INTO kv_set_aside(k, v, reason) SELECT k, v, ?2 FROM kv WHERE k = ?1", -1,
                               &copy, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE k = ?1", -1, &erase, nullptr) == SQLITE_OK;
  for (auto it = unreadable.begin(); ok && it != unreadable.end(); ++it) {
    // SQLITE_STATIC makes no copy of the text, which works because `unreadable` outlives both
    // statements.
    sqlite3_bind_text(copy, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
    sqlite3_bind_text(copy, 2, it->second.data(), static_cast<int>(it->second.size()), SQLITE_STATIC);
    sqlite3_bind_text(erase, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
    ok = sqlite3_step(copy) == SQLITE_DONE && sqlite3_step(erase) == SQLITE_DONE;
    sqlite3_reset(copy);
    sqlite3_reset(erase);
  }
  sqlite3_finalize(copy);
  sqlite3_finalize(erase);
  if (ok) ok = Exec("COMMIT");
  if (!ok) {
    // The message is taken before ROLLBACK, which would replace it. Some errors end the
    // transaction by themselves; autocommit is then on again, and a ROLLBACK would fail.
    const std::string error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    Report("saved values: " + Quoted(file_) + ": " + count + " value(s) cannot be read and could not be set aside (" +
           error + "); they are left in the file");
    return;
  }
  Report("saved values: " + Quoted(file_) + ": " + count +
         " value(s) cannot be read (not a 32-bit int, a finite float or a string); set aside in its table "
         "kv_set_aside");
}

// ---------------------------------------------------------------- values

void SqliteKeyValueStore::Bind(sqlite3_stmt* stmt, int index, const MemoryKeyValueStore::Value& v) {
  // The type held picks the binding, and LoadValues later sees it as the column type. A string is
  // bound without a copy, so `v` must stay alive and unchanged until the statement has been
  // stepped and reset.
  if (const int* i = std::get_if<int>(&v)) {
    sqlite3_bind_int(stmt, index, *i);
  } else if (const float* f = std::get_if<float>(&v)) {
    sqlite3_bind_double(stmt, index, static_cast<double>(*f));
  } else {
    const std::string& text = std::get<std::string>(v);
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
}

int SqliteKeyValueStore::GetInt(std::string_view key, int fallback) const { return values_.GetInt(key, fallback); }
float SqliteKeyValueStore::GetFloat(std::string_view key, float fallback) const {
  return values_.GetFloat(key, fallback);
}
std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  return values_.GetString(key, fallback);
}
bool SqliteKeyValueStore::HasKey(std::string_view key) const { return values_.HasKey(key); }

// Records the key alone; Save looks up the value, so ten sets of one key cause one write. The find
// spares building a string for a key already recorded.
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
  // An unknown key is no change and gives Save nothing to do. A deleted one ends up in changed_
  // but not in values_, which Save takes as a delete.
  if (!values_.HasKey(key)) return;
  values_.DeleteKey(key);
  MarkChanged(key);
}

void SqliteKeyValueStore::DeleteAll() {
  values_.DeleteAll();
  // Earlier marks are pointless once the whole table goes; keys set afterwards are marked again
  // and written after the clearing.
  changed_.clear();
  clearAll_ = true;
}

void SqliteKeyValueStore::Save() {
  if (!db_ || !HasUnsavedChanges()) return;
  bool ok = Exec("BEGIN IMMEDIATE");
  // Values the game could not read and has now written over go aside first, in the same
  // transaction as what replaces them.
  const auto& setAside = values_.SetAside();
  // setAsideSaved_ counts the leading entries already stored: with 3 entries and 1 saved, those at
  // index 1 and 2 are inserted. This relies on the list growing at its end.
  if (ok && setAsideSaved_ < setAside.size()) {
    ok = Exec(kCreateSetAsideTable);
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db_, "INSERT INTO kv_set_aside(k, v, reason) VALUES(?1, ?2, ?3)", -1, &insert,
                                  nullptr) == SQLITE_OK;
    for (std::size_t i = setAsideSaved_; ok && i < setAside.size(); ++i) {
      const MemoryKeyValueStore::SetAsideValue& a = setAside[i];
      sqlite3_bind_text(insert, 1, a.key.data(), static_cast<int>(a.key.size()), SQLITE_STATIC);
      Bind(insert, 2, a.value);
      sqlite3_bind_text(insert, 3, a.reason.data(), static_cast<int>(a.reason.size()), SQLITE_STATIC);
      ok = sqlite3_step(insert) == SQLITE_DONE;
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
  }
  // Clearing comes before the upserts, or it would remove them too: DeleteAll followed by
  // SetInt("a", 1) leaves just the row for "a".
  if (ok && clearAll_) ok = Exec("DELETE FROM kv");
  const auto& values = values_.Values();
  for (auto it = changed_.begin(); ok && it != changed_.end(); ++it) {
    const std::string& key = *it;
    auto found = values.find(key);
    // A key set and deleted between two saves also gets erase_; the DELETE may then match no row,
    // which is no error.
    sqlite3_stmt* stmt = found == values.end() ? erase_ : upsert_;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (found != values.end()) Bind(stmt, 2, found->second);
    ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    // A reset keeps the bindings, and these point into strings of changed_ and values_ that may be
    // gone later.
    sqlite3_clear_bindings(stmt);
  }
  std::string error;
  if (ok) ok = Exec("COMMIT");
  if (!ok) {
    error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  }
  if (ok) {
    // Pending state is dropped only after the commit. After a failure changed_, clearAll_ and
    // setAsideSaved_ are untouched, so the next Save repeats the whole set.
    changed_.clear();
    clearAll_ = false;
    if (setAsideSaved_ < setAside.size()) {
      Report("saved values: " + Quoted(file_) + ": " + std::to_string(setAside.size() - setAsideSaved_) +
             " unreadable value(s) written over by the game are kept in its table kv_set_aside");
      setAsideSaved_ = setAside.size();
    }
  } else if (lastSaveOk_) {
    // Said once per run of failures: lastSaveOk_ stays false from the first one until a save
    // succeeds, which arms the message again.
    Report("saved values: could not save to " + Quoted(file_) + " (" + error + "); will try again at the next save");
  }
  lastSaveOk_ = ok;
}

}  // namespace engine
