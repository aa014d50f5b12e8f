#include "engine/storage/preferences.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The numbers in the type column. Files on players' disks hold them: never renumber.
constexpr sqlite3_int64 kColumnInt = 1;
constexpr sqlite3_int64 kColumnFloat = 2;
constexpr sqlite3_int64 kColumnString = 3;

// Long enough to ride out a second copy of the game committing, short enough not to
// stall a frame for long if that copy holds the file.
constexpr int kBusyTimeoutMs = 1000;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteOne = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// Only these mean the bytes themselves are bad. Anything else (locked, no permission, I/O)
// may pass, and moving a good file aside for it would hide the player's progress.
bool IsBadContent(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
  if (db) return sqlite3_errmsg(db);
  return sqlite3_errstr(rc);
}

// Text from SQLite, keeping every byte: an embedded NUL must not end the string.
std::string ColumnBytes(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  if (!text || size <= 0) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

// The bound bytes live until the statement is reset and its bindings cleared, so SQLite
// need not copy them (a null destructor is SQLITE_STATIC).
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), nullptr, SQLITE_UTF8);
}

// Runs a statement that returns no rows and leaves it ready for the next use.
int StepOnce(sqlite3_stmt* statement, std::string& message) {
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) message = sqlite3_errmsg(sqlite3_db_handle(statement));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc;
}

// For the one-off queries of opening; the statements used per read and write are prepared once.
int QueryText(sqlite3* db, const char* sql, std::string& first) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(raw);
  if (rc == SQLITE_ROW) {
    first = ColumnBytes(raw, 0);
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    first.clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(raw);
  return rc;
}

// Finds a free "<name>.corrupt-<unix time>" name: two bad files in one second must not
// overwrite each other, since rename replaces its target.
fs::path AsideName(const fs::path& file) {
  const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
  for (int n = 0; n < 1000; ++n) {
    fs::path candidate = file;
    candidate += ".corrupt-" + stamp + (n == 0 ? "" : "-" + std::to_string(n));
    std::error_code ec;
    if (!fs::exists(candidate, ec) && !ec) return candidate;
  }
  return {};
}

bool MoveAside(const fs::path& file, fs::path& aside, std::string& reason) {
  aside = AsideName(file);
  if (aside.empty()) {
    reason = "no free name to move it to";
    return false;
  }
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    reason = ec.message();
    return false;
  }
  // A write-ahead log left behind could be replayed into the fresh file, so it goes along,
  // under the name SQLite pairs with the moved file. The shared-memory index is rebuilt
  // from the log, so it is dropped.
  fs::path wal = file;
  wal += "-wal";
  if (fs::exists(wal, ec)) {
    fs::path walAside = aside;
    walAside += "-wal";
    fs::rename(wal, walAside, ec);
    if (ec) fs::remove(wal, ec);
  }
  fs::path shm = file;
  shm += "-shm";
  fs::remove(shm, ec);
  return true;
}

// Bitwise for floats: -0.0 == 0.0, yet a stored -0.0 must read back as -0.0.
template <class V>
bool SameValue(const V& a, const V& b) {
  const float* fa = std::get_if<float>(&a);
  const float* fb = std::get_if<float>(&b);
  if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
  return a == b;
}

}  // namespace

struct Preferences::OpenFailure {
  bool badContent = false;  // the file is not ours or is damaged, rather than out of reach
  std::string reason;
};

void Preferences::DbCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void Preferences::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

Preferences::~Preferences() = default;

std::unique_ptr<Preferences> Preferences::OpenInMemory() {
  return std::unique_ptr<Preferences>(new Preferences());
}

std::unique_ptr<Preferences> Preferences::OpenFile(const fs::path& file) {
  auto prefs = std::unique_ptr<Preferences>(new Preferences());
  const std::string name = file.string();

  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    log::Error(
        "preferences: cannot create the folder of {} ({}); keeping preferences in memory, "
        "nothing will be saved this session",
        name, ec.message());
    return prefs;
  }

  OpenFailure failure;
  if (prefs->Attach(file, failure)) return prefs;
  if (!failure.badContent) {
    log::Error(
        "preferences: cannot open {} ({}); keeping preferences in memory, nothing will be "
        "saved this session",
        name, failure.reason);
    return prefs;
  }

  fs::path aside;
  std::string moveError;
  if (!MoveAside(file, aside, moveError)) {
    // Never write a fresh store over a file that could not be kept.
    log::Error(
        "preferences: {} is not a valid preference file ({}) and could not be moved aside "
        "({}); leaving it untouched and keeping preferences in memory, nothing will be saved "
        "this session",
        name, failure.reason, moveError);
    return prefs;
  }
  log::Error(
      "preferences: {} is not a valid preference file ({}); moved it to {} and started a "
      "fresh one",
      name, failure.reason, aside.string());

  OpenFailure again;
  if (prefs->Attach(file, again)) return prefs;
  log::Error(
      "preferences: cannot create a fresh {} ({}); keeping preferences in memory, nothing "
      "will be saved this session",
      name, again.reason);
  return prefs;
}

