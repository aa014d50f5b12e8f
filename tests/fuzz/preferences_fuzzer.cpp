// The preference store reading a file from the player's disk. The first byte picks the case:
// even, the rest of the input is the file's bytes as they are; odd, the rest describes rows
// (and the table's shape) written into a well-formed SQLite file. Whatever the file held, the
// store must open, and a value set in a store that reaches the disk must read back after a restart.

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include "engine/storage/preferences.h"
#include "fuzz_input.h"

namespace {

// Our own table first; then shapes another program (or an old version) might have left.
constexpr const char* kTables[] = {
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value)",
    "CREATE TABLE prefs(key TEXT, type INTEGER, value)",
    "CREATE TABLE prefs(name TEXT PRIMARY KEY, type INTEGER, value)",
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)",
    "CREATE VIEW prefs AS SELECT 'a' AS key, 1 AS type, 2 AS value",
    "CREATE TABLE other(x)",
};

void WriteRows(const std::filesystem::path& file, FuzzedDataProvider& input) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return;
  }
  sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  const char* table = kTables[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kTables) - 1)];
  sqlite3_exec(db, table, nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &insert,
                     nullptr);
  while (insert && input.remaining_bytes() > 0) {
    const std::string key = input.ConsumeRandomLengthString(64);
    sqlite3_bind_blob(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (input.ConsumeBool())
      sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 2,
                       input.ConsumeBool() ? input.ConsumeIntegralInRange<int>(0, 4)
                                           : input.ConsumeIntegral<sqlite3_int64>());
    switch (input.ConsumeIntegralInRange(0, 4)) {
      case 0:
        sqlite3_bind_int64(insert, 3, input.ConsumeIntegral<sqlite3_int64>());
        break;
      case 1:
        sqlite3_bind_double(insert, 3, input.ConsumeFloatingPoint<double>());
        break;
      case 2: {
        const std::string text = input.ConsumeRandomLengthString(64);
        sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
      }
      case 3: {
        const std::string bytes = input.ConsumeRandomLengthString(64);
        sqlite3_bind_blob(insert, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        break;
      }
      default:
        sqlite3_bind_null(insert, 3);
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

// Every key the store lists reads back with the type it reports, and only with that type.
void CheckConsistent(const engine::Preferences& prefs) {
  for (const std::string& key : prefs.Keys()) {
    const engine::PrefType type = prefs.TypeOf(key);
    FUZZ_REQUIRE(type != engine::PrefType::None && prefs.HasKey(key));
    FUZZ_REQUIRE((type == engine::PrefType::Int) == (prefs.GetInt(key, 7) != 7 || prefs.GetInt(key, 8) != 8));
    FUZZ_REQUIRE((type == engine::PrefType::String) == (prefs.GetString(key, "\x01") != "\x01"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  fuzz::ClearScratch();
  const auto file = fuzz::ScratchDir() / "prefs.db";
  if (data[0] % 2 == 0) {
    fuzz::WriteFile(file, fuzz::AsText(data + 1, size - 1));
  } else {
    FuzzedDataProvider input(data + 1, size - 1);
    WriteRows(file, input);
  }

  std::string kept;
  bool persistent = false;
  {
    auto prefs = engine::Preferences::OpenFile(file);
    CheckConsistent(*prefs);
    const std::vector<std::string> keys = prefs->Keys();
    kept = "fuzz.key";
    for (const std::string& key : keys) {
      if (key.find('\0') == std::string::npos) {
        kept = key;  // overwriting a value the file held
        break;
      }
    }
    prefs->SetString(kept, "kept");
    prefs->SetInt("fuzz.level", 3);
    FUZZ_REQUIRE(prefs->GetString(kept) == "kept" && prefs->GetInt("fuzz.level") == 3);
    persistent = prefs->persistent();
  }
  if (persistent) {
    auto reopened = engine::Preferences::OpenFile(file);
    CheckConsistent(*reopened);
    FUZZ_REQUIRE(reopened->GetString(kept) == "kept" && reopened->GetInt("fuzz.level") == 3);
  }
  return 0;
}