bool Preferences::Attach(const fs::path& file, OpenFailure& failure) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbHandle db(raw);  // SQLite hands out a handle even when opening fails, and it must be closed
  auto fail = [&](int code, std::string reason) {
    failure.badContent = IsBadContent(code);
    failure.reason = std::move(reason);
    return false;
  };
  if (rc != SQLITE_OK) return fail(rc, Describe(raw, rc));
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Closing a connection folds any log into the main file and deletes the log. Until the
  // file has proved good, that would rewrite (or drop the log of) a file meant to be kept as found.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Everything up to loading the rows only reads: a file that turns out to be bad is moved
  // aside exactly as the player's disk held it. Switching to WAL would already rewrite its header.
  //
  // The first read of the header turns garbage into "not a database". Checking every page
  // catches damage that would otherwise surface only when a later write touches it, after
  // the player has been playing on a store that cannot keep their progress; the file is
  // small, so reading it whole once per start costs little.
  std::string check;
  rc = QueryText(raw, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return fail(rc, Describe(raw, rc));
  if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check);

  std::string tables;
  rc = QueryText(raw, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", tables);
  if (rc != SQLITE_OK) return fail(rc, Describe(raw, rc));
  const bool fresh = tables == "0";
  Rows rows;
  if (!fresh) {
    // Another program's table of that name would take our writes in ways nobody can read back.
    std::string columns;
    sqlite3_stmt* info = nullptr;
    rc = sqlite3_prepare_v2(raw, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &info,
                            nullptr);
    Statement infoGuard(info);
    if (rc != SQLITE_OK) return fail(rc, Describe(raw, rc));
    bool keyIsPrimary = false;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
      const std::string column = ColumnBytes(info, 0);
      if (column == "key" && sqlite3_column_int(info, 1) == 1) keyIsPrimary = true;
      columns += (columns.empty() ? "" : ", ") + column;
    }
    if (rc != SQLITE_DONE) return fail(rc, Describe(raw, rc));
    if (columns != "key, type, value" || !keyIsPrimary) {
      return fail(SQLITE_NOTADB, "table prefs has columns (" + columns + ") instead of (key, type, value)");
    }
    std::string reason;
    rc = LoadRows(raw, file, rows, reason);
    if (rc != SQLITE_DONE) return fail(rc, reason);
  }

  std::string mode;
  rc = QueryText(raw, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return fail(rc, Describe(raw, rc));
  if (mode != "wal") {
    // Some file systems cannot share the WAL index; the rollback journal is still crash-safe.
    log::Warn("preferences: {} stays in journal mode '{}' instead of WAL", file.string(), mode);
  }
  // FULL syncs the log on every commit: a write that returned survives a power cut.
  std::string ignored;
  rc = QueryText(raw, "PRAGMA synchronous=FULL", ignored);
  if (rc != SQLITE_OK) return fail(rc, Describe(raw, rc));
  if (fresh) {
    rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, Describe(raw, rc));
  }

  Statement upsert;
  Statement deleteOne;
  Statement deleteAll;
  auto prepare = [&](const char* sql, Statement& out) {
    sqlite3_stmt* statement = nullptr;
    // PERSISTENT: these live as long as the store and run on every write.
    rc = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    out.reset(statement);
    return rc == SQLITE_OK;
  };
  if (!prepare(kUpsert, upsert) || !prepare(kDeleteOne, deleteOne) || !prepare(kDeleteAll, deleteAll)) {
    return fail(rc, Describe(raw, rc));
  }
  if (sqlite3_db_readonly(raw, "main") == 1) {
    log::Warn("preferences: {} is read-only; changes this session will not be saved", file.string());
  }

  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  file_ = file;
  db_ = std::move(db);
  upsert_ = std::move(upsert);
  deleteOne_ = std::move(deleteOne);
  deleteAll_ = std::move(deleteAll);
  cache_ = std::move(rows);
  return true;
}

int Preferences::LoadRows(sqlite3* db, const fs::path& file, Rows& rows, std::string& reason) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &raw, nullptr);
  Statement select(raw);
  if (rc != SQLITE_OK) {
    reason = Describe(db, rc);
    return rc;
  }
  int skipped = 0;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    // Keys are written as text. A blob key of the same bytes is another row to SQLite but the
    // same key here, and read after the text one it would replace the value set under it.
    if (sqlite3_column_type(raw, 0) != SQLITE_TEXT) {
      ++skipped;
      continue;
    }
    std::string key = ColumnBytes(raw, 0);
    const sqlite3_int64 type = sqlite3_column_int64(raw, 1);
    const int storage = sqlite3_column_type(raw, 2);
    // A row that another tool edited into a shape this code never writes is left on disk
    // but not believed: reading "5" as an int would be a guess.
    if (type == kColumnInt && storage == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(raw, 2);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        rows.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
        continue;
      }
    } else if (type == kColumnFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      const double v = sqlite3_column_double(raw, 2);
      if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) {
        rows.insert_or_assign(std::move(key), Value(static_cast<float>(v)));
        continue;
      }
    } else if (type == kColumnString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      rows.insert_or_assign(std::move(key), Value(ColumnBytes(raw, 2)));
      continue;
    }
    ++skipped;
  }
  if (rc != SQLITE_DONE) {
    reason = Describe(db, rc);
    return rc;
  }
  if (skipped > 0) {
    log::Warn("preferences: ignored {} unreadable entries in {}; they stay in the file until replaced",
              skipped, file.string());
  }
  return rc;
}

const Preferences::Value* Preferences::Find(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const Value* value = Find(key);
  const int* v = value ? std::get_if<int>(value) : nullptr;
  return v ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  const Value* value = Find(key);
  const float* v = value ? std::get_if<float>(value) : nullptr;
  return v ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* value = Find(key);
  const std::string* v = value ? std::get_if<std::string>(value) : nullptr;
  return v ? *v : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
  Store(key, Value(value));
}

void Preferences::SetFloat(std::string_view key, float value) {
  // SQLite turns NaN into NULL, so it could not be read back; and a NaN volume or
  // sensitivity would poison every calculation that uses it on the next start.
  if (!std::isfinite(value)) {
    log::Warn("preferences: refused {} for \"{}\", not a finite number; it keeps its previous value", value,
              key);
    return;
  }
  Store(key, Value(value));
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Store(key, Value(std::string(value)));
}

void Preferences::Store(std::string_view key, Value value) {
  // SQLite compares text with an embedded NUL in undefined ways, and the key is the primary key.
  if (key.find('\0') != std::string_view::npos) {
    log::Warn("preferences: refused a key with a NUL byte (\"{}\")", key.substr(0, key.find('\0')));
    return;
  }
  auto it = cache_.find(key);
  // The same value of the same type is already on disk: spare the sync. Games set options
  // from menus every frame.
  if (it != cache_.end() && SameValue(it->second, value)) return;

  if (db_) {
    sqlite3_stmt* statement = upsert_.get();
    int rc = BindText(statement, 1, key);
    if (const int* i = std::get_if<int>(&value)) {
      if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, 2, kColumnInt);
      if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, 2, kColumnFloat);
      // Widening is exact, so the float read back at the next start is bit for bit this one.
      if (rc == SQLITE_OK) rc = sqlite3_bind_double(statement, 3, static_cast<double>(*f));
    } else {
      if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, 2, kColumnString);
      if (rc == SQLITE_OK) rc = BindText(statement, 3, std::get<std::string>(value));
    }
    std::string message;
    if (rc == SQLITE_OK) {
      rc = StepOnce(statement, message);
    } else {
      message = sqlite3_errmsg(db_.get());
      sqlite3_clear_bindings(statement);
    }
    if (rc != SQLITE_DONE) {
      log::Error("preferences: could not save \"{}\" to {} ({}); it keeps its previous value", key,
                 file_.string(), message);
      return;
    }
  }
  if (it != cache_.end()) {
    it->second = std::move(value);
  } else {
    cache_.emplace(std::string(key), std::move(value));
  }
}

bool Preferences::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
  if (db_) {
    // Runs even for a key the cache lacks: an unreadable row of that name goes too.
    sqlite3_stmt* statement = deleteOne_.get();
    std::string message;
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) {
      rc = StepOnce(statement, message);
    } else {
      message = sqlite3_errmsg(db_.get());
      sqlite3_clear_bindings(statement);
    }
    if (rc != SQLITE_DONE) {
      log::Error("preferences: could not delete \"{}\" from {} ({}); it keeps its value", key, file_.string(),
                 message);
      return;
    }
  }
  if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
}

void Preferences::DeleteAll() {
  if (db_) {
    std::string message;
    if (StepOnce(deleteAll_.get(), message) != SQLITE_DONE) {
      log::Error("preferences: could not delete all keys from {} ({}); they keep their values",
                 file_.string(), message);
      return;
    }
  }
  cache_.clear();
}

std::vector<std::string> Preferences::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(cache_.size());
  for (const auto& entry : cache_) keys.push_back(entry.first);
  return keys;
}

PrefType Preferences::TypeOf(std::string_view key) const {
  const Value* value = Find(key);
  if (!value) return PrefType::None;
  if (std::holds_alternative<int>(*value)) return PrefType::Int;
  if (std::holds_alternative<float>(*value)) return PrefType::Float;
  return PrefType::String;
}

void Preferences::Save() {
  if (!db_) return;
  // PASSIVE never waits on a reader; a busy log simply stays for the next checkpoint.
  const int rc = sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
    log::Warn("preferences: could not fold the log into {} ({}); every write is still kept", file_.string(),
              sqlite3_errmsg(db_.get()));
  }
}

}  // namespace engine
